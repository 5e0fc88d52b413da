#pragma once
// Move, scale and rotate tweens, asked for with the game's request keys:
//   tween::move(obj, {{"x", 3.44}, {"y", -2.23}, {"speed", 6}, {"Delay", 2},
//                     {"islocal", true}, {"easetype", "spring"}});
// Keys are matched without regard to case; numbers of any kind are taken as
// single-precision floats. See tween_rules in the tests for every rule.
#include <initializer_list>
#include <list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/message/registry.h"

namespace eng {

class Scene;
class SceneObject;

using TweenValue = std::variant<double, float, int, bool, std::string, const char*, Vec3, ObjectRef>;

// An ordered list of key/value pairs, like the hash table the game builds.
struct TweenArgs {
    std::vector<std::pair<std::string, TweenValue>> items;
    TweenArgs() = default;
    TweenArgs(std::initializer_list<std::pair<std::string, TweenValue>> list) : items(list) {}
    const TweenValue* get(const std::string& key) const;  // case-insensitive
    bool has(const std::string& key) const { return get(key) != nullptr; }
    // Same keys (case-insensitive) with the same values, numbers compared as
    // floats: the test for a request that repeats the running one.
    bool same_as(const TweenArgs& other) const;
};

enum class TweenKind { Move, Scale, Rotate };
enum class LoopType { None = 0, Loop = 1, PingPong = 2 };

// The standard easing equations plus spring; progress t in 0..1 to a fraction
// of the way from start to target.
enum class Ease {
    Linear, Spring,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
};
// Case-insensitive name ("easeOutElastic"); false for an unknown name.
bool ease_from_name(const std::string& name, Ease& out);
float ease_value(Ease e, float t);

// Per-axis rotation target as the rotate rule has it: a target more than 180
// degrees below the start is raised by 360 once, more than 180 above it is
// lowered by 360 once.
float adjust_rotation_target(float start, float target);

struct Tween {
    uint64_t id = 0;
    ObjectRef target;
    TweenKind kind = TweenKind::Move;
    TweenArgs args;        // the request as given, for the duplicate test
    bool axis[3] = {false, false, false};
    Vec3 to{0};            // per-axis target (only the given axes matter)
    Vec3 from{0};          // taken when the delay is over
    bool is_local = false;
    bool use_speed = false;
    float speed = 0;
    float duration = 1;    // seconds ("time"), or computed from speed at start
    float delay = 0;
    // Doubles, as frame times added up in floats drift by frames within minutes.
    double elapsed = 0;    // seconds into the current cycle
    double delay_left = 0;
    Ease ease = Ease::EaseOutExpo;
    LoopType loop = LoopType::None;
    bool reverse = false;  // ping-pong on its way back
    bool started = false;  // past its delay
    bool paused = false;
    bool done = false;
    std::string on_complete;
    ObjectRef on_complete_target;  // default: the tweened object
    MessageArg on_complete_params;
};

class TweenSystem {
public:
    // Returns the new tween's id, or 0 when it began at once and was dropped
    // as a repeat of the running one.
    uint64_t request(TweenKind kind, SceneObject& target, const TweenArgs& args);
    // Phase 8 of the frame: advance, write values, run completion callbacks.
    void advance(Scene& scene, float dt);

    void stop(const SceneObject& target);
    void pause(const SceneObject& target);
    void resume(const SceneObject& target);
    bool is_tweening(const SceneObject& target) const;
    // The tweens on one object, for tests and scene dumps.
    std::vector<const Tween*> tweens_of(const SceneObject& target) const;
    size_t count() const { return tweens_.size(); }

private:
    void begin(Tween& t);  // delay over: take start values, resolve conflicts
    // Writes start + (target - start) * amount on the given axes.
    void apply(const Tween& t, SceneObject& o, float amount);
    void step(Tween& t, float dt);
    void complete(const Tween& t);
    // Ends tweens now, or at the end of advance while it walks the list.
    template <class Pred>
    void end_where(Pred pred);
    std::list<Tween> tweens_;
    uint64_t next_id_ = 0;
    bool advancing_ = false;
};

// The game-facing calls, on the tweened object's own scene.
namespace tween {
void move(SceneObject& target, const TweenArgs& args);
void scale(SceneObject& target, const TweenArgs& args);
void rotate(SceneObject& target, const TweenArgs& args);
void stop(SceneObject& target);
void pause(SceneObject& target);
void resume(SceneObject& target);
bool is_tweening(const SceneObject& target);
}  // namespace tween

}  // namespace eng
