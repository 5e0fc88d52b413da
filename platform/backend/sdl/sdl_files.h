#pragma once
// Game data through SDL's own reader (SDL_RWops). On a desktop it reads the
// file system like the plain reader; on Android a relative path also
// reaches the files packed in the app's assets/, which nothing else can.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

/// Reached through read_file, which has refused pipes, devices and files
/// over the limit wherever the file system knows the path; an asset packed
/// in the app is held to the limit by its size.
std::optional<std::string> read_sdl_file(const std::string& path, size_t limit, std::string& why);

/// The size of a file SDL can open, without reading it (an asset packed in
/// the app: looked at only where the file system does not know the path).
std::optional<uint64_t> sdl_file_size(const std::string& path, std::string& why);

/// Makes read_sdl_file the reader of every data file (see platform/core/files.h).
void use_sdl_files();

/// The folder the program runs from, with no trailing '/'; nullopt where the
/// platform has none to give (Android: the data is in the app's package).
std::optional<std::string> program_folder();

}  // namespace eng
