#pragma once
// Every read of game data (scenes, pictures, sounds, the font, sprite
// collections) goes through here, so one reader decides where files come
// from. The plain reader uses the file system; a backend may put its own in
// place (the SDL one also reaches data packed inside an Android app).
#include <functional>
#include <optional>
#include <string>

namespace eng {

// The whole file, or nullopt with `why` saying what went wrong, as
// "PATH: reason" ("scenes/x.json: No such file or directory").
using FileReader = std::function<std::optional<std::string>(const std::string& path, std::string& why)>;

// Reads a whole file of game data with the current reader. On failure,
// `why` (when given) gets an explanation that names the file.
std::optional<std::string> read_file(const std::string& path, std::string* why = nullptr);

// Puts a reader in place for the whole process; an empty one brings back
// the plain reader. Set it before anything loads: the readers run on
// several threads at once (pictures are rasterized side by side).
void set_file_reader(FileReader reader);

// The file system through the C library.
std::optional<std::string> read_plain_file(const std::string& path, std::string& why);

// dir/name; a bare name when dir is "" (data found by relative paths, as
// inside an Android package).
std::string join_path(const std::string& dir, const std::string& name);

}  // namespace eng
