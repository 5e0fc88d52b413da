/*
 * Plays a parsed script against a driver, stopping at the first command that fails. Failure
 * arrives in two ways, as a CheckResult that is not ok or as an exception, and run_script turns
 * both into one message that begins with the file and line. Commands run strictly in script order,
 * since each acts on the game as the earlier ones left it.
 */
#include "platform/driver/script_runner.h"

#include <cstdio>

#include "platform/driver/driver.h"
#include "platform/driver/script_file.h"

namespace eng {

using Op = Command::Op;

// The switch has no default, so a compiler with switch warnings on can name an Op left out. Such
// an Op would otherwise do nothing and still reach the ok answer at the end.
CheckResult run_command(PlayDriver& d, const Command& c) {
    switch (c.op) {
        case Op::Scene: d.load_scene(c.target); break;
        case Op::Wait: d.wait(c.seconds); break;
        // Here seconds is the limit on the waiting, not a duration to play out as in wait.
        case Op::Until: return d.until(c.condition, c.seconds);
        case Op::Expect: return d.check(c.condition);
        case Op::Tap: d.tap(c.object); break;
        case Op::TapAt: d.tap_at(c.point); break;
        case Op::Press: d.press(c.object); break;
        case Op::PressAt: d.press_at(c.point); break;
        case Op::MoveTo: d.move_to(c.target, c.seconds); break;
        case Op::MoveToPoint: d.move_to(c.point, c.seconds); break;
        case Op::Release: d.release(); break;
        case Op::DragTo: d.drag_to(c.object, c.target, c.seconds); break;
        case Op::DragToPoint: d.drag_to(c.object, c.point, c.seconds); break;
        case Op::DragBy: d.drag_by(c.object, c.point, c.seconds); break;
        case Op::Rub: d.rub(c.object, c.seconds); break;
        case Op::Turn: d.turn(c.object, c.degrees, c.seconds); break;
        case Op::Flick: d.flick(c.object, c.target, c.seconds); break;
        case Op::FlickToPoint: d.flick(c.object, c.point, c.seconds); break;
        case Op::FingerDown: d.finger_down(c.finger, c.point); break;
        case Op::FingerMove: d.finger_move(c.finger, c.point); break;
        case Op::FingerUp:
            // A point of zero is a real world position, so has_point, not the value of point,
            // tells whether the script gave one.
            if (c.has_point)
                d.finger_up(c.finger, c.point);
            else
                d.finger_up(c.finger);
            break;
        case Op::Back: d.back(); break;
        case Op::Background: d.background(); break;
        case Op::Foreground: d.foreground(); break;
        case Op::Shot: d.shot(c.target); break;
        case Op::Dump: d.dump(c.target); break;
        case Op::Pref: d.set_pref(c.object, c.target); break;
        case Op::AdsFill: d.set_ads_fill(c.target); break;
        case Op::SetStatic: d.set_static(c.object, c.value); break;
        case Op::OneFrame: d.begin_one_frame(); break;
        case Op::EndOneFrame: d.end_one_frame(); break;
    }
    return {true, "", ""};
}

ScriptOutcome run_script(PlayDriver& driver, const Script& script, const std::string& file) {
    ScriptOutcome out;

    // Nothing is run here, so commands and game_seconds stay 0 and the driver is untouched.
    if (!script.errors.empty()) {
        out.message = format_script_errors(script, file);
        return out;
    }
    for (const Command& c : script.commands) {
        // Counted before it runs, so that a failing command is included: a failure at the third
        // gives 3.
        ++out.commands;
        std::string at = file + ":" + std::to_string(c.line) + ": ";
        try {
            CheckResult r = run_command(driver, c);
            if (!r.ok) {
                out.game_seconds = driver.game_time();
                out.message = at + "expected " + r.expected + ", found " + r.found;
                return out;
            }
        } catch (const std::exception& e) {
            out.game_seconds = driver.game_time();
            out.message = at + format_command(c) + ": " + e.what();
            return out;
        }
    }
    out.ok = true;
    out.game_seconds = driver.game_time();
    char time[32];
    // One decimal is for the message only: 12.34 is shown as 12.3, while game_seconds keeps the
    // full value.
    std::snprintf(time, sizeof time, "%.1f", out.game_seconds);
    out.message = file + ": " + std::to_string(out.commands) + " commands, " + time + " s of game time, ok";
    return out;
}

}  // namespace eng
