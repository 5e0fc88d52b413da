/*
 * Splits a script line into words in one left-to-right pass, keeping each word's byte range, and
 * separately decides whether a word counts as a number by checking its spelling before converting
 * it.
 */
#include "platform/driver/detail/tokens.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace eng {

bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    out.clear();
    size_t i = 0, n = line.size();
    while (i < n) {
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

namespace {

// [+-] digits [. digits] [e [+-] digits], or with the digits after the point.
bool plain_decimal(const std::string& s) {
    size_t i = 0, n = s.size();
    auto digits = [&] {
        size_t from = i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t whole = digits(), fraction = 0;
    if (i < n && s[i] == '.') {
        ++i;
        fraction = digits();
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, "." and "+" do
    // not.
    if (whole + fraction == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    // Leftover characters reject the word, so "3s" is no number.
    return i == n;
}

}  // namespace

// A quoted "3" stays a name. On false, out is untouched.
bool token_number(const Token& t, double& out) {
    if (t.quoted || !plain_decimal(t.text)) return false;
    // The program never leaves the "C" locale, so the point is a point.
    out = std::strtod(t.text.c_str(), nullptr);
    return true;
}

}  // namespace eng
