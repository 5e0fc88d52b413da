#pragma once
// Move, scale and rotate tweens, asked for with the game's request keys:
//   tween::move(obj, {{"x", 3.44}, {"y", -2.23}, {"speed", 6}, {"Delay", 2},
//                     {"islocal", true}, {"easetype", "spring"}});
// Keys are matched without regard to case; numbers of any kind are taken as
// single-precision floats. See tween_rules in the tests for every rule.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/core/registry.h"
#include "platform/tween/object_index.h"

namespace eng {

class Scene;
class SceneObject;

// Texts (ease names, method names) are referred to, not copied: a request
// holds them only until a tween takes it, and the tween keeps its own copies.
/// A value in a tween request: a number, a flag, a text, a vector or an object.
using TweenValue = std::variant<double, float, int, bool, std::string_view, const char*, Vec3, ObjectRef>;

/// One key and its value.
struct TweenArg {
    const char* key;  // referred to, like the texts
    TweenValue value;
};

// An ordered list of key/value pairs, like the hash table the game builds,
// held in place: building, copying and handing one to a tween never touches
// the heap.
/// A tween request: its keys and values in the order given.
class TweenArgs {
public:
    // No request of the game comes near this; a longer one is cut (and logged).
    static constexpr size_t kCapacity = 12;

    TweenArgs() = default;
    TweenArgs(std::initializer_list<TweenArg> list) { add(list); }
    /// Appends, as later keys of the game's hash table overwrite earlier ones.
    TweenArgs& add(std::initializer_list<TweenArg> more);

    /// The value of a key (case-insensitive; the last of equal keys), or null.
    const TweenValue* get(std::string_view key) const;
    /// The request gives this key.
    bool has(std::string_view key) const { return get(key) != nullptr; }
    // Same keys (case-insensitive) with the same values, numbers compared as
    // floats: the test for a request that repeats the running one.
    /// Every key and value alike: a request that repeats the running one.
    bool same_as(const TweenArgs& other) const;

    /// The pairs in the order given.
    const TweenArg* begin() const { return items_.data(); }
    const TweenArg* end() const { return items_.data() + count_; }
    size_t size() const { return count_; }

    // A copy whose keys and texts live as long as the program, for a tween
    // that outlives the caller's request.
    /// Becomes a copy of `request` whose texts last as long as the program.
    void keep_lasting_copy_of(const TweenArgs& request);
    /// Empties the request.
    void clear();

private:
    std::array<TweenArg, kCapacity> items_{};
    uint8_t count_ = 0;
};

/// What a tween changes.
enum class TweenKind { Move, Scale, Rotate };
/// What a tween does when it reaches its target.
enum class LoopType { None = 0, Loop = 1, PingPong = 2 };

// The standard easing equations plus spring; progress t in 0..1 to a fraction
// of the way from start to target.
/// The ease curves by name.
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
/// Case-insensitive name ("easeOutElastic"); false for an unknown name.
bool ease_from_name(std::string_view name, Ease& out);
/// The curve's fraction of the way at progress t.
float ease_value(Ease e, float t);

// Per-axis rotation target as the rotate rule has it: a target more than 180
// degrees below the start is raised by 360 once, more than 180 above it is
// lowered by 360 once.
/// The target a rotation turns to from `start`, as the rotate rule adjusts it.
float adjust_rotation_target(float start, float target);

// What a tween is doing, as the frame reads it: the fields touched every
// frame come first, so a pass over thousands of tweens reads little memory.
/// What a tween is doing.
struct TweenState {
    ObjectRef target;
    TweenKind kind = TweenKind::Move;
    bool axis[3] = {false, false, false};
    bool is_local = false;
    bool use_speed = false;
    bool reverse = false;  // ping-pong on its way back
    bool started = false;  // past its delay
    bool paused = false;
    bool done = false;
    Ease ease = Ease::EaseOutExpo;
    LoopType loop = LoopType::None;
    Vec3 to{0};            // per-axis target (only the given axes matter)
    Vec3 from{0};          // taken when the delay is over
    float duration = 1;    // seconds ("time"), or computed from speed at start
    float speed = 0;
    float delay = 0;
    // Doubles, as frame times added up in floats drift by frames within minutes.
    double elapsed = 0;    // seconds into the current cycle
    double delay_left = 0;

    uint64_t id = 0;
    std::string_view on_complete;  // a lasting copy of the method name
    ObjectRef on_complete_target;  // default: the tweened object
    MessageArg on_complete_params;

    // The system's books: whose tween this is, and the next one of the same object.
    uint64_t object_id = 0;
    uint32_t next_of_object = 0;
};

/// A tween with the request it was made from.
struct Tween : TweenState {
    explicit Tween(const TweenArgs& kept) : args(kept) {}
    // The request as given, for the duplicate test; it lives beside the
    // tween in the pool, out of the way of the per-frame pass.
    const TweenArgs& args;
};

// The tweens of one scene. Tweens sit in pooled slots that are reused, so a
// request costs no allocation once the pool has grown to the scene's needs;
// each object's tweens form a short chain found through its id, so a request
// meets the running tween it may replace without looking at any other.
/// The tweens of one scene, in pooled slots.
class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The new tween's id, or 0 when it began at once and was dropped as a
    // repeat of the running one.
    /// Starts a tween on `target`, replacing a running one of its kind.
    uint64_t request(TweenKind kind, SceneObject& target, const TweenArgs& args);
    // Phase 8 of the frame: advance, write values, run completion callbacks.
    // With `only` (covering layers) just the tweens of objects under them.
    /// Advances the tweens by dt, writing their values and calling back those that end.
    void advance(Scene& scene, float dt, const std::vector<SceneObject*>* only = nullptr);

    /// Ends every tween of the object where it stands.
    void stop(const SceneObject& target);
    /// Only the tweens of one kind (a tool caught on its way home keeps its pulse).
    void stop(const SceneObject& target, TweenKind kind);
    /// Holds the object's tweens where they are.
    void pause(const SceneObject& target);
    /// Lets them go on.
    void resume(const SceneObject& target);
    /// The object has a tween that has not ended (delayed and paused ones too).
    bool is_tweening(const SceneObject& target) const;
    /// The tweens on one object in the order they were asked for, for tests and scene dumps.
    std::vector<const Tween*> tweens_of(const SceneObject& target) const;
    /// Tweens not yet ended.
    size_t count() const { return live_; }

private:
    static constexpr uint32_t kNone = ObjectIndex::kNone;
    static constexpr uint32_t kChunk = 256;  // tweens per pool chunk
    struct Chunk {
        std::unique_ptr<TweenArgs[]> args;
        std::vector<Tween> tweens;  // never grows past kChunk, so tweens never move
    };

    Tween& slot(uint32_t i) const { return chunks_[i / kChunk]->tweens[i % kChunk]; }
    TweenArgs& args_of(uint32_t i) const { return chunks_[i / kChunk]->args[i % kChunk]; }
    uint32_t take_slot();
    void link(uint32_t i);    // appends to its object's chain
    void unlink(uint32_t i);
    void end(uint32_t i);     // done, and out of its object's chain
    void recycle(uint32_t i);  // the slot of an ended tween back to the pool
    void sweep();              // recycles every ended tween
    void begin(uint32_t i);   // delay over: take start values, resolve conflicts
    void step(uint32_t i, float dt);
    void complete(const Tween& t);
    /// Calls f(slot) for each tween on this object; f may end the one it is given.
    template <class F>
    void for_each_of(const SceneObject& target, F f) const;

    std::vector<std::unique_ptr<Chunk>> chunks_;
    uint32_t slots_used_ = 0;        // slots ever handed out
    std::vector<uint32_t> free_;     // ended slots ready for reuse
    std::vector<uint32_t> order_;    // tweens not yet swept, in the order asked for
    ObjectIndex first_of_object_;    // object id -> first slot of its chain
    size_t live_ = 0;
    size_t ended_ = 0;               // ended since the last sweep
    uint64_t next_id_ = 0;
    bool advancing_ = false;
};

// The game-facing calls, on the tweened object's own scene.
namespace tween {
/// Moves the object as the request says.
void move(SceneObject& target, const TweenArgs& args);
/// Scales it.
void scale(SceneObject& target, const TweenArgs& args);
/// Rotates it.
void rotate(SceneObject& target, const TweenArgs& args);
/// Ends its tweens where they leave it.
void stop(SceneObject& target);
/// Ends its tweens of one kind.
void stop(SceneObject& target, TweenKind kind);
/// Holds its tweens.
void pause(SceneObject& target);
/// Lets them go on.
void resume(SceneObject& target);
/// It has a tween that has not ended.
bool is_tweening(const SceneObject& target);
}  // namespace tween

}  // namespace eng
