/*
 * Converts the small drawing values between scene JSON and C++ and settles how large a picture is
 * drawn. An unset size and JSON null stand for each other in both directions. Malformed mask names
 * and sorting ranges end in a SceneError that quotes what was found.
 */
#include "platform/render/render_values.h"

#include "platform/assets/asset_library.h"
#include "platform/core/services.h"

namespace eng {

const char* to_string(MaskInteraction m) {
    switch (m) {
        case MaskInteraction::VisibleInside: return "visible_inside";
        case MaskInteraction::VisibleOutside: return "visible_outside";
        default: return "none";
    }
}

MaskInteraction mask_interaction_from(const std::string& s) {
    if (s == "none") return MaskInteraction::None;
    if (s == "visible_inside") return MaskInteraction::VisibleInside;
    if (s == "visible_outside") return MaskInteraction::VisibleOutside;
    throw SceneError("expected \"none\", \"visible_inside\" or \"visible_outside\", found \"" + s + "\"");
}

void read_value(const Json& j, DrawSize& v, const RefResolver& r) {
    if (j.is_null()) {
        v = {};
        return;
    }
    // The flag is raised only after the value has been read, so an exception on the way does not
    // mark the size as set.
    read_value(j, v.value, r);
    v.set = true;
}

Json write_value(const DrawSize& v) { return v.set ? write_value(v.value) : Json(nullptr); }

void read_value(const Json& j, MaskInteraction& v, const RefResolver& r) {
    std::string s;
    read_value(j, s, r);
    v = mask_interaction_from(s);
}

Json write_value(MaskInteraction v) { return to_string(v); }

void read_value(const Json& j, SortRange& v, const RefResolver& r) {
    // Starting from the full range keeps an absent end open: {"front": 5} covers INT_MIN to 5.
    v = {};
    if (j.is_array() && j.size() == 2) {
        read_value(j[0], v.front, r);
        read_value(j[1], v.back, r);
    } else if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            if (key == "front")
                read_value(value, v.front, r);
            else if (key == "back")
                read_value(value, v.back, r);
            else
                throw SceneError("unknown key \"" + key + "\" in a sorting range (front, back)");
        }
    } else {
        throw SceneError("expected [front, back] or {\"front\", \"back\"}, found " + quote_value(j));
    }
    // Checked after both forms, front first: [7, 2] passes, [2, 7] throws, and [3, 3] covers just
    // order 3. By then v already holds the rejected values.
    if (v.back > v.front) throw SceneError("sorting range has back above front: " + quote_value(j));
}

Json write_value(const SortRange& v) { return Json::array({v.front, v.back}); }

template <> const char* kind_name<DrawSize>() { return "size"; }
template <> const char* kind_name<MaskInteraction>() { return "mask interaction"; }
template <> const char* kind_name<SortRange>() { return "sorting range"; }

Vec2 picture_size(const std::string& picture, const DrawSize& size) {
    // A set size returns before the services are consulted, so it works without a running engine.
    if (size.set) return size.value;
    if (picture.empty()) return {1, 1};
    const Services* e = try_services();
    if (!e) return {1, 1};
    if (auto s = e->assets->sprite_size(picture)) return *s;
    return {1, 1};
}

}  // namespace eng
