#pragma once
// A play script as a file: read only from a regular file of a sane size (a
// pipe or a device would never end), and its errors reported as a person
// can read them.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/driver/script.h"

namespace eng {

// Some hundreds of times the longest script, and a long monkey trace.
/// The largest script read.
inline constexpr size_t kMaxScriptBytes = size_t(64) << 20;
// Errors shown of a script that does not parse; the rest are counted.
/// How many errors are shown.
inline constexpr size_t kShownScriptErrors = 10;

// The script in the file at `path`, parsed (its errors in Script::errors);
// nullopt with `why` ("PATH: a pipe, not a regular file") when the file
// cannot be read.
/// A script file, read and parsed.
std::optional<Script> read_script_file(const std::string& path, std::string& why);

// "FILE:LINE: message", a line each, for the first kShownScriptErrors of
// the script's errors, then how many more there are; control bytes the
// script brought are escaped. "" when there are none.
/// A script's errors as they are shown.
std::string format_script_errors(const Script& script, const std::string& file);

}  // namespace eng
