#include "platform/scene_io/detail/source_file.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/files.h"
#include "platform/scene_io/detail/scene_limits.h"

namespace eng {

namespace fs = std::filesystem;

std::string SourceFile::message_at(const std::string& pointer, const std::string& message) const {
    return shown + ":" + std::to_string(line(pointer)) + ": " + message;
}

void SourceFile::fail(const std::string& pointer, const std::string& message) const {
    fail_at_line(line(pointer), message);
}

void SourceFile::fail_at_line(int line, const std::string& message) const {
    throw LoadError(shown + ":" + std::to_string(line) + ": " + message);
}

std::string shown_prefix(const std::string& scenes_dir) {
    fs::path p = fs::path(scenes_dir).lexically_normal();
    std::string last = p.filename().string();
    if (last.empty()) last = p.parent_path().filename().string();
    return last.empty() || last == "." ? std::string() : last + "/";
}

namespace {

// nlohmann's message without its "[json.exception...] parse error at line
// L, column C: " lead: the line is ours. It may quote a whole token, so it
// is cut short.
std::string parse_reason(std::string what) {
    if (what.starts_with("[")) {
        size_t close = what.find("] ");
        if (close != std::string::npos) what.erase(0, close + 2);
    }
    size_t at = what.find("parse error");
    size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
    if (colon != std::string::npos) what.erase(0, colon + 2);
    constexpr size_t kShown = 160;
    if (what.size() > kShown) what = what.substr(0, kShown) + "...";
    return what;
}

}  // namespace

std::unique_ptr<SourceFile> read_source(const std::string& scenes_dir, const std::string& relative, bool& missing,
                                        std::string& why) {
    const std::string path = join_path(scenes_dir, relative);
    missing = false;
    auto text = read_named_file(relative, path, &why, scene_limits::kBytes);
    if (!text) {
        missing = name_fault(relative).empty() && look_at_file(path).is == FileLook::Is::Missing;
        return nullptr;
    }
    auto f = std::make_unique<SourceFile>();
    f->relative = relative;
    f->shown = shown_prefix(scenes_dir) + relative;
    f->text = std::move(*text);
    // The line scan comes first: it is where too deep a nesting is caught,
    // before the parser (and every later walk of the value) can run that deep.
    f->lines = scan_key_lines(f->text);
    if (f->lines.too_deep_at)
        f->fail_at_line(f->lines.too_deep_at,
                        "nested deeper than " + std::to_string(scene_limits::kNesting) + " objects and arrays");
    try {
        f->json = Json::parse(f->text, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        // e.byte counts the characters read, the offending one included.
        size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        f->fail_at_line(line_at_offset(f->text, offset), "does not parse: " + parse_reason(e.what()));
    } catch (const Json::out_of_range& e) {
        // A number beyond a double ("1e400"); nlohmann gives no position.
        f->fail_at_line(std::max(f->lines.overflow_at, 1), "does not parse: " + parse_reason(e.what()));
    }
    if (!f->json.is_object()) f->fail("", "expected {\"objects\": [...]}, found " + std::string(f->json.type_name()));
    for (auto& [key, value] : f->json.items())
        if (key != "objects") f->fail("/" + pointer_token(key), "unknown key \"" + key + "\" (a scene file has only \"objects\")");
    if (!f->json.contains("objects") || !f->json["objects"].is_array())
        f->fail("/objects", "expected \"objects\": [...]");
    return f;
}

}  // namespace eng
