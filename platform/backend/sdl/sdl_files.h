#pragma once
// Game data through SDL's own reader (SDL_RWops). On a desktop it reads the
// file system like the plain reader; on Android a relative path also
// reaches the files packed in the app's assets/, which nothing else can.
#include <optional>
#include <string>

namespace eng {

std::optional<std::string> read_sdl_file(const std::string& path, std::string& why);

// Makes read_sdl_file the reader of every data file (see platform/core/files.h).
void use_sdl_files();

// The folder the program runs from, with no trailing '/'; nullopt where the
// platform has none to give (Android: the data is in the app's package).
std::optional<std::string> program_folder();

}  // namespace eng
