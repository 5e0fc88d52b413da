#pragma once
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace eng {

class SceneObject;

/// One key of a transform clip; a value left out is not animated by this key.
struct AnimKey {
    float time = 0;
    std::optional<Vec3> position;
    std::optional<float> rotation;  // degrees about z
    std::optional<Vec3> scale;
    bool operator==(const AnimKey&) const = default;
};

// A keyframed transform clip that plays while its condition holds. Scene form:
//   {"name": "chop", "when": {"Cutting": true}, "loop": true,
//    "target": "Blade", "local": true,
//    "keys": [{"time": 0, "rotation": 0}, {"time": 0.2, "rotation": -40}]}
// "target" is a child path from the animator's object ("" = the object
// itself). "local" (default true) writes local values; false writes world
// position and rotation (scale is always local).
/// A keyframed transform clip that plays while its condition holds.
struct AnimClip {
    std::string name;
    std::vector<std::pair<std::string, bool>> when;  // every entry must hold
    bool loop = true;
    std::vector<AnimKey> keys;  // in time order
    std::string target;
    bool local = true;
    /// Seconds to its last key.
    float length() const { return keys.empty() ? 0 : keys.back().time; }
    bool operator==(const AnimClip&) const = default;
};
/// A key and a clip as scene files write them.
void read_value(const Json& j, AnimKey& v, const RefResolver&);
Json write_value(const AnimKey& v);
void read_value(const Json& j, AnimClip& v, const RefResolver&);
Json write_value(const AnimClip& v);
template <> const char* kind_name<AnimClip>();
template <> const char* kind_name<std::vector<AnimClip>>();

// The pose of a clip at time t (clamped into the clip, or wrapped when it
// loops), interpolated linearly between the keys that set each value.
/// What a clip sets at one moment.
struct AnimPose {
    std::optional<Vec3> position;
    std::optional<float> rotation;
    std::optional<Vec3> scale;
};
/// The clip's pose at time t.
AnimPose sample_clip(const AnimClip& clip, float t);

// Boolean parameters choose a clip: each update the first clip with a
// condition ("when") that holds plays, from time 0 when it has just become the active one.
// When no clip's condition holds the default clip plays (a clip without a
// condition plays only as the default); with no default
// the target goes back to the first key of the clip that was playing (its
// rest pose), so a knife that stops cutting sits in its rest place instead
// of freezing half-way down.
/// Plays the first transform clip whose boolean parameters hold.
class Animator : public Component {
public:
    std::vector<AnimClip> clips;
    std::string default_clip;             // "" = hold still
    std::vector<std::string> parameters;  // declared names, false at start

    static void describe(Describer<Animator>& d);

    // An unknown parameter (neither declared nor used by a clip) logs one
    // warning per name and is still stored.
    /// Sets a parameter, choosing the clip from the next update on.
    void set_bool(const std::string& name, bool value);
    /// A parameter's value (false when unknown).
    bool get_bool(const std::string& name) const;

    /// Name of the clip playing now ("" when none) and its time.
    const std::string& current_clip() const { return current_; }
    /// Seconds into the current clip.
    float clip_time() const { return time_; }

    void update() override;
    /// One step of dt seconds (update() uses the frame's game time).
    void step(float dt);

private:
    bool known(const std::string& name) const;
    bool holds(const AnimClip& c) const;
    const AnimClip* find(const std::string& name) const;
    void apply(const AnimClip& c, float t);
    SceneObject* target_of(const AnimClip& c);

    std::vector<std::pair<std::string, bool>> values_;
    std::set<std::string> warned_;
    std::string current_;
    float time_ = 0;
};

}  // namespace eng
