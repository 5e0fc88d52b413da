#include "platform/core/printable.h"

#include <cstdio>

namespace eng {

namespace {

// The length of the well-formed UTF-8 sequence at s[i] (1 to 4) that is not
// a control character, or 0.
size_t shown_as_is(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b >= 0x20 && b < 0x7f) return 1;
    size_t n = b >= 0xc2 && b <= 0xdf ? 2 : b >= 0xe0 && b <= 0xef ? 3 : b >= 0xf0 && b <= 0xf4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    const unsigned char second = byte(i + 1);
    if (b == 0xc2 && second < 0xa0) return 0;                 // U+0080..U+009F, the C1 controls
    if (b == 0xe0 && second < 0xa0) return 0;                 // overlong
    if (b == 0xed && second >= 0xa0) return 0;                // surrogates
    if (b == 0xf0 && second < 0x90) return 0;                 // overlong
    if (b == 0xf4 && second >= 0x90) return 0;                // past U+10FFFF
    return n;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (size_t n = shown_as_is(text, i)) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        char esc[5];
        std::snprintf(esc, sizeof esc, "\\x%02x", static_cast<unsigned char>(text[i]));
        out += esc;
        ++i;
    }
    return out;
}

}  // namespace eng
