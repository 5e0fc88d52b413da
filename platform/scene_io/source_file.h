#pragma once
// One scene file or fragment as read from disk: its text, its parsed JSON and
// the lines of its keys, so any later error can name file and line.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/message/registry.h"
#include "platform/scene_io/key_lines.h"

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
    [[noreturn]] void fail(const std::string& pointer, const std::string& message) const;
    [[noreturn]] void fail_at_line(int line, const std::string& message) const;
};

// How a scenes directory is named in messages: its last folder ("scenes/").
std::string shown_prefix(const std::string& scenes_dir);

// Reads and parses scenes_dir/relative. Null when the file is missing (the
// caller knows whether a scene or a fragment was missing); throws LoadError
// with the line when it does not parse or is not {"objects": [...]}.
std::unique_ptr<SourceFile> read_source(const std::string& scenes_dir, const std::string& relative);

}  // namespace eng
