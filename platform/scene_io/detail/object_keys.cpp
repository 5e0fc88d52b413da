/*
 * Applies the built-in keys of an object entry to its SceneObject, checking type and range and
 * failing at the place where the key was written. Later, with the parents in place, a second check
 * looks at the world position and scale that the local values add up to.
 */
#include "platform/scene_io/detail/object_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/scene_io/detail/scene_limits.h"
#include "platform/scene_io/detail/value_checks.h"

namespace eng {

namespace {

// True for an array of exactly a or b elements, all of them numbers; pass the same size twice to
// allow just one.
bool numbers(const Json& j, size_t a, size_t b) {
    if (!j.is_array() || (j.size() != a && j.size() != b)) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    return true;
}

// Supplies the missing z of a two-element array: position [4, 5] becomes (4, 5, 0), while scale
// [4, 5] becomes (4, 5, 1).
float at(const Json& j, size_t i, float otherwise) { return i < j.size() ? j[i].get<float>() : otherwise; }

}  // namespace

// The builder takes a key outside this list for a component type. "name", "enabled", "children"
// and "include" are listed although apply_object_key() returns false for them; they are dealt with
// elsewhere.
bool is_object_key(const std::string& key) {
    static const char* keys[] = {"name", "tag",  "active",  "position", "rotation",
                                 "scale", "keep", "enabled", "children", "include"};
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

bool apply_object_key(SceneObject& o, const std::string& key, const Json& v, const ExpandedObject& from) {
    // Does not return, since fail() throws, so the code after a call can rely on the type just
    // checked. The keys that get here hold no "/" or "~" and need no escaping in the pointer.
    auto bad = [&](const char* expected) {
        from.fail("/" + key, o.path() + "." + key + ": expected " + expected + ", found " + quote_value(v));
    };
    auto within = [&](Range r) { check_range(v, r, from, "/" + key, o.path() + "." + key); };
    if (key == "tag") {
        if (!v.is_string()) bad("a string");
        o.tag = v.get<std::string>();
    } else if (key == "active") {
        if (!v.is_boolean()) bad("true or false");
        o.set_active(v.get<bool>());  // while loading this only sets the flag
    } else if (key == "keep") {
        if (!v.is_boolean()) bad("true or false");
        // A false value has no effect, the same as leaving the key out.
        if (v.get<bool>()) o.keep_across_loads();
    } else if (key == "position") {
        if (!numbers(v, 2, 3)) bad("[x, y] or [x, y, z]");
        within(range::world);
        o.set_local_position({at(v, 0, 0), at(v, 1, 0), at(v, 2, 0)});
    } else if (key == "rotation") {
        // Flat scenes turn about z only, so a bare number is z.
        within(range::degrees);
        if (v.is_number()) o.set_local_euler({0, 0, v.get<float>()});
        else if (numbers(v, 3, 3)) o.set_local_euler({at(v, 0, 0), at(v, 1, 0), at(v, 2, 0)});
        else bad("degrees about z or [x, y, z]");
    } else if (key == "scale") {
        within(range::scale);
        // A bare number scales all three axes, z included, unlike [x, y], which leaves z at 1.
        if (v.is_number()) o.set_local_scale(Vec3(v.get<float>()));
        else if (numbers(v, 2, 3)) o.set_local_scale({at(v, 0, 1), at(v, 1, 1), at(v, 2, 1)});
        else bad("a number, [x, y] or [x, y, z]");
    } else {
        return false;
    }
    return true;
}

void check_world_place(const SceneObject& o, const ExpandedObject& from) {
    Mat4 m = o.world_matrix();
    bool finite = true;
    // Tested separately because a NaN can slip through std::max unnoticed, depending on its place
    // in the list.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) finite = finite && std::isfinite(m[c][r]);
    Vec3 at(m[3]);
    // The first three columns are the object's axes in world space, and their lengths are its
    // scale along each. A child scaled by 20 under a parent scaled by 10, without rotation, has
    // columns of length 200.
    float widest = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    bool near = std::fabs(at.x) <= scene_limits::kWorldReach && std::fabs(at.y) <= scene_limits::kWorldReach &&
                std::fabs(at.z) <= scene_limits::kWorldReach;
    if (finite && near && widest <= scene_limits::kWorldScale) return;
    char what[160];
    std::snprintf(what, sizeof what, "(%g, %g, %g) with a scale of %g", at.x, at.y, at.z, widest);
    // Reported at "/position" even if the scale is at fault; without that key, written_at() falls
    // back to the object's entry.
    from.fail("/position", o.path() + ": through its parents it stands at " + what +
                               "; a scene holds positions within " + std::to_string(int(scene_limits::kWorldReach)) +
                               " and scales up to " + std::to_string(int(scene_limits::kWorldScale)));
}

}  // namespace eng
