#pragma once
// Runs a parsed play script on a driver, command by command, stopping at the
// first failed expect or until, or the first command that cannot be done.
#include <string>

#include "platform/driver/script.h"

namespace eng {

class PlayDriver;

/// How a script ran: its commands, its game time and what it said.
struct ScriptOutcome {
    bool ok = false;
    int commands = 0;        // carried out, the failing one included
    double game_seconds = 0;
    // "FILE:LINE: expected ..., found ..." on failure; the summary line
    // ("FILE: 42 commands, 12.3 s of game time, ok") on success.
    std::string message;
};

// Carries out one command: a failed expect or until comes back as its
// answer, a command that cannot be done throws DriverError.
/// Carries out one command.
CheckResult run_command(PlayDriver& driver, const Command& c);

// A script with bad lines is not run; every bad line is in the message.
/// Runs a script to its end or to the first command that fails.
ScriptOutcome run_script(PlayDriver& driver, const Script& script, const std::string& file);

}  // namespace eng
