/*
 * Reads whole files within a byte limit and tells beforehand what a read would find. Both
 * read_file and look_at_file ask the file system first; a path it cannot stat is left to the
 * installed reader or sizer, which are held in function statics for the whole process. With no
 * reader installed, read_plain_file does the reading. read_named_file puts name_fault in front of
 * read_file, so a bad name never reaches the disk. Failures come back as text, not as exceptions.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace eng {

namespace {
FileReader& current_reader() {
    static FileReader reader;
    return reader;
}
FileSizer& current_sizer() {
    static FileSizer sizer;
    return sizer;
}

std::string reason(int err) { return std::generic_category().message(err); }

std::string not_a_file(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
    if (S_ISSOCK(mode)) return "a socket, not a regular file";
    return "not a regular file";
}

std::string too_large(size_t limit) { return "larger than the " + std::to_string(limit) + " bytes it may have"; }

// What the file system says of a path it knows (after following links).
FileLook look_at_status(const std::string& path, const struct stat& st, size_t limit) {
    if (!S_ISREG(st.st_mode)) return {FileLook::Is::NotAFile, path + ": " + not_a_file(st.st_mode)};
    // Compared only once the type is known to be regular, as st_size is a file's length only then.
    // A size equal to the limit passes.
    if (uint64_t(st.st_size) > limit) return {FileLook::Is::TooLarge, path + ": " + too_large(limit)};
    return {};
}
}  // namespace

std::optional<std::string> read_plain_file(const std::string& path, size_t limit, std::string& why) {
    // Not blocking: opening a pipe would wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = path + ": " + reason(errno);
        return std::nullopt;
    }
    struct stat st;
    // Asks about the open descriptor, not the path again, so the answer holds for the very file
    // read below even if the path is replaced meanwhile.
    FileLook look = ::fstat(fd, &st) == 0 ? look_at_status(path, st, limit) : FileLook{FileLook::Is::Missing, path + ": " + reason(errno)};
    if (!look.ok()) {
        ::close(fd);
        why = look.why;
        return std::nullopt;
    }
    std::string bytes;
    // Bounded, because the size has passed the limit check; the loop still reads to the real end.
    bytes.reserve(size_t(st.st_size));
    char chunk[64 * 1024];
    int err = 0;
    // One byte past the limit tells a file that grew since it was looked at.
    while (bytes.size() <= limit) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // Kept now, because close() may overwrite errno before the message is made.
        if (n < 0) err = errno;
        // Zero is the end of the file. With a limit of 10, a file of 10 bytes goes round once
        // more, gets 0 here and is accepted; one grown to 12 leaves the loop with 12 bytes and is
        // refused below.
        if (n <= 0) break;
        bytes.append(chunk, size_t(n));
    }
    ::close(fd);
    if (err) {
        why = path + ": " + reason(err);
        return std::nullopt;
    }
    if (bytes.size() > limit) {
        why = path + ": " + too_large(limit);
        return std::nullopt;
    }
    return bytes;
}

FileLook look_at_file(const std::string& path, size_t limit) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return look_at_status(path, st, limit);
    // Saved before the sizer or reader runs, as their own calls may change errno.
    const int err = errno;
    // Not in the file system: perhaps in the reader's own store.
    if (const FileSizer& sizer = current_sizer()) {
        std::string why;
        std::optional<uint64_t> size = sizer(path, why);
        if (!size) return {FileLook::Is::Missing, why};
        if (*size > limit) return {FileLook::Is::TooLarge, path + ": " + too_large(limit)};
        return {};
    }
    if (const FileReader& reader = current_reader()) {
        std::string why;
        // Without a sizer the whole content is read and dropped; any refusal, even for size, is
        // reported as Missing with the reader's reason.
        if (reader(path, limit, why)) return {};
        return {FileLook::Is::Missing, why};
    }
    return {FileLook::Is::Missing, path + ": " + reason(err)};
}

std::optional<std::string> read_file(const std::string& path, std::string* why, size_t limit) {
    std::string ignored;
    std::string& out = why ? *why : ignored;
    // Before any reader opens it: a pipe would block the open, a device
    // never end, a huge file fill the memory.
    struct stat st;
    // A failed stat is no error yet: the reader may know the path, and otherwise gives its own
    // reason.
    if (::stat(path.c_str(), &st) == 0) {
        FileLook look = look_at_status(path, st, limit);
        if (!look.ok()) {
            out = look.why;
            return std::nullopt;
        }
    }
    const FileReader& reader = current_reader();
    return reader ? reader(path, limit, out) : read_plain_file(path, limit, out);
}

void set_file_reader(FileReader reader, FileSizer sizer) {
    current_reader() = std::move(reader);
    // Replaced together with the reader, so leaving the sizer out clears an earlier one.
    current_sizer() = std::move(sizer);
}

std::string name_fault(const std::string& name) {
    if (name.empty()) return "is empty";
    // Unsigned, so bytes from 0x80 up, as in UTF-8 names, do not turn negative and count as
    // control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return "holds a control character";
    if (name[0] == '/' || name[0] == '\\' || (name.size() >= 2 && name[1] == ':')) return "is an absolute path";
    // Folders down minus folders up, part by part: "a/../b" stays inside,
    // "a/../../b" does not, wherever the climb happens.
    int depth = 0;
    size_t at = 0;
    while (at <= name.size()) {
        size_t end = name.find_first_of("/\\", at);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(at, end - at);
        if (part == "..") {
            // For "a/../../b" the depth goes 1, 0, -1 and the name is refused at the second "..".
            if (--depth < 0) return "climbs out of its folder";
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        at = end + 1;
    }
    return "";
}

std::optional<std::string> read_named_file(const std::string& name, const std::string& path, std::string* why,
                                           size_t limit) {
    const std::string fault = name_fault(name);
    if (fault.empty()) return read_file(path, why, limit);
    if (why) *why = "the name " + fault;
    return std::nullopt;
}

std::string join_path(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace eng
