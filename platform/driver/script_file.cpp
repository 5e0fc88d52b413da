#include "platform/driver/script_file.h"

#include <algorithm>

#include "platform/core/files.h"
#include "platform/core/printable.h"

namespace eng {

std::optional<Script> read_script_file(const std::string& path, std::string& why) {
    // A script is the user's file, not game data: the file system itself,
    // which looks at what it opened before reading it.
    auto text = read_plain_file(path, kMaxScriptBytes, why);
    if (!text) return std::nullopt;
    return parse_script(*text);
}

std::string format_script_errors(const Script& script, const std::string& file) {
    std::string out;
    const size_t shown = std::min(script.errors.size(), kShownScriptErrors);
    for (size_t i = 0; i < shown; ++i) {
        const ScriptError& e = script.errors[i];
        out += (out.empty() ? "" : "\n") + printable(file + ":" + std::to_string(e.line) + ": " + e.message);
    }
    if (script.errors.size() > shown)
        out += "\n" + printable(file) + ": " + std::to_string(script.errors.size() - shown) + " more lines do not parse";
    return out;
}

}  // namespace eng
