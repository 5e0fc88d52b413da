// Checks a picture the game took: it has the expected size and shows
// something, i.e. no single colour covers nearly all of it (a window that
// drew nothing is one flat colour).
//
//   picture-check FILE WIDTH HEIGHT
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace {
// A picture that is this much one colour counts as blank.
constexpr double kBlankShare = 0.95;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: picture-check FILE WIDTH HEIGHT\n");
        return 2;
    }
    const char* path = argv[1];
    int want_w = std::atoi(argv[2]), want_h = std::atoi(argv[3]);

    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) {
        std::fprintf(stderr, "%s: cannot read the picture: %s\n", path, IMG_GetError());
        return 1;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        std::fprintf(stderr, "%s: cannot convert the picture: %s\n", path, SDL_GetError());
        return 1;
    }
    int w = rgba->w, h = rgba->h;
    std::unordered_map<uint32_t, long> colours;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < w; ++x) ++colours[row[x]];
    }
    SDL_FreeSurface(rgba);

    long most = 0;
    for (auto& [colour, n] : colours)
        if (n > most) most = n;
    double share = w * h > 0 ? double(most) / (double(w) * h) : 1;
    std::printf("%s: %d x %d, %zu colours, the commonest covers %.1f%%\n", path, w, h, colours.size(), share * 100);

    int failures = 0;
    if (w != want_w || h != want_h) {
        std::fprintf(stderr, "%s: %d x %d, wanted %d x %d\n", path, w, h, want_w, want_h);
        ++failures;
    }
    if (share > kBlankShare) {
        std::fprintf(stderr, "%s: blank: one colour covers %.1f%% of it\n", path, share * 100);
        ++failures;
    }
    return failures ? 1 : 0;
}
