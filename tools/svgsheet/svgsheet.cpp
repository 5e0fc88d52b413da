// svgsheet: rasterise SVG sprites with SDL2_image (the same loader the game
// uses) and lay them out on one contact-sheet PNG for a quick visual check.
//
// usage: svgsheet [-o out.png] [-s scale] [-b grey|dark|light|all] [-w width] file.svg...
//        svgsheet [-o out.png] -scene layout.txt
//   -s  render at this multiple of the file's own size (default 1)
//   -b  background behind every sprite; "all" shows each one three times
//   -w  maximum sheet width in px (default 1600)
//   -scene  compose one picture from a layout file, to see sprites together.
//       Lines: "canvas W H" (px), then "file.svg X Y [c|b|tl]" placing the
//       sprite's centre (c, default), bottom centre (b) or top-left (tl) at
//       X,Y px; "#" starts a comment. File paths are relative to the layout.
//
// build: g++ -std=c++20 svgsheet.cpp $(sdl2-config --cflags --libs) -lSDL2_image -o /tmp/svgsheet
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Shade { Uint8 r, g, b; };
constexpr Shade kGrey{128, 128, 128};
constexpr Shade kDark{34, 26, 22};
constexpr Shade kLight{246, 242, 232};
constexpr Shade kSheet{70, 70, 70};

struct Item {
    std::string name;
    SDL_Surface* surf = nullptr;
    int x = 0, y = 0;
};

// Reads width/height attributes of the root <svg> so we can ask the loader
// for a scaled raster.
bool svgSize(const char* path, int& w, int& h) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char buf[4096];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    const char* s = std::strstr(buf, "<svg");
    if (!s) return false;
    const char* pw = std::strstr(s, " width=\"");
    const char* ph = std::strstr(s, " height=\"");
    if (!pw || !ph) return false;
    w = std::atoi(pw + 8);
    h = std::atoi(ph + 9);
    return w > 0 && h > 0;
}

void fill(SDL_Surface* dst, int x, int y, int w, int h, Shade c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(dst, &r, SDL_MapRGB(dst->format, c.r, c.g, c.b));
}

SDL_Surface* loadSvg(const std::string& f, double scale) {
    SDL_Surface* s = nullptr;
    int w = 0, h = 0;
    if (scale != 1.0 && svgSize(f.c_str(), w, h)) {
        SDL_RWops* rw = SDL_RWFromFile(f.c_str(), "rb");
        if (rw) {
            s = IMG_LoadSizedSVG_RW(rw, int(w * scale + 0.5), int(h * scale + 0.5));
            SDL_RWclose(rw);
        }
    } else {
        s = IMG_Load(f.c_str());
    }
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    SDL_SetSurfaceBlendMode(c, SDL_BLENDMODE_BLEND);
    return c;
}

int runScene(const std::string& layout, const std::string& out) {
    FILE* f = std::fopen(layout.c_str(), "r");
    if (!f) {
        std::fprintf(stderr, "cannot open %s\n", layout.c_str());
        return 1;
    }
    std::string dir;
    size_t slash = layout.find_last_of('/');
    if (slash != std::string::npos) dir = layout.substr(0, slash + 1);
    SDL_Surface* canvas = nullptr;
    char line[1024];
    int failures = 0;
    while (std::fgets(line, sizeof line, f)) {
        char name[512], anchor[8] = "c";
        double x = 0, y = 0;
        if (line[0] == '#' || line[0] == '\n') continue;
        int cw, ch;
        if (std::sscanf(line, "canvas %d %d", &cw, &ch) == 2) {
            canvas = SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, SDL_PIXELFORMAT_ARGB8888);
            fill(canvas, 0, 0, cw, ch, kGrey);
            continue;
        }
        if (std::sscanf(line, "%511s %lf %lf %7s", name, &x, &y, anchor) < 3 || !canvas) continue;
        std::string path = name[0] == '/' ? std::string(name) : dir + name;
        SDL_Surface* s = loadSvg(path, 1.0);
        if (!s) {
            std::fprintf(stderr, "FAILED %s: %s\n", path.c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        std::string a = anchor;
        int px = int(x - s->w / 2.0), py = int(y - s->h / 2.0);
        if (a == "b") py = int(y - s->h);
        else if (a == "tl") { px = int(x); py = int(y); }
        SDL_Rect dst{px, py, s->w, s->h};
        SDL_BlitSurface(s, nullptr, canvas, &dst);
        SDL_FreeSurface(s);
    }
    std::fclose(f);
    if (!canvas) {
        std::fprintf(stderr, "layout has no canvas line\n");
        return 1;
    }
    int rc = IMG_SavePNG(canvas, out.c_str());
    std::printf("wrote %s (%d x %d), %d failed\n", out.c_str(), canvas->w, canvas->h, failures);
    SDL_FreeSurface(canvas);
    return rc != 0 || failures ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "/tmp/svgsheet.png";
    double scale = 1.0;
    std::string bg = "grey";
    int maxW = 1600;
    std::vector<std::string> files;
    std::string scene;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" && i + 1 < argc) out = argv[++i];
        else if (a == "-s" && i + 1 < argc) scale = std::atof(argv[++i]);
        else if (a == "-b" && i + 1 < argc) bg = argv[++i];
        else if (a == "-w" && i + 1 < argc) maxW = std::atoi(argv[++i]);
        else if (a == "-scene" && i + 1 < argc) scene = argv[++i];
        else files.push_back(a);
    }
    if (!scene.empty()) {
        if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) return 1;
        int rc = runScene(scene, out);
        IMG_Quit();
        SDL_Quit();
        return rc;
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: svgsheet [-o out.png] [-s scale] [-b grey|dark|light|all] [-w px] file.svg...\n"
                             "       svgsheet [-o out.png] -scene layout.txt\n");
        return 1;
    }
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "init failed: %s\n", SDL_GetError());
        return 1;
    }

    std::vector<Shade> shades;
    if (bg == "all") shades = {kGrey, kDark, kLight};
    else if (bg == "dark") shades = {kDark};
    else if (bg == "light") shades = {kLight};
    else shades = {kGrey};

    std::vector<Item> items;
    int failures = 0;
    for (const auto& f : files) {
        SDL_Surface* c = loadSvg(f, scale);
        if (!c) {
            std::fprintf(stderr, "FAILED %s: %s\n", f.c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        std::printf("%-48s %4d x %4d\n", f.c_str(), c->w, c->h);
        items.push_back({f, c});
    }
    if (items.empty()) return 1;

    // Shelf packing: each cell holds the sprite once per background shade.
    const int pad = 8;
    const int n = int(shades.size());
    int x = pad, y = pad, rowH = 0, sheetW = 0;
    for (auto& it : items) {
        int cw = n * (it.surf->w + pad) - pad;
        if (x + cw + pad > maxW && x > pad) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        it.x = x;
        it.y = y;
        x += cw + pad;
        rowH = std::max(rowH, it.surf->h);
        sheetW = std::max(sheetW, x);
    }
    int sheetH = y + rowH + pad;

    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_ARGB8888);
    fill(sheet, 0, 0, sheetW, sheetH, kSheet);
    for (auto& it : items) {
        for (int k = 0; k < n; ++k) {
            int cx = it.x + k * (it.surf->w + pad);
            fill(sheet, cx, it.y, it.surf->w, it.surf->h, shades[k]);
            SDL_Rect dst{cx, it.y, it.surf->w, it.surf->h};
            SDL_BlitSurface(it.surf, nullptr, sheet, &dst);
        }
        SDL_FreeSurface(it.surf);
    }
    if (IMG_SavePNG(sheet, out.c_str()) != 0) {
        std::fprintf(stderr, "save failed: %s\n", IMG_GetError());
        return 1;
    }
    std::printf("wrote %s (%d x %d), %d failed\n", out.c_str(), sheetW, sheetH, failures);
    SDL_FreeSurface(sheet);
    IMG_Quit();
    SDL_Quit();
    return failures ? 2 : 0;
}
