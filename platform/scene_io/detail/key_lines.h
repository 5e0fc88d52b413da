#pragma once
// Line numbers for the values of a scene file. nlohmann's parser keeps no
// positions, so error messages about a key found after parsing ("unknown field
// ...") look its line up here by the JSON pointer of the key. The scan runs
// before parsing and is linear in time and memory, so it is also where text
// nested too deep or holding a number beyond a double is found, with its line.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene_io/detail/scene_limits.h"

namespace eng {

class KeyLines {
public:
    // The 1-based line of this pointer: of the key for an object member, of
    // the value itself for an array element and for the root; of its nearest
    // recorded ancestor when it has none; 1 when nothing is recorded.
    int line(const std::string& pointer) const;

    int too_deep_at = 0;  // line where nesting first went past the limit; 0 = never
    int overflow_at = 0;  // line of the first number too large for a double; 0 = none

private:
    friend KeyLines scan_key_lines(std::string_view text, int max_depth);
    int node(int line);
    // The node of a member (its line is that of its key) or of an element.
    int member(int parent, std::string_view token, int line);
    int element(int parent, size_t index, int line);

    std::vector<int> lines_;                                  // by node; node 0 is the root
    std::unordered_map<std::string, int> members_;            // "parent/token" -> node
    std::unordered_map<int, std::vector<int>> elements_;      // array node -> element nodes (-1: none)
};

// Scans text that may not parse (comments allowed); it stops where nesting
// goes deeper than max_depth objects and arrays.
KeyLines scan_key_lines(std::string_view text, int max_depth = scene_limits::kNesting);

// 1-based line of a byte offset (0-based) into the text.
int line_at_offset(std::string_view text, size_t offset);

// One reference token of a JSON pointer: "~" -> "~0", "/" -> "~1".
std::string pointer_token(std::string_view key);

// The pointer without its last token ("" stays "").
std::string parent_pointer(const std::string& pointer);

}  // namespace eng
