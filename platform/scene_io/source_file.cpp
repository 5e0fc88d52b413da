/*
 * Reads a scene file into text, parsed JSON and key lines, and reports bad content as a LoadError
 * that starts with file and line. A syntax error gets its line from the parser's byte offset,
 * while the checks on the parsed value look theirs up by JSON pointer. A file that cannot be read
 * gives null instead of an exception.
 */
#include "platform/scene_io/source_file.h"

#include <filesystem>

#include "platform/core/files.h"

namespace eng {

namespace fs = std::filesystem;

void SourceFile::fail(const std::string& pointer, const std::string& message) const {
    fail_at_line(line(pointer), message);
}

void SourceFile::fail_at_line(int line, const std::string& message) const {
    throw LoadError(shown + ":" + std::to_string(line) + ": " + message);
}

std::string shown_prefix(const std::string& scenes_dir) {
    fs::path p = fs::path(scenes_dir).lexically_normal();
    std::string last = p.filename().string();
    // A trailing slash leaves the file name empty, so "data/scenes/" takes "scenes" from its
    // parent path.
    if (last.empty()) last = p.parent_path().filename().string();
    return last.empty() || last == "." ? std::string() : last + "/";
}

namespace {

// nlohmann's message without its "[json.exception...] parse error at line
// L, column C: " lead: the line is ours, from the byte offset.
std::string parse_reason(const std::string& what) {
    // The colon is searched for only after "parse error", and a text without both is returned
    // whole.
    size_t at = what.find("parse error");
    size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::unique_ptr<SourceFile> read_source(const std::string& scenes_dir, const std::string& relative) {
    auto text = read_file(join_path(scenes_dir, relative));
    if (!text) return nullptr;
    auto f = std::make_unique<SourceFile>();
    f->relative = relative;
    f->shown = shown_prefix(scenes_dir) + relative;
    f->text = std::move(*text);
    try {
        f->json = Json::parse(f->text, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        // e.byte counts the characters read, the offending one included.
        size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        // The key lines are not recorded yet, so a pointer lookup would be no use here.
        f->fail_at_line(line_at_offset(f->text, offset), "does not parse: " + parse_reason(e.what()));
    }
    // Has to follow the parse, because the scan expects accepted text, and precede the checks
    // below, whose fail calls read these lines.
    f->lines = scan_key_lines(f->text);
    if (!f->json.is_object()) f->fail("", "expected {\"objects\": [...]}, found " + std::string(f->json.type_name()));
    for (auto& [key, value] : f->json.items())
        if (key != "objects") f->fail("/" + pointer_token(key), "unknown key \"" + key + "\" (a scene file has only \"objects\")");
    // contains must come first: operator[] on a non-const object would insert the missing key as
    // null.
    if (!f->json.contains("objects") || !f->json["objects"].is_array())
        f->fail("/objects", "expected \"objects\": [...]");
    return f;
}

}  // namespace eng
