/*
 * Searches a JSON value depth first for a number outside a range and raises the error at that
 * number's own line. The search hands back the offending node and builds its JSON pointer on the
 * way up. That pointer is then used twice: appended to the value's own pointer to find the line,
 * and turned into a readable suffix for the label.
 */
#include "platform/scene_io/detail/value_checks.h"

#include <cstdio>

namespace eng {

namespace {

// Depth first; the reader has bounded how deep a value nests.
const Json* out_of_range(const Json& j, Range r, std::string& pointer) {
    if (j.is_number()) return r.contains(j.get<double>()) ? nullptr : &j;
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            if (const Json* bad = out_of_range(j[i], r, pointer)) {
                // Prepended while the recursion unwinds, so the tokens end up outermost first: a
                // bad "x" in element 2 gives "/x", then "/2/x". The caller must pass in an empty
                // pointer.
                pointer = "/" + std::to_string(i) + pointer;
                return bad;
            }
    } else if (j.is_object()) {
        for (auto& [k, v] : j.items())
            if (const Json* bad = out_of_range(v, r, pointer)) {
                pointer = "/" + pointer_token(k) + pointer;
                return bad;
            }
    }
    // Strings, booleans and nulls end here too and count as in range.
    return nullptr;
}

// Undoes pointer_token in a single pass from the left, so "~01" becomes "~1" and is not decoded
// again to "/".
std::string unescaped(const std::string& token) {
    std::string out;
    for (size_t i = 0; i < token.size(); ++i) {
        if (token[i] == '~' && i + 1 < token.size()) {
            out += token[i + 1] == '1' ? '/' : '~';
            ++i;
        } else {
            out += token[i];
        }
    }
    return out;
}

std::string shown(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

}  // namespace

void check_range(const Json& value, Range r, const ExpandedObject& src, const std::string& relative,
                 const std::string& label) {
    std::string inside;
    const Json* bad = out_of_range(value, r, inside);
    if (!bad) return;
    src.fail(relative + inside, label + label_suffix(value, inside) + ": " + quote_value(*bad) +
                                    " is out of range (" + shown(r.lo) + " to " + shown(r.hi) + ")");
}

std::string label_suffix(const Json& j, const std::string& pointer) {
    std::string out;
    const Json* at = &j;
    size_t i = 0;
    while (i < pointer.size()) {
        size_t next = pointer.find('/', i + 1);
        // For "/2/target" the first round has i = 0 and next = 2, giving "2"; the second finds no
        // further slash and takes the rest.
        std::string token = pointer.substr(i + 1, next == std::string::npos ? std::string::npos : next - i - 1);
        if (at->is_array()) {
            out += "[" + token + "]";
            // std::stoul throws on a token that is not a number, so the pointer must have been
            // built from this same value.
            at = &(*at)[std::stoul(token)];
        } else {
            std::string key = unescaped(token);
            auto it = at->find(key);
            if (it == at->end()) break;
            out += "." + key;
            at = &*it;
        }
        i = next == std::string::npos ? pointer.size() : next;
    }
    return out;
}

}  // namespace eng
