// The play-script parser on any text; every command it reads is written
// back (format_command, as error messages and the monkey's traces do) and
// must read back as the same command.
#include <cstdio>
#include <string>

#include "fuzz/fuzz_target.h"
#include "platform/driver/script.h"

namespace {

// Shown as C writes it: a NUL or a control byte must not cut the message.
std::string shown(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Script script = eng::parse_script(std::string(reinterpret_cast<const char*>(data), size));
    for (const eng::Command& c : script.commands) {
        std::string written = eng::format_command(c);
        eng::Command again;
        bool empty = false;
        std::string error;
        if (!eng::parse_line(written, again, empty, error) || empty)
            fuzz::broken("line " + std::to_string(c.line) + " is written back as `" + shown(written) +
                         "`, which does not read: " + error);
        if (eng::format_command(again) != written)
            fuzz::broken("line " + std::to_string(c.line) + " is written back as `" + shown(written) +
                         "`, which reads as `" + shown(eng::format_command(again)) + "`");
    }
    return 0;
}
