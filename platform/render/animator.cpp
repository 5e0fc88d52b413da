/*
 * Reads keyframed transform clips from scene JSON, picks the one to play from a set of booleans,
 * and writes its pose to a scene object. Parsing checks the key order that sampling later relies
 * on. On an update, step chooses a clip from the values set_bool stored and moves the clock on,
 * then apply finds the target and writes what sample_clip returns. The chosen clip is remembered
 * by name, and the clock starts again when that name changes. Warnings share one set, so each is
 * logged once per animator.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace eng {

namespace {
// With two numbers z is set to 1, so [2, 3] becomes (2, 3, 1); a z of 0 would flatten the object.
Vec3 read_scale(const Json& j, const RefResolver& r) {
    Vec3 v;
    read_value(j, v, r);
    if (j.is_array() && j.size() == 2) v.z = 1;  // a flat scale keeps depth
    return v;
}
}  // namespace

void read_value(const Json& j, AnimKey& v, const RefResolver& r) {
    if (!j.is_object()) throw SceneError("expected a key {time, position, rotation, scale}, found " + quote_value(j));
    v = {};
    for (auto& [key, value] : j.items()) {
        if (key == "time") {
            read_value(value, v.time, r);
        } else if (key == "position") {
            Vec3 p;
            read_value(value, p, r);
            v.position = p;
        } else if (key == "rotation") {
            float z;
            read_value(value, z, r);
            v.rotation = z;
        } else if (key == "scale") {
            v.scale = read_scale(value, r);
        } else {
            throw SceneError("unknown key \"" + key + "\" in an animation key");
        }
    }
}

Json write_value(const AnimKey& v) {
    Json j{{"time", v.time}};
    if (v.position) j["position"] = write_value(*v.position);
    if (v.rotation) j["rotation"] = *v.rotation;
    if (v.scale) j["scale"] = write_value(*v.scale);
    return j;
}

void read_value(const Json& j, AnimClip& v, const RefResolver& r) {
    if (!j.is_object()) throw SceneError("expected a clip {name, when, loop, keys}, found " + quote_value(j));
    v = {};
    for (auto& [key, value] : j.items()) {
        if (key == "name") {
            read_value(value, v.name, r);
        } else if (key == "when") {
            if (!value.is_object())
                throw SceneError("\"when\" takes {\"parameter\": true|false}, found " + quote_value(value));
            for (auto& [param, b] : value.items()) {
                bool want;
                read_value(b, want, r);
                v.when.emplace_back(param, want);
            }
        } else if (key == "loop") {
            read_value(value, v.loop, r);
        } else if (key == "keys") {
            read_value(value, v.keys, r);
        } else if (key == "target") {
            read_value(value, v.target, r);
        } else if (key == "local") {
            read_value(value, v.local, r);
        } else {
            throw SceneError("unknown key \"" + key + "\" in an animation clip");
        }
    }
    if (v.name.empty()) throw SceneError("an animation clip needs a name");
    // Checked after the loop because the JSON members may come in any order. Equal times pass.
    // length() takes the last key's time as the end, and sampling stops at the first key not
    // before t, so both need this order.
    for (size_t i = 1; i < v.keys.size(); ++i)
        if (v.keys[i].time < v.keys[i - 1].time)
            throw SceneError("keys of animation clip \"" + v.name + "\" are not in time order");
}

Json write_value(const AnimClip& v) {
    Json when = Json::object();
    for (auto& [p, b] : v.when) when[p] = b;
    Json keys = Json::array();
    for (auto& k : v.keys) keys.push_back(write_value(k));
    return Json{{"name", v.name}, {"when", when},        {"loop", v.loop},
                {"keys", keys},   {"target", v.target}, {"local", v.local}};
}

template <> const char* kind_name<AnimClip>() { return "animation clip"; }
template <> const char* kind_name<std::vector<AnimClip>>() { return "animation clip[]"; }

namespace {
// Linear interpolation of one channel over the keys that set it.
template <class V, class Get>
std::optional<V> sample_channel(const std::vector<AnimKey>& keys, float t, Get get) {
    // Keys that leave this channel out are skipped, so it blends across them. With 0 at time 0 and
    // -40 at 0.2, t = 0.05 gives u = 0.25 and the result -10.
    const AnimKey* before = nullptr;
    for (const AnimKey& k : keys) {
        const auto& value = get(k);
        if (!value) continue;
        if (k.time >= t) {
            // With no earlier key for this channel, its first value also holds for the time before
            // it.
            if (!before || k.time <= before->time) return *value;
            float u = (t - before->time) / (k.time - before->time);
            return *get(*before) + (*value - *get(*before)) * u;
        }
        // Of several keys at one time the last is kept as the start of the next stretch, so two
        // keys at the same time make a jump.
        before = &k;
    }
    if (before) return *get(*before);
    return std::nullopt;
}
}  // namespace

AnimPose sample_clip(const AnimClip& clip, float t) {
    float len = clip.length();
    // A loop wraps: with length 0.2, t = 0.5 becomes 0.1, and -0.05 becomes 0.15. A loop whose
    // length is 0 takes the clamp instead, since fmod by zero gives NaN.
    if (clip.loop && len > 0) {
        t = std::fmod(t, len);
        if (t < 0) t += len;
    } else {
        t = std::clamp(t, 0.0f, len);
    }
    AnimPose pose;
    pose.position = sample_channel<Vec3>(clip.keys, t, [](const AnimKey& k) -> const auto& { return k.position; });
    pose.rotation = sample_channel<float>(clip.keys, t, [](const AnimKey& k) -> const auto& { return k.rotation; });
    pose.scale = sample_channel<Vec3>(clip.keys, t, [](const AnimKey& k) -> const auto& { return k.scale; });
    return pose;
}

void Animator::describe(Describer<Animator>& d) {
    d.field("clips", &Animator::clips, range::world);
    d.field("default_clip", &Animator::default_clip);
    d.field("parameters", &Animator::parameters);
    d.dump([](const Animator& a, Json& j) {
        j["clip"] = a.current_clip();
        Json params = Json::object();
        for (auto& [n, v] : a.values_) params[n] = v;
        j["parameters"] = params;
    });
}

bool Animator::known(const std::string& name) const {
    for (auto& p : parameters)
        if (p == name) return true;
    for (auto& c : clips)
        for (auto& [p, b] : c.when)
            if (p == name) return true;
    return false;
}

void Animator::set_bool(const std::string& name, bool value) {
    if (!known(name) && warned_.insert(name).second)
        log::warning(eng::describe(*this) + ": unknown parameter \"" + name + "\"");
    for (auto& [n, v] : values_)
        if (n == name) {
            v = value;
            return;
        }
    values_.emplace_back(name, value);
}

bool Animator::get_bool(const std::string& name) const {
    for (auto& [n, v] : values_)
        if (n == name) return v;
    return false;
}

bool Animator::holds(const AnimClip& c) const {
    // Without this an empty list would pass the loop below and hide every clip after it.
    if (c.when.empty()) return false;
    for (auto& [p, want] : c.when)
        if (get_bool(p) != want) return false;
    return true;
}

const AnimClip* Animator::find(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// Walks the path one part at a time from the animator's own object. A part is a child's name, or #
// and a zero-based index, so "Arm/#1" is the second child of Arm. Empty parts are skipped, and a
// part that matches nothing ends the walk with null.
SceneObject* Animator::target_of(const AnimClip& c) {
    SceneObject* o = &object();
    size_t at = 0;
    while (o && at < c.target.size()) {
        size_t slash = c.target.find('/', at);
        std::string part = c.target.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        at = slash == std::string::npos ? c.target.size() : slash + 1;
        if (part.empty()) continue;
        SceneObject* next = nullptr;
        if (part[0] == '#') {
            size_t i = 0;
            // The whole rest of the part must be a number and in range: "#1x" finds nothing
            // instead of child 1.
            auto [end, err] = std::from_chars(part.data() + 1, part.data() + part.size(), i);
            if (err == std::errc() && end == part.data() + part.size() && i < o->child_count()) next = o->children()[i];
        } else {
            for (SceneObject* ch : o->children())
                if (ch->name == part && !ch->destroyed()) {
                    next = ch;
                    break;
                }
        }
        o = next;
    }
    // The prefix keeps target paths apart from the parameter names set_bool puts in the same set.
    if (!o && warned_.insert("target:" + c.target).second)
        log::warning(eng::describe(*this) + ": clip \"" + c.name + "\" has no target \"" + c.target + "\"");
    return o;
}

void Animator::apply(const AnimClip& c, float t) {
    SceneObject* o = target_of(c);
    if (!o) return;
    AnimPose pose = sample_clip(c, t);
    if (c.local) {
        if (pose.position) o->set_local_position(*pose.position);
        if (pose.rotation) {
            Vec3 e = o->local_euler();
            o->set_local_euler({e.x, e.y, *pose.rotation});
        }
    } else {
        if (pose.position) o->set_position(*pose.position);
        if (pose.rotation) {
            Vec3 e = o->euler();
            o->set_euler({e.x, e.y, *pose.rotation});
        }
    }
    if (pose.scale) o->set_local_scale(*pose.scale);
}

void Animator::update() { step(time::delta()); }

void Animator::step(float dt) {
    const AnimClip* chosen = nullptr;
    for (auto& c : clips)
        if (holds(c)) {
            chosen = &c;
            break;
        }
    if (!chosen) chosen = find(default_clip);
    std::string name = chosen ? chosen->name : "";
    // Compared by name, so two clips sharing a name count as one and the clock runs on between
    // them.
    if (name != current_) {
        // The clip that stops leaves its target at rest rather than mid-move.
        if (!chosen)
            if (const AnimClip* old = find(current_)) apply(*old, 0);
        current_ = name;
        time_ = 0;
        if (chosen) apply(*chosen, 0);
        // The new clip shows its time 0 pose for this step; dt is first added on the next one.
        return;
    }
    if (!chosen) return;
    time_ += dt;
    float len = chosen->length();
    // Long loops keep their clock small so keys stay exact.
    if (chosen->loop && len > 0 && time_ >= len) time_ = std::fmod(time_, len);
    // A clip that does not loop lets time_ grow past its end; sample_clip clamps it, so the last
    // pose is written again each step.
    apply(*chosen, time_);
}

}  // namespace eng
