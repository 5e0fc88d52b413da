/*
 * Walks JSON text once and records the line on which each member key, array element and the root
 * starts, keyed by JSON pointer. A stack of frames tracks the open objects and arrays, and a
 * scanner moves through the characters while counting lines. The result answers which line a
 * pointer was written on. The helpers at the end build and shorten pointers and turn a text offset
 * into a line.
 */
#include "platform/scene_io/key_lines.h"

#include <vector>

namespace eng {

namespace {

// Writes 1 to 4 bytes by the size of the code point: 0xE9 takes the second branch and becomes C3
// A9.
void append_utf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// A cursor over the text that reports no errors: malformed input is read as far as it goes.
struct Scanner {
    std::string_view text;
    size_t i = 0;
    int line = 1;

    bool at_end() const { return i >= text.size(); }
    // Gives '\0' past the end, so looking ahead needs no bounds check by the caller.
    char peek(size_t ahead = 0) const { return i + ahead < text.size() ? text[i + ahead] : '\0'; }

    void advance() {
        // Lines are counted here alone; a bare ++i leaves the count as it is and suits characters
        // other than a newline.
        if (text[i] == '\n') ++line;
        ++i;
    }

    // Whitespace and both kinds of comment.
    void skip_blank() {
        while (!at_end()) {
            char c = peek();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                advance();
            } else if (c == '/' && peek(1) == '/') {
                while (!at_end() && peek() != '\n') advance();
            } else if (c == '/' && peek(1) == '*') {
                i += 2;
                while (!at_end() && !(peek() == '*' && peek(1) == '/')) advance();
                if (!at_end()) i += 2;
            } else {
                return;
            }
        }
    }

    // Reads up to four digits, fewer at the end of the text: "00e9" gives 0xE9. A character that
    // is no hex digit is consumed and counts as 0.
    unsigned hex4() {
        unsigned v = 0;
        for (int k = 0; k < 4 && !at_end(); ++k, ++i) {
            char c = peek();
            v <<= 4;
            if (c >= '0' && c <= '9') v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
        }
        return v;
    }

    // At the opening quote; decodes so the key matches nlohmann's.
    std::string read_string() {
        std::string out;
        ++i;
        while (!at_end() && peek() != '"') {
            char c = peek();
            if (c != '\\') {
                out += c;
                advance();
                continue;
            }
            ++i;
            char e = peek();
            ++i;
            switch (e) {
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned cp = hex4();
                    if (cp >= 0xD800 && cp < 0xDC00 && peek() == '\\' && peek(1) == 'u') {
                        i += 2;
                        unsigned low = hex4();
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    append_utf8(out, cp);
                    break;
                }
                default: out += e;  // \" \\ \/
            }
        }
        if (!at_end()) ++i;
        return out;
    }
};

// One open object or array. Its member or index stays put while a nested container is read, so the
// walk can go on from there once that one is popped.
struct Frame {
    bool object = false;
    std::string pointer;
    int index = 0;             // arrays: the element being read
    bool want_key = true;      // objects: the next string is a key
    std::string member;        // objects: pointer of the member being read
};

}  // namespace

KeyLines scan_key_lines(std::string_view text) {
    KeyLines out;
    Scanner s{text};
    std::vector<Frame> stack;

    // The pointer of a value that starts here, recorded for array elements
    // and the root (members were recorded at their key).
    auto value_start = [&]() -> std::string {
        if (stack.empty()) {
            out.lines.emplace("", s.line);
            return "";
        }
        Frame& f = stack.back();
        // The value of a member takes the pointer built at its key, so its line is the key's even
        // if the value starts further down.
        if (f.object) return f.member;
        // The third element of "/objects" becomes "/objects/2".
        std::string p = f.pointer + "/" + std::to_string(f.index);
        out.lines.emplace(p, s.line);
        return p;
    };

    while (true) {
        s.skip_blank();
        if (s.at_end()) break;
        char c = s.peek();
        if (c == '"') {
            if (!stack.empty() && stack.back().object && stack.back().want_key) {
                Frame& f = stack.back();
                // Taken before the key is read, since read_string() can move the line count.
                int key_line = s.line;
                f.member = f.pointer + "/" + pointer_token(s.read_string());
                // Makes the next string a value; the comma after it turns this on again.
                f.want_key = false;
                // Assignment, not emplace: when a key is repeated, the last line wins.
                out.lines[f.member] = key_line;
            } else {
                value_start();
                s.read_string();
            }
        } else if (c == '{' || c == '[') {
            // Must run before the push, while the top of the stack is still the parent.
            std::string p = value_start();
            Frame f;
            f.object = c == '{';
            f.pointer = p;
            stack.push_back(std::move(f));
            ++s.i;
        } else if (c == '}' || c == ']') {
            // The check lets a stray closing bracket pass without popping an empty stack.
            if (!stack.empty()) stack.pop_back();
            ++s.i;
        } else if (c == ',') {
            if (!stack.empty()) {
                // Commas alone move a container on: in [5, {}, 7] the two commas take the index
                // from 0 to 2.
                if (stack.back().object) stack.back().want_key = true;
                else ++stack.back().index;
            }
            ++s.i;
        } else if (c == ':') {
            ++s.i;
        } else {
            // A number or a literal runs to the next delimiter.
            value_start();
            while (!s.at_end()) {
                char d = s.peek();
                if (d == ',' || d == ']' || d == '}' || d == ' ' || d == '\t' || d == '\r' || d == '\n' ||
                    d == '/')
                    break;
                ++s.i;
            }
        }
    }
    return out;
}

int KeyLines::line(const std::string& pointer) const {
    std::string p = pointer;
    while (true) {
        auto it = lines.find(p);
        if (it != lines.end()) return it->second;
        if (p.empty()) return 1;
        p = parent_pointer(p);
    }
}

int line_at_offset(std::string_view text, size_t offset) {
    int line = 1;
    for (size_t k = 0; k < offset && k < text.size(); ++k)
        if (text[k] == '\n') ++line;
    return line;
}

// Escapes a key for use as one pointer step: "a/b~c" becomes "a~1b~0c". Left raw, the slash would
// read as two levels.
std::string pointer_token(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// "/a/b" gives "/a", and both "/a" and "" give "", where climbing loops stop. Cutting at the last
// slash works because slashes within keys are escaped.
std::string parent_pointer(const std::string& pointer) {
    size_t slash = pointer.rfind('/');
    return slash == std::string::npos ? std::string() : pointer.substr(0, slash);
}

}  // namespace eng
