#pragma once
// The monkey's player: one run of seeded events through the play driver.
// monkey.cpp carries out the commands and runs the events;
// monkey_events.cpp aims them and says what each event does.
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/driver/detail/dice.h"
#include "platform/driver/detail/watchdog.h"
#include "platform/driver/monkey.h"
#include "platform/driver/script.h"

namespace eng {
class PlayDriver;
}

namespace eng::monkey_detail {

using Op = Command::Op;

// What one event is, and how often it comes, out of the sum of weights.
class Monkey;
struct EventKind {
    const char* name;
    int weight;
    void (Monkey::*play)();
};

inline constexpr double kTau = 6.283185307179586;

// Numbers in the trace are written with six digits; points and seconds on
// a grid of 0.01 read back exactly as they were played.
inline double snap(double v) { return std::round(v * 100) / 100; }
inline Vec2 snap(Vec2 p) { return {float(snap(double(p.x))), float(snap(double(p.y)))}; }

// A run's reason to stop: what went wrong, in the event being played.
struct Stop {
    std::string why;
};
// The game quit in the middle of an event and started again: the rest of
// the event is not played.
struct Relaunched {};

// A place to touch: a parallelogram in the world (a collider's face, a
// button's rectangle), aimed at within its middle 80 %.
struct Target {
    Vec3 centre;
    Vec3 across;  // the whole width
    Vec3 up;      // the whole height
};

class Monkey {
public:
    Monkey(PlayDriver& driver, const MonkeyOptions& options)
        : d_(driver), opt_(options), dice_(options.seed) {}

    MonkeyOutcome run();

    // The events.
    void tap_thing();
    void guided();
    void drag_thing();
    void flick_thing();
    void two_finger_tap();
    void long_press();
    void tap_anywhere();
    void rapid_taps();
    void fingers();
    void mouse_and_finger();
    void idle();
    void back();
    void background();
    void switch_scene();

private:
    // --- carrying out commands
    void act(Command c);
    void press_at(Vec2 p) { act(point_command(Op::PressAt, p)); }
    void release() { act(command(Op::Release)); }
    void tap_at(Vec2 p) { act(point_command(Op::TapAt, p)); }
    void move_to(Vec2 p, double seconds) {
        Command c = point_command(Op::MoveToPoint, p);
        c.seconds = snap(seconds);
        act(c);
    }
    // One frame's step of the pointer.
    void step_to(Vec2 p) { move_to(p, 0); }
    // What `events` acts reaches the game in one frame, written in the
    // trace as an in-one-frame block.
    void in_one_frame(const std::function<void()>& events);
    // A press at `from`, carried to `to` and let go over `frames` frames,
    // several moves in each, as a quick hand comes from a phone.
    void flick(Vec2 from, Vec2 to, int frames);
    // A tool taken by taps: a tap on it, maybe another, then one on its
    // place or somewhere else.
    void taps_to_place(Vec2 from, Vec2 to);
    void wait(double seconds) {
        Command c = command(Op::Wait);
        c.seconds = snap(seconds);
        act(c);
    }
    void finger(Op op, int id, Vec2 p, bool with_point = true) {
        Command c = point_command(op, p);
        c.finger = id;
        c.has_point = with_point;
        act(c);
    }
    void load(const std::string& scene) {
        Command c = command(Op::Scene);
        c.target = scene;
        act(c);
    }
    static Command command(Op op) {
        Command c;
        c.op = op;
        return c;
    }
    static Command point_command(Op op, Vec2 p) {
        Command c = command(op);
        c.point = snap(p);
        return c;
    }

    // --- aiming
    std::vector<Target> targets() const;
    Vec2 inside(const Target& t);
    // Mostly on something that can be touched, sometimes anywhere.
    Vec2 somewhere();
    Vec2 anywhere();
    // A press that goes round `centre` (a turn) or scribbles over it (a
    // rub), one pointer step a frame, and lets go.
    void round_about(Vec2 centre, float radius, bool scribble);
    std::vector<int> finger_ids(int count);
    Vec2 nudge(Vec2 p, double reach);

    void probe_scenes();
    void play_events();
    void after_command(const Command& c);
    std::string where() const;
    void mark_event(long n, const char* kind);

    PlayDriver& d_;
    const MonkeyOptions& opt_;
    Dice dice_;
    std::vector<std::string> playable_;
    std::vector<std::string> left_out_;
    std::vector<std::string> expected_;  // error line beginnings
    std::vector<std::string> seen_;      // scenes played, in first-visit order
    std::string unexpected_;             // the first unexpected error line
    std::string scene_;                  // where the last command left the game
    long event_ = 0;
    const char* kind_ = "start";
    long scene_changes_ = 0;
    long quits_ = 0;
    Watchdog* watchdog_ = nullptr;
};

// Every kind of event with its weight.
extern const std::span<const EventKind> kEvents;

}  // namespace eng::monkey_detail
