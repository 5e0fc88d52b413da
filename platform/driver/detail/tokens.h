#pragma once
// Words of one play-script line: bare words and "quoted names". A # that
// begins a word outside quotes starts a comment, so paths like Cocos/#2 stay
// whole.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

struct Token {
    std::string text;
    bool quoted = false;
    size_t begin = 0;  // byte offsets in the line, quotes included
    size_t end = 0;
};

// False with `error` set for an unterminated quote.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error);

// A bare word written as a plain decimal number ("3", "-0.8", "1e-3"); hex,
// "inf" and "nan" are not numbers. One too large for a double reads as an
// infinity, so that the caller's range check names it.
bool token_number(const Token& t, double& out);

}  // namespace eng
