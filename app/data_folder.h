#pragma once
// Where the game's data is: a folder holding scenes/ and assets/ (sprites/,
// sounds/, fonts/). Looked for in this order, the first that holds the
// first scene wins:
//   1. the folder given with --data (then no other is tried);
//   2. data/ beside the program (the build tree links it there);
//   3. the installed folder, found from the program's own: <prefix>/bin/
//      cocoa-road reads <prefix>/share/cocoa-road;
//   4. where the platform names no program folder (Android), the bare
//      relative paths, which SDL reads from the app's package.
#include <optional>
#include <string>

// The data folder ("" for relative paths), or nullopt with `error` saying
// where it looked and what to do.
std::optional<std::string> find_data_folder(const std::string& given, const std::string& first_scene,
                                            std::string& error);
