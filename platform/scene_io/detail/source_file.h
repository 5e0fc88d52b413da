#pragma once
// One scene file or fragment as read from disk: its text, its parsed JSON and
// the lines of its keys, so any later error can name file and line.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/registry.h"
#include "platform/scene_io/detail/key_lines.h"

namespace eng {

// A rejected scene file; what() is the whole message, "file:line: ...".
class LoadError : public std::runtime_error {
public:
    explicit LoadError(const std::string& what) : std::runtime_error(what) {}
};

struct SourceFile {
    std::string relative;  // "common/next_button.json", as includes name it
    std::string shown;     // "scenes/common/next_button.json", for messages
    std::string text;
    Json json;
    KeyLines lines;

    int line(const std::string& pointer) const { return lines.line(pointer); }
    // "file:line: message", for the value at the pointer.
    std::string message_at(const std::string& pointer, const std::string& message) const;
    [[noreturn]] void fail(const std::string& pointer, const std::string& message) const;
    [[noreturn]] void fail_at_line(int line, const std::string& message) const;
};

// How a scenes directory is named in messages: its last folder ("scenes/").
std::string shown_prefix(const std::string& scenes_dir);

// Reads and parses scenes_dir/relative (at most scene_limits::kBytes). Null
// when it cannot be read, with `missing` telling a file that is not there
// from one that is no regular file or too large (`why`); the caller knows
// whether a scene or a fragment was meant. Throws LoadError with the line
// when it does not parse or is not {"objects": [...]}.
std::unique_ptr<SourceFile> read_source(const std::string& scenes_dir, const std::string& relative, bool& missing,
                                        std::string& why);

}  // namespace eng
