/*
 * Tests each possible data folder by reading the first scene's file in it, so a folder that exists
 * but lacks that scene is passed over. A given folder is settled alone; otherwise the candidates
 * are tried in order and the failures gathered into one message.
 */
#include "app/data_folder.h"

#include <filesystem>
#include <vector>

#include "platform/backend/sdl/sdl_files.h"
#include "platform/core/files.h"

namespace {

// COCOA_INSTALLED_DATA is the data folder relative to the installed program
// ("../share/cocoa-road"), set by the build from the install layout.
std::vector<std::string> candidates() {
    std::optional<std::string> program = eng::program_folder();
    if (!program) return {""};
    auto beside = [&](const std::string& relative) {
        // Folds the ".." away by text alone, without touching the disk: /usr/bin with
        // ../share/cocoa-road becomes /usr/share/cocoa-road.
        return std::filesystem::path(eng::join_path(*program, relative)).lexically_normal().string();
    };
    return {beside("data"), beside(COCOA_INSTALLED_DATA)};
}

}  // namespace

std::optional<std::string> find_data_folder(const std::string& given, const std::string& first_scene,
                                            std::string& error) {
    const std::string marker = "scenes/" + first_scene + ".json";
    std::string why;
    if (!given.empty()) {
        if (eng::read_file(eng::join_path(given, marker), &why)) return given;
        error = "--data " + given + " holds no game data (" + why + ")";
        return std::nullopt;
    }
    std::string looked;
    for (const std::string& folder : candidates()) {
        if (eng::read_file(eng::join_path(folder, marker), &why)) return folder;
        // Only the places are listed here; the read error left in `why` is dropped.
        looked += (looked.empty() ? "" : ", ") + (folder.empty() ? std::string("the app's package") : folder);
    }
    error = "the game's data was not found (looked for " + marker + " in " + looked +
            "); give its folder with --data DIR";
    return std::nullopt;
}
