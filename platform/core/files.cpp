#include "platform/core/files.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace eng {

namespace {
FileReader& current_reader() {
    static FileReader reader;
    return reader;
}

std::string reason(int err) { return std::generic_category().message(err); }
}  // namespace

std::optional<std::string> read_plain_file(const std::string& path, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = path + ": " + reason(errno);
        return std::nullopt;
    }
    std::string bytes;
    char chunk[64 * 1024];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    // A folder opens on some systems and only fails when read.
    bool failed = std::ferror(f);
    int err = errno;
    std::fclose(f);
    if (failed) {
        why = path + ": " + reason(err);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> read_file(const std::string& path, std::string* why) {
    std::string ignored;
    std::string& out = why ? *why : ignored;
    const FileReader& reader = current_reader();
    return reader ? reader(path, out) : read_plain_file(path, out);
}

void set_file_reader(FileReader reader) { current_reader() = std::move(reader); }

std::string join_path(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace eng
