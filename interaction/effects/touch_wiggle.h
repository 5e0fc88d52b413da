#pragma once
// An answer to a touch on something that does nothing (yet): the mascot on
// the title, a tree, a machine's face, a button before it is due. It gives
// a short wobble and a soft sound, so a child learns that the screen listens.
//
// It never takes a tap from a real target: it has no collider of its own
// and answers a press only when the first collider the press meets is its
// own object's or there is none; its own object's tap button, while enabled,
// and a draggable tool on it answer instead. Where several of them lie
// under one press, the one drawn on top answers.
//
// The wobble turns the object a little and back; where a tween already
// turns it, it squashes it instead, and where one scales it too, it hops.
// It works in offsets that it takes back, so it leaves the object as the
// game has it, and it stops at once when a tween takes over its motion.
#include <cstdint>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

class TouchWiggle : public eng::Component {
public:
    eng::Vec2 size{0, 0};    // the area that answers, in the object's units; 0 x 0: its picture
    eng::Vec2 center{0, 0};  // the area's centre from the object's position (with a 0 x 0 size: the picture's)
    float strength = 1;      // how far it wobbles: big things a little, small ones more
    eng::AudioClipRef sound{"wiggle.wav"};
    float volume = 0.8f;

    static constexpr float kSeconds = 0.5f;

    static void describe(eng::Describer<TouchWiggle>& d);

    void start() override;
    void update() override;
    void on_enable() override;
    void on_disable() override;

    // Wobbles now, with its sound.
    void answer();
    bool wiggling() const { return left_ > 0; }

private:
    enum class Motion { Turn, Squash, Hop, Still };
    // Where a press's ray meets the area, as a distance along it; below
    // zero when it misses. `first` is the first collider the ray meets
    // (none: null), at `first_distance`.
    float reach(eng::Vec3 origin, eng::Vec3 dir, const eng::SceneObject* first, float first_distance) const;
    // The taker of a press at this screen point among every live wiggle.
    static TouchWiggle* taker(eng::Vec2 screen);
    // Whether this frame's presses have this one for their taker. They
    // are picked once a frame for all wiggles: each press meets the scene
    // once, however many wiggles it holds.
    bool takes_a_press() const;
    static void pick_takers();
    bool quiet() const;  // its own object answers taps itself now
    Motion free_motion() const;
    // The value the motion moves (rotation, scale or position), and it with
    // an offset of `amount` (or without one).
    eng::Vec3 read() const;
    void write(eng::Vec3 v);
    eng::Vec3 offset(eng::Vec3 base, float amount) const;
    eng::Vec3 unoffset(eng::Vec3 value, float amount) const;
    void apply(float amount);

    static inline std::vector<TouchWiggle*> live_;
    // The frame whose presses were picked (a wiggle coming or going picks
    // again), and their takers.
    static inline uint64_t picked_frame_ = 0;
    static inline bool picked_ = false;
    static inline std::vector<const TouchWiggle*> takers_;
    Motion motion_ = Motion::Still;
    float left_ = 0;         // seconds of the wobble still to go
    float applied_ = 0;      // the offset the object carries now
    eng::Vec3 base_{0};      // the value as the game has it, without ours
    eng::Vec3 written_{0};   // what we wrote last, as read back
};
