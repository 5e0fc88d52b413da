#pragma once
// Line numbers for the values of a scene file. nlohmann's parser keeps no
// positions, so error messages about a key found after parsing ("unknown field
// ...") look its line up here by the JSON pointer of the key.
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

struct KeyLines {
    // JSON pointer -> 1-based line: of the key for an object member, of the
    // value itself for an array element and for the root.
    std::unordered_map<std::string, int> lines;

    // The line of this pointer, or of its nearest recorded ancestor; 1 when
    // nothing is recorded.
    int line(const std::string& pointer) const;
};

// Scans text that nlohmann has already accepted (comments allowed).
KeyLines scan_key_lines(std::string_view text);

// 1-based line of a byte offset (0-based) into the text.
int line_at_offset(std::string_view text, size_t offset);

// One reference token of a JSON pointer: "~" -> "~0", "/" -> "~1".
std::string pointer_token(std::string_view key);

// The pointer without its last token ("" stays "").
std::string parent_pointer(const std::string& pointer);

}  // namespace eng
