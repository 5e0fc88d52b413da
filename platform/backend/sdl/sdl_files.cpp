#include "platform/backend/sdl/sdl_files.h"

#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "platform/core/files.h"

namespace eng {

std::optional<std::string> read_sdl_file(const std::string& path, size_t limit, std::string& why) {
    errno = 0;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        // SDL only says "Couldn't open"; the C library's reason says why.
        int err = errno;
        why = path + ": " + (err ? std::generic_category().message(err) : std::string(SDL_GetError()));
        return std::nullopt;
    }
    // The size is known for files and for packed assets alike; a folder
    // claims an endless one and reads nothing.
    Sint64 size = SDL_RWsize(rw);
    auto too_large = [&] {
        SDL_RWclose(rw);
        why = path + ": larger than the " + std::to_string(limit) + " bytes it may have";
        return std::nullopt;
    };
    if (size > 0 && uint64_t(size) > limit) return too_large();
    std::string bytes;
    if (size > 0) bytes.reserve(size_t(size));
    char chunk[64 * 1024];
    size_t n;
    // One byte past the limit tells a file that claimed less.
    while (bytes.size() <= limit && (n = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) bytes.append(chunk, n);
    if (bytes.size() > limit) return too_large();
    SDL_RWclose(rw);
    if (size >= 0 && Sint64(bytes.size()) != size) {
        why = path + ": " + SDL_GetError();
        return std::nullopt;
    }
    return bytes;
}

std::optional<uint64_t> sdl_file_size(const std::string& path, std::string& why) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        why = path + ": " + SDL_GetError();
        return std::nullopt;
    }
    const Sint64 size = SDL_RWsize(rw);
    SDL_RWclose(rw);
    if (size < 0) {
        why = path + ": its size is not known";
        return std::nullopt;
    }
    return uint64_t(size);
}

void use_sdl_files() { set_file_reader(read_sdl_file, sdl_file_size); }

std::optional<std::string> program_folder() {
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    std::string folder = base;
    SDL_free(base);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

}  // namespace eng
