#pragma once
// The monkey: seeded random play through the play driver, the way a small
// child plays who taps everything. Taps, drags, quick flicks, several
// fingers at once, the back key, leaving the app and coming back, idle
// stretches and scene switches over every scene of the build list, aimed
// mostly at what can be touched (the colliders of the scene, screen
// buttons, and the gestures the game says it waits for, by taps where it
// takes them so) and sometimes anywhere at all.
//
// Every event is a handful of play-script commands run through the same
// driver calls a script makes, so a run can be written out as a script
// (`trace`) that plays exactly the same game. The same seed gives the same
// events, the same game time and the same log.
//
// A run fails at the first error line that is not an expected one (a scene
// of the build list that is not in this build yet), at a command the driver
// cannot carry out, and when one event takes longer than `hang_seconds` of
// wall time (the game is stuck in a loop): the message names the seed and
// the event. A crash or a sanitizer report is named the same way on stderr.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace eng {

class PlayDriver;
class Scene;

// A gesture the game is waiting for, in world points: a tap, a drag from
// `from` to `to`, a turn or rub of `radius` about `from`. `by_taps` when the
// game takes it by taps alone (a tap on `from`, then for a drag one on `to`).
/// A gesture the game waits for, in world points.
struct MonkeyAim {
    enum class Kind { Tap, Drag, Turn, Rub } kind = Kind::Tap;
    Vec3 from{0};
    Vec3 to{0};
    float radius = 0.5f;
    bool by_taps = false;
};
// What the game offers the monkey in the current scene; the engine layer
// cannot tell a tool from its marker, the game can.
/// What the game offers the monkey in a scene.
using MonkeyAims = std::function<std::vector<MonkeyAim>(Scene&)>;

/// How a run goes: its length, seed, start, aims, hang limit and trace.
struct MonkeyOptions {
    long events = 1000;
    uint64_t seed = 1;
    // The scene the run starts in, by name or build position ("" is the
    // first scene of the build list that loads).
    std::string start;
    MonkeyAims aims;
    // Wall time one event may take before the run counts as hung.
    double hang_seconds = 30;
    // The run as a play script, when set.
    std::ostream* trace = nullptr;
    // Notes: scenes left out, quits.
    std::ostream* notes = nullptr;
};

/// What a run did, and its fault if it had one.
struct MonkeyOutcome {
    bool ok = false;
    long events = 0;  // carried out, the failing one included
    double game_seconds = 0;
    std::vector<std::string> scenes;    // played
    std::vector<std::string> left_out;  // in the build list, but they do not load
    long scene_changes = 0;             // the game's own, through play
    // "monkey: seed S: N events, T s of game time, ..., ok" (or FAULT).
    std::string summary;
    // "monkey: seed S, event E (KIND in SCENE): what went wrong", or "".
    std::string fault;
};

/// Plays seeded random events until the run ends or a fault stops it.
MonkeyOutcome run_monkey(PlayDriver& driver, const MonkeyOptions& options);

}  // namespace eng
