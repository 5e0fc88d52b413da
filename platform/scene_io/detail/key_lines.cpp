/*
 * Walks JSON text once, without validating it, and notes the line on which each member key or
 * array element starts. The scan keeps a stack of open objects and arrays and gives the values it
 * meets numbered nodes, reachable from the parent's node by key or index. KeyLines::line() later
 * follows a JSON pointer through the same nodes. Both sides compare keys in their escaped pointer
 * form, so the scan has to decode strings and escape them again exactly as a pointer spells them.
 */
#include "platform/scene_io/detail/key_lines.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace eng {

namespace {

// Spreads the code point over one to four bytes, six bits to each trailing byte. For 0xE9 the top
// bits give 0xC0 | 3 = 0xC3 and the low six give 0x80 | 0x29 = 0xA9.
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

struct Scanner {
    std::string_view text;
    size_t i = 0;
    int line = 1;

    bool at_end() const { return i >= text.size(); }
    // Yields '\0' past the end, so two-character tests such as the one for "//" need no bounds
    // check of their own.
    char peek(size_t ahead = 0) const { return i + ahead < text.size() ? text[i + ahead] : '\0'; }

    // The line number changes only here; moving i directly leaves it as it is. Must not be called
    // at the end of the text, since text[i] is read unchecked.
    void advance() {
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

    // Reads at most four characters and stops early at the end of the text. "00e9" gives 0xE9; a
    // character that is no hex digit counts as zero.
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

// An open object or array. Pointers are never spelt out while scanning: a
// value is a node, found from its parent by its key or index, so memory
// stays in proportion to the text however deep it nests (an array element
// costs a few bytes, not a string).
struct Frame {
    bool object = false;
    int node = 0;
    size_t index = 0;       // arrays: the element being read
    bool want_key = true;   // objects: the next string is a key
    int member = -1;        // objects: node of the member being read
};

bool starts_number(char c) { return c == '-' || (c >= '0' && c <= '9'); }

// Too large for a double: nlohmann refuses it, without saying where.
bool overflows(std::string_view token) {
    // strtod needs a terminated string, which a view into the text is not. It returns infinity for
    // a number like 1e400, while one too small for a double comes back finite and passes.
    std::string copy(token);
    return !std::isfinite(std::strtod(copy.c_str(), nullptr));
}

}  // namespace

// The node number is its index in lines_, so the first call must be for the root, which line()
// expects at 0.
int KeyLines::node(int line) {
    lines_.push_back(line);
    return int(lines_.size()) - 1;
}

// The map key joins the parent's node number and the escaped token, as in "0/objects". A repeated
// key keeps its node, so whatever lies below it stays reachable.
int KeyLines::member(int parent, std::string_view token, int line) {
    std::string key = std::to_string(parent);
    key += '/';
    key += token;
    auto [it, added] = members_.try_emplace(std::move(key), 0);
    if (added) it->second = node(line);
    else lines_[size_t(it->second)] = line;  // a repeated key: the last one counts, as in the parsed value
    return it->second;
}

// Gaps are filled with -1, which line() reads as not recorded. An element that already has a node
// keeps its first line.
int KeyLines::element(int parent, size_t index, int line) {
    std::vector<int>& list = elements_[parent];
    if (index >= list.size()) list.resize(index + 1, -1);
    if (list[index] < 0) list[index] = node(line);
    return list[index];
}

// Follows the pointer one token at a time from node 0. For "/objects/2/name" it looks up member
// "objects", then element 2 of that array, then member "name".
int KeyLines::line(const std::string& pointer) const {
    if (lines_.empty()) return 1;
    int at_node = 0;
    size_t at = 0;
    while (at < pointer.size()) {
        size_t next = pointer.find('/', at + 1);
        if (next == std::string::npos) next = pointer.size();
        std::string_view token = std::string_view(pointer).substr(at + 1, next - at - 1);
        int found = -1;
        if (auto list = elements_.find(at_node); list != elements_.end()) {
            size_t index = 0;
            auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), index);
            // The whole token must be a number within the list, so "2x" or an index past the end
            // stops at the array's own line.
            if (ec == std::errc() && end == token.data() + token.size() && index < list->second.size())
                found = list->second[index];
        } else if (auto m = members_.find(std::to_string(at_node) + "/" + std::string(token)); m != members_.end()) {
            found = m->second;
        }
        if (found < 0) break;  // the nearest recorded ancestor
        at_node = found;
        at = next;
    }
    return lines_[size_t(at_node)];
}

KeyLines scan_key_lines(std::string_view text, int max_depth) {
    KeyLines out;
    Scanner s{text};
    std::vector<Frame> stack;

    // The node of a value that starts here, recorded for array elements and
    // the root (members were recorded at their key).
    auto value_start = [&]() -> int {
        // The first value at top level becomes node 0; further ones, which valid JSON does not
        // have, share it.
        if (stack.empty()) return out.lines_.empty() ? out.node(s.line) : 0;
        Frame& f = stack.back();
        if (f.object) return f.member < 0 ? f.node : f.member;
        return out.element(f.node, f.index, s.line);
    };

    while (true) {
        s.skip_blank();
        if (s.at_end()) break;
        char c = s.peek();
        if (c == '"') {
            if (!stack.empty() && stack.back().object && stack.back().want_key) {
                Frame& f = stack.back();
                // Taken before the string is read, because reading may move the line on and the
                // order in which call arguments are evaluated is not fixed.
                int key_line = s.line;
                f.member = out.member(f.node, pointer_token(s.read_string()), key_line);
                f.want_key = false;
            } else {
                value_start();
                s.read_string();
            }
        } else if (c == '{' || c == '[') {
            // With a limit of 2, the third bracket of "[[[" stops the scan. Nodes recorded up to
            // there stay usable for lookups.
            if (int(stack.size()) >= max_depth) {
                out.too_deep_at = s.line;
                break;
            }
            Frame f;
            f.object = c == '{';
            // Must run before the push: it finds the parent in the frame on top of the stack.
            f.node = value_start();
            // Registers an empty array too, since line() tells arrays from objects by their
            // presence in elements_.
            if (!f.object) out.elements_.try_emplace(f.node);
            stack.push_back(f);
            ++s.i;
        } else if (c == '}' || c == ']') {
            // Closers are not matched against their openers, and a surplus one is ignored, because
            // the text may be malformed.
            if (!stack.empty()) stack.pop_back();
            ++s.i;
        } else if (c == ',') {
            if (!stack.empty()) {
                if (stack.back().object) stack.back().want_key = true;
                else ++stack.back().index;
            }
            ++s.i;
        } else if (c == ':') {
            ++s.i;
        } else {
            // A number or a literal runs to the next delimiter (at least one
            // character, so text that does not parse cannot stall the scan).
            value_start();
            size_t begin = s.i++;
            while (!s.at_end()) {
                char d = s.peek();
                if (d == ',' || d == ']' || d == '}' || d == ' ' || d == '\t' || d == '\r' || d == '\n' ||
                    d == '/' || d == ':' || d == '"' || d == '{' || d == '[')
                    break;
                ++s.i;
            }
            std::string_view token = text.substr(begin, s.i - begin);
            // The token holds no newline, so the current line is the number's own. Only the first
            // overflow is kept.
            if (out.overflow_at == 0 && starts_number(c) && overflows(token)) out.overflow_at = s.line;
        }
    }
    return out;
}

int line_at_offset(std::string_view text, size_t offset) {
    int line = 1;
    for (size_t k = 0; k < offset && k < text.size(); ++k)
        if (text[k] == '\n') ++line;
    return line;
}

// One pass over the source characters, so the "~" it writes is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string pointer_token(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Cutting at the last slash is enough because slashes within a token are escaped: "/a/b" gives
// "/a", and "/a" gives "".
std::string parent_pointer(const std::string& pointer) {
    size_t slash = pointer.rfind('/');
    return slash == std::string::npos ? std::string() : pointer.substr(0, slash);
}

}  // namespace eng
