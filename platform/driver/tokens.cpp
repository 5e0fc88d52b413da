/*
 * Splits a script line into words with their byte offsets and decides which words count as
 * numbers. The quoted flag set by tokenize makes token_number refuse "3" in quotes, which keeps it
 * usable as a name.
 */
#include "platform/driver/tokens.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace eng {

bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    out.clear();
    size_t i = 0, n = line.size();
    while (i < n) {
        // The cast matters: isspace is undefined for negative values, which bytes of UTF-8 text
        // can be where char is signed.
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Token t;
        t.begin = i;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash makes the next character literal, so \" does not close the quote.
                if (c == '\\' && i < n) c = line[i++];
                t.text += c;
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        } else {
            while (i < n && !std::isspace(static_cast<unsigned char>(line[i]))) t.text += line[i++];
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    return true;
}

bool token_number(const Token& t, double& out) {
    if (t.quoted || t.text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(t.text.c_str(), &end);
    // Refuses partial matches such as 3x, and the inf and nan that strtod accepts.
    if (end != t.text.c_str() + t.text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace eng
