#pragma once
// Every read of game data (scenes, pictures, sounds, the font, sprite
// collections) goes through here, so one reader decides where files come
// from. The plain reader uses the file system; a backend may put its own in
// place (the SDL one also reaches data packed inside an Android app).
//
// Whatever the reader, a read is bounded: where the file system knows the
// path, anything but a regular file (a folder, a pipe, a device) and a file
// larger than the caller's limit is refused before it is opened, and the
// reader itself stops one byte past the limit.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace eng {

/// The most one read hands out unless its caller asks for less.
inline constexpr size_t kMaxReadBytes = size_t(64) << 20;

// The whole file of at most `limit` bytes, or nullopt with `why` saying
// what went wrong, as "PATH: reason" ("scenes/x.json: No such file or
// directory").
/// What reads game data: the file system, or a backend's reader.
using FileReader =
    std::function<std::optional<std::string>(const std::string& path, size_t limit, std::string& why)>;

// Reads a whole file of game data with the current reader. On failure,
// `why` (when given) gets an explanation that names the file.
/// A whole file of game data, through the current reader.
std::optional<std::string> read_file(const std::string& path, std::string* why = nullptr,
                                     size_t limit = kMaxReadBytes);

// What read_file would find at `path`, told from the file system without
// opening it; where the file system does not know the path (data inside an
// app's package), the reader is asked for it.
/// What a read would find.
struct FileLook {
    enum class Is { File, Missing, NotAFile, TooLarge } is = Is::File;
    std::string why;  // "PATH: reason" unless a file
    bool ok() const { return is == Is::File; }
};
/// What read_file would find at `path`, without reading it.
FileLook look_at_file(const std::string& path, size_t limit = kMaxReadBytes);

// A reader's own way to say how large a file it holds is without reading
// it (nullopt with `why` when it has none there), for look_at_file.
/// How a reader tells a file's size.
using FileSizer = std::function<std::optional<uint64_t>(const std::string& path, std::string& why)>;

// Puts a reader in place for the whole process; an empty one brings back
// the plain reader. Set it before anything loads: the readers run on
// several threads at once (pictures are rasterized side by side). Without
// a sizer, look_at_file reads a file the file system does not know.
/// Puts a reader in place for the whole process.
void set_file_reader(FileReader reader, FileSizer sizer = {});

//// The file system, opened without blocking and looked at before reading.
std::optional<std::string> read_plain_file(const std::string& path, size_t limit, std::string& why);

// Why a data file's name, written in a scene or a list and read under a
// folder of the data (sprites/, sounds/, scenes/), does not name a file
// inside that folder: "is empty", "is an absolute path", "climbs out of its
// folder" or "holds a control character". "" for a good name. Symbolic
// links are followed: the build's data folder is made of them.
/// Why a data file's name does not stay inside its folder, or "".
std::string name_fault(const std::string& name);

// Reads `path`, where the data file `name` lies under its folder; a name
// that does not stay inside it is refused first, `why` saying how.
/// A named data file under its folder, its name checked first.
std::optional<std::string> read_named_file(const std::string& name, const std::string& path, std::string* why,
                                           size_t limit);

// dir/name; a bare name when dir is "" (data found by relative paths, as
// inside an Android package).
/// dir/name, or the bare name when dir is "".
std::string join_path(const std::string& dir, const std::string& name);

}  // namespace eng
