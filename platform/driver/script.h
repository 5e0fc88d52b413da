#pragma once
// Play scripts: one command a line, # comments. See the play driver in the
// design notes for the language; parse_script turns a file into commands and
// format_command writes one back in its plain form.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/driver/condition.h"

namespace eng {

/// One command of a play script.
struct Command {
    enum class Op {
        Scene, Wait, Until, Expect,
        Tap, TapAt, Press, PressAt, MoveTo, MoveToPoint, Release,
        DragTo, DragToPoint, DragBy, Rub, Turn, Flick, FlickToPoint,
        FingerDown, FingerMove, FingerUp,
        Back, Background, Foreground, Shot, Dump, SetStatic,
        Pref, AdsFill,
        OneFrame, EndOneFrame,  // in-one-frame ... end: the block's events reach the game in one frame
    };
    Op op = Op::Wait;
    int line = 0;
    std::string object;   // the object acted on
    std::string target;   // drag/move target object, scene, file, pref value or ads fill
    std::string value;    // set static: the value as written (JSON or a bare word)
    Vec2 point{0};        // world point, or world vector of `drag by`
    bool has_point = false;  // `finger N up` may give one
    double seconds = 0;   // wait, in, for, within
    float degrees = 0;    // turn
    int finger = 0;
    Condition condition;  // expect, until
};

/// A line that did not parse, and why.
struct ScriptError {
    int line = 0;
    std::string message;
};

/// A parsed script: its commands and its errors.
struct Script {
    std::vector<Command> commands;
    std::vector<ScriptError> errors;  // empty when every line parsed
};

// One line; false with `error` set for an unknown command or a bad argument.
// A blank or comment-only line gives true with `empty` set.
/// One line as a command.
bool parse_line(const std::string& line, Command& out, bool& empty, std::string& error);
/// Every line of a script's text.
Script parse_script(const std::string& text);

/// A command as a script writes it, in its plain form.
std::string format_command(const Command& c);

}  // namespace eng
