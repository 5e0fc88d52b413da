/*
 * Turns picture names into textures for drawing, and into RGBA32 surfaces for masking, keeping
 * both until the cache is destroyed. A request becomes a key of path and size bucket; on a miss
 * the file is read and rasterized, the outcome is recorded, and the pixels are either uploaded or
 * kept. Textures and surfaces sit in separate maps, so a picture wanted both ways is rasterized
 * once for each. Prefetching fills the texture map ahead of drawing, with only the reading and
 * rasterizing spread over threads.
 */
#include "platform/backend/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <thread>

#include "platform/backend/sdl/surface_texture.h"
#include "platform/backend/sdl/raster_size.h"
#include "platform/core/files.h"
#include "platform/render/asset_library.h"

namespace eng {

namespace {
// The length test keeps the pointer from starting before the name; the match ignores case, so
// "A.SVG" counts too.
bool is_svg(const std::string& name) {
    return name.size() >= 4 && SDL_strcasecmp(name.c_str() + name.size() - 4, ".svg") == 0;
}

// Everything the cache hands out is RGBA32 so masking can read it directly.
SDL_Surface* as_rgba(SDL_Surface* s) {
    // Takes ownership of the surface: the caller must go on with the returned one, since a
    // conversion frees the original, even when it fails and gives null.
    if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, AssetLibrary& assets) : renderer_(renderer), assets_(&assets) {}

TextureCache::~TextureCache() {
    // Failed pictures share one checker texture, so their entries are skipped here and it is
    // destroyed once below. The renderer must still exist at this point, because the textures
    // belong to it.
    for (auto& [k, p] : textures_)
        if (p.texture && !p.placeholder) SDL_DestroyTexture(p.texture);
    for (auto& [k, s] : surfaces_) SDL_FreeSurface(s);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

TextureCache::Key TextureCache::key_for(const std::string& name, float px_w, float px_h) const {
    std::string path = assets_->sprite_path(name);
    if (!is_svg(name)) return {path, 0, 0};  // bitmaps have one size
    // The sign is dropped, so -40 and 40 fall in the same bucket.
    return {path, raster_bucket(std::fabs(px_w)), raster_bucket(std::fabs(px_h))};
}

namespace {
// Reads and rasterizes one picture; touches nothing shared, so several can
// run at once.
Raster rasterize(const std::string& name, const std::string& path, int w, int h) {
    Raster out;
    std::string why;
    auto bytes = read_file(path, &why);
    if (!bytes) {
        out.why = "could not be read (" + why + ")";
        return out;
    }
    SDL_Surface* s = nullptr;
    if (is_svg(name)) {
        std::string sized = svg_with_size(*bytes, w, h);
        if (!sized.empty())
            if (SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), int(sized.size()))) {
                s = IMG_LoadSizedSVG_RW(rw, w, h);
                // Closed by hand because the sized SVG loader leaves the stream open, while
                // IMG_Load_RW below closes it itself through its second argument.
                SDL_RWclose(rw);
            }
    } else if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()))) {
        s = IMG_Load_RW(rw, 1);
    }
    // The SVG loader hands back an empty picture for text that is not SVG.
    if (s && (s->w <= 0 || s->h <= 0)) SDL_FreeSurface(s), s = nullptr;
    out.surface = as_rgba(s);
    if (!out.surface) out.why = "could not be drawn (" + path + ")";
    return out;
}
}  // namespace

// Changes the counter, the broken list and the asset library's report without a lock, so it must
// run on the cache's own thread, never inside a prefetch worker.
SDL_Surface* TextureCache::finish(const std::string& name, const Key& key, const Raster& r) {
    if (r.surface) {
        ++rasterized_;
        return r.surface;
    }
    // Marked by path alone, so a failure at one size stops attempts at every other size as well.
    broken_[std::get<0>(key)] = true;
    assets_->report_missing("picture", name, r.why);
    return nullptr;
}

SDL_Surface* TextureCache::load(const std::string& name, const Key& key) {
    if (broken_.count(std::get<0>(key))) return nullptr;
    return finish(name, key, rasterize(name, std::get<0>(key), std::get<1>(key), std::get<2>(key)));
}

// Consumes the surface, which must not be used afterwards. A null surface or a failed upload is
// stored as the checker, so later lookups of this key find an entry and do not try again.
Picture& TextureCache::store(const Key& key, SDL_Surface* s) {
    SurfaceTexture t = texture_from_surface(renderer_, s);
    Picture p{t.texture, t.w, t.h, false};
    if (!p.texture) p = Picture{placeholder(), 32, 32, true};
    return textures_.emplace(key, p).first->second;
}

void TextureCache::prefetch(const std::vector<PictureRequest>& wanted) {
    struct Job {
        std::string name;
        Key key;
        Raster raster;
    };
    std::vector<Job> jobs;
    std::set<Key> seen;
    for (const PictureRequest& r : wanted) {
        if (r.name.empty()) continue;
        Key key = key_for(r.name, r.px_w, r.px_h);
        // Two requests that land in the same bucket become one job, so no two workers make the
        // same key.
        if (textures_.count(key) || broken_.count(std::get<0>(key)) || !seen.insert(key).second) continue;
        jobs.push_back({r.name, key, {}});
    }
    if (jobs.size() < 2) return;  // one picture: the draw itself loads it
    // A new scene brings dozens of pictures at once; rasterizing them on
    // every core shortens the wait for its first frame.
    unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    // The calling thread works too: with 3 jobs and 8 cores there are 3 workers, of which 2 are
    // new threads.
    size_t workers = std::min<size_t>(cores, jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // Each index is handed out once, so workers write to different jobs; the vector must not
        // grow while they run.
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();)
            jobs[i].raster = rasterize(jobs[i].name, std::get<0>(jobs[i].key), std::get<1>(jobs[i].key),
                                        std::get<2>(jobs[i].key));
    };
    std::vector<std::thread> pool;
    for (size_t i = 1; i < workers; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    // Uploading waits until all threads have joined, which keeps the renderer and the maps on the
    // calling thread.
    for (Job& j : jobs) store(j.key, finish(j.name, j.key, j.raster));
}

SDL_Texture* TextureCache::placeholder() {
    if (placeholder_) return placeholder_;
    // 4 x 4 squares of 8 px: loud enough that nobody mistakes it for art.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            Uint32 c = magenta ? SDL_MapRGBA(s->format, 255, 0, 255, 255) : SDL_MapRGBA(s->format, 255, 255, 255, 255);
            // The pitch is in bytes and a pixel takes 4, hence the division to step by rows.
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
        }
    placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
    return placeholder_;
}

Picture TextureCache::get(const std::string& name, float px_w, float px_h) {
    Key key = key_for(name, px_w, px_h);
    auto it = textures_.find(key);
    Picture& p = it != textures_.end() ? it->second : store(key, load(name, key));
    // Counts every request answered with the checker, not distinct pictures.
    if (p.placeholder) ++placeholders_;
    return p;
}

SDL_Surface* TextureCache::pixels(const std::string& name, float px_w, float px_h) {
    Key key = key_for(name, px_w, px_h);
    auto it = surfaces_.find(key);
    if (it != surfaces_.end()) return it->second;
    SDL_Surface* s = load(name, key);
    if (!s) return nullptr;  // not stored: `broken_` answers next time
    // The map now owns the surface, so callers must not free it.
    surfaces_.emplace(key, s);
    return s;
}

}  // namespace eng
