#include "platform/backend/sdl/detail/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/assets/asset_library.h"
#include "platform/backend/sdl/detail/geometry.h"
#include "platform/backend/sdl/detail/raster_size.h"
#include "platform/backend/sdl/detail/surface_texture.h"

namespace eng {

namespace {

// What the worker finished becomes textures at up to this many bytes a
// frame (at least one picture), which copying does well within a frame.
constexpr size_t kUploadBytesPerFrame = 1 << 20;
// Pictures only earlier scenes wanted go at up to this many bytes a frame
// (at least one picture).
constexpr size_t kLetGoBytesPerFrame = 4 << 20;
// A size not drawn for this many frames goes (unless it is its picture's
// last); a large one sooner, as it holds megabytes.
constexpr uint64_t kKeepFrames = 300;
constexpr uint64_t kKeepLargeFrames = 60;
// A picture of at least this many pixels drawn at one size for this many
// frames in a row is made at exactly that size.
constexpr int kExactFrom = 256 * 256;
// A large picture seen for the first time is drawn in bands of about this
// many pixels, each on a core of its own.
constexpr int kBandPixels = 128 * 1024;
constexpr int kSteadyFrames = 30;
// A picture drawn at one size step this many frames in a row holds still.
constexpr int kStillFrames = 4;

bool is_svg(const std::string& name) {
    return name.size() >= 4 && SDL_strcasecmp(name.c_str() + name.size() - 4, ".svg") == 0;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, AssetLibrary& assets)
    : renderer_(renderer), assets_(&assets), format_(native_format(renderer)) {}

TextureCache::~TextureCache() {
    for (auto& [k, e] : textures_)
        if (e.picture.texture && !e.picture.placeholder) SDL_DestroyTexture(e.picture.texture);
    for (auto& [k, s] : surfaces_) SDL_FreeSurface(s);
    drop_upload();
    drop_rush();
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

TextureCache::Key TextureCache::key_for(const std::string& name, float px_w, float px_h) const {
    std::string path = assets_->sprite_path(name);
    if (!is_svg(name)) return {path, 0, 0};  // bitmaps have one size
    return {path, raster_bucket(std::fabs(px_w)), raster_bucket(std::fabs(px_h))};
}

SDL_Surface* TextureCache::finish(const std::string& name, const Key& key, const Raster& r) {
    if (r.surface) {
        ++rasterized_;
        return r.surface;
    }
    broken_[std::get<0>(key)] = true;
    assets_->report_missing("picture", name, r.why);
    return nullptr;
}

TextureCache::Entry& TextureCache::store(const Key& key, SDL_Surface* s, const PixelLook& look) {
    if (s && look.one_colour) {
        SDL_FreeSurface(s);
        return keep(key, swatch(look.colour), look);
    }
    return keep(key, texture_from_surface(renderer_, s), look);
}

SurfaceTexture TextureCache::swatch(uint32_t colour) {
    // Four pixels a side, so smooth sampling of a turned quad meets only the colour.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) SDL_memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, &colour, 4);
    return texture_from_surface(renderer_, s);
}

TextureCache::Entry& TextureCache::keep(const Key& key, SurfaceTexture t, const PixelLook& look) {
    Picture p{t.texture, t.w, t.h, false, look.opaque && t.texture, look.one_colour && t.texture, look.colour,
              t.texture ? look.rows : nullptr};
    if (!p.texture) p = Picture{placeholder(), 32, 32, true, false, false, 0, nullptr};
    if (p.opaque) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
    Entry& e = textures_[key];
    e = Entry{p, frame_};
    return e;
}

TextureCache::Entry* TextureCache::stand_in(const Key& key) {
    const auto& [path, w, h] = key;
    Entry* larger = nullptr;
    Entry* largest = nullptr;
    for (auto it = textures_.lower_bound({path, 0, 0}); it != textures_.end() && std::get<0>(it->first) == path; ++it) {
        Entry& e = it->second;
        if (e.picture.placeholder) continue;
        int ew = std::get<1>(it->first), eh = std::get<2>(it->first);
        const int64_t pixels = int64_t(ew) * eh;
        if (ew >= w && eh >= h && (!larger || pixels < int64_t(larger->picture.w) * larger->picture.h)) larger = &e;
        if (!largest || pixels > int64_t(largest->picture.w) * largest->picture.h) largest = &e;
    }
    return larger ? larger : largest;
}

// A picture whose size changes every frame (a pop-in, a scale tween) would
// have the worker make every size step it passes through. While it moves
// the stand-in serves, unless it is less than half the size wanted; its own
// size is made once it holds still. One size of a picture is in the making
// at a time.
void TextureCache::queue_when_still(const std::string& name, const Key& key, const Entry& stand) {
    const auto& [path, w, h] = key;
    Settle& st = settle_[path];
    if (st.w != w || st.h != h) st = {w, h, 0, 0};
    if (st.frame != frame_) {  // counted once a frame, however often it is asked
        st.frame = frame_;
        ++st.frames;
    }
    bool still = st.frames >= kStillFrames;
    bool far_too_small = stand.picture.w * 2 < w || stand.picture.h * 2 < h;
    if (rush_ && rush_->key == key) return;
    if (far_too_small && rush(name, key)) return;
    if ((still || far_too_small) && !making(path)) queue(name, key);
}

bool TextureCache::rush(const std::string& name, const Key& key) {
#ifdef __EMSCRIPTEN__
    // No threads: the worker's turn between frames comes every frame anyway.
    (void)name, (void)key;
    return false;
#else
    if (rush_) return false;
    auto r = std::make_unique<Rush>();
    r->name = name;
    r->key = key;
    Rush* job = r.get();
    try {
        r->thread = std::thread([job, format = format_] {
            const auto& [path, w, h] = job->key;
            job->result = rasterize(job->name, path, w, h, format);
            job->done = true;
        });
    } catch (const std::system_error&) {
        return false;  // no thread to be had: the worker makes it
    }
    rush_ = std::move(r);
    return true;
#endif
}

void TextureCache::take_rushed() {
    if (!rush_ || !rush_->done) return;
    rush_->thread.join();
    const std::unique_ptr<Rush> r = std::move(rush_);
    if (textures_.count(r->key) || broken_.count(std::get<0>(r->key))) {
        SDL_FreeSurface(r->result.surface);  // made meanwhile by another way
        return;
    }
    // Copied whole: it is on screen, blurry, now.
    if (SDL_Surface* s = finish(r->name, r->key, r->result)) store(r->key, s, r->result.look);
}

void TextureCache::drop_rush() {
    if (!rush_) return;
    rush_->thread.join();
    SDL_FreeSurface(rush_->result.surface);
    rush_.reset();
}

bool TextureCache::making(const std::string& path) const {
    auto it = queued_.lower_bound({path, 0, 0});
    return it != queued_.end() && std::get<0>(*it) == path;
}

void TextureCache::queue(const std::string& name, const Key& key, bool urgent) {
    if (!queued_.insert(key).second) return;
    worker_.add(RasterJob{name, std::get<0>(key), std::get<1>(key), std::get<2>(key), {}, format_}, urgent);
}

bool TextureCache::large(const Key& key) { return int64_t(std::get<1>(key)) * std::get<2>(key) >= kExactFrom; }

TextureCache::Key TextureCache::exact_key(const Key& key, float px_w, float px_h) {
    if (std::get<1>(key) == 0) return key;  // a bitmap: its one size
    return {std::get<0>(key), raster_exact(std::fabs(px_w)), raster_exact(std::fabs(px_h))};
}

TextureCache::Key TextureCache::sharp_key(const Key& key, float px_w, float px_h) {
    return large(key) ? exact_key(key, px_w, px_h) : key;
}

void TextureCache::rasterize_now(const std::vector<PictureRequest>& wanted) {
    // A large SVG is drawn at its exact size, in bands side by side: the
    // rasterizer's time grows with the pixels, so a full-screen picture in
    // bands is ready sooner than half of it in one piece, and nothing
    // blurry stands in or needs uploading again.
    struct Piece {
        size_t picture;
        int y0 = 0, band_h = 0;  // 0: the whole picture
        Raster raster;
    };
    struct Wanted {
        std::string name;
        Key key;
        size_t first = 0, pieces = 0;
    };
    std::vector<Wanted> pictures;
    std::vector<Piece> pieces;
    for (const PictureRequest& r : wanted) {
        Key key = key_for(r.name, r.px_w, r.px_h);
        Wanted p{r.name, key, pieces.size(), 1};
        if (large(key)) {
            p.key = exact_key(key, r.px_w, r.px_h);
            const int ew = std::get<1>(p.key), eh = std::get<2>(p.key);
            const int64_t pixels = int64_t(ew) * eh;
            const int bands = int(std::clamp<int64_t>((pixels + kBandPixels - 1) / kBandPixels, 1, std::min(eh, 16)));
            p.pieces = size_t(bands);
            for (int i = 0; i < bands; ++i) {
                int y0 = eh * i / bands, y1 = eh * (i + 1) / bands;
                pieces.push_back({pictures.size(), y0, y1 - y0, {}});
            }
        } else {
            pieces.push_back({pictures.size(), 0, 0, {}});
        }
        pictures.push_back(p);
    }
    // A new scene brings dozens of pictures at once; rasterizing them on
    // every core shortens the wait for its first frame.
    unsigned cores = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    size_t workers = std::min<size_t>(cores, pieces.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < pieces.size();) {
            Piece& piece = pieces[i];
            const Wanted& p = pictures[piece.picture];
            const auto& [path, w, h] = p.key;
            piece.raster = p.pieces > 1 ? rasterize_band(p.name, path, w, h, piece.y0, piece.band_h, format_)
                                        : rasterize(p.name, path, w, h, format_);
        }
    };
    std::vector<std::thread> pool;
    for (size_t i = 1; i < workers; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    for (const Wanted& p : pictures) {
        Raster raster;
        if (p.pieces > 1) {
            std::vector<Raster> bands;
            for (size_t i = 0; i < p.pieces; ++i) bands.push_back(std::move(pieces[p.first + i].raster));
            PixelLook look;
            raster.why = bands_fit(bands, look);
            if (raster.why.empty()) {
                ++rasterized_;
                ++rasterized_in_frame_;
                std::vector<SDL_Surface*> surfaces;
                for (Raster& b : bands) surfaces.push_back(b.surface);
                // Copied bands are freed (and cleared) by texture_from_bands; a swatch leaves them here.
                keep(p.key, look.one_colour ? swatch(look.colour) : texture_from_bands(renderer_, surfaces), look);
                for (SDL_Surface* b : surfaces) SDL_FreeSurface(b);
                continue;
            }
            for (Raster& b : bands) SDL_FreeSurface(b.surface);
        } else {
            raster = std::move(pieces[p.first].raster);
        }
        SDL_Surface* s = finish(p.name, p.key, raster);
        store(p.key, s, raster.look);  // a broken picture's checker stands where it was wanted
        if (s) ++rasterized_in_frame_;
    }
}

void TextureCache::prefetch(const std::vector<PictureRequest>& wanted) {
    std::vector<PictureRequest> now;
    std::set<Key> seen;
    for (const PictureRequest& r : wanted) {
        if (r.name.empty()) continue;
        Key key = key_for(r.name, r.px_w, r.px_h);
        finish_uploading(std::get<0>(key));
        if (textures_.count(key) || broken_.count(std::get<0>(key)) || !seen.insert(key).second) continue;
        const Key sharp = sharp_key(key, r.px_w, r.px_h);
        if (sharp != key && textures_.count(sharp)) continue;  // a large picture made at its exact size
        if (Entry* stand = stand_in(key)) {
            if (!stand->picture.one_colour) queue_when_still(r.name, sharp, *stand);
        } else {
            now.push_back(r);
        }
    }
    if (now.empty()) return;
    // A scene's first frame: what the worker has finished is copied now,
    // whatever it costs, as that is far less than making it again.
    bool took = false;
    while (std::optional<RasterJob> job = worker_.take_finished()) {
        Key key{job->path, job->w, job->h};
        queued_.erase(key);
        if (upload_.surface && upload_.key == key) drop_upload();
        SDL_Surface* s = textures_.count(key) || broken_.count(job->path) ? nullptr : finish(job->name, key, job->result);
        if (s)
            store(key, s, job->result.look), took = true;
        else
            SDL_FreeSurface(job->result.surface);
    }
    if (took)
        std::erase_if(now, [&](const PictureRequest& r) {
            Key key = key_for(r.name, r.px_w, r.px_h);
            return textures_.count(key) || textures_.count(sharp_key(key, r.px_w, r.px_h));
        });
    if (now.empty()) return;
    // Made here, on every core: the worker and its helpers need not.
    std::vector<Key> here;
    for (const PictureRequest& r : now) {
        Key key = key_for(r.name, r.px_w, r.px_h);
        for (const Key& k : {key, sharp_key(key, r.px_w, r.px_h)})
            if (queued_.erase(k)) here.push_back(k);
    }
    if (!here.empty()) worker_.drop_waiting(here);
    rasterize_now(now);
}

void TextureCache::prepare(const std::vector<PictureRequest>& wanted) {
    // A new scene's list, with what its first frame drew: what the scenes
    // before it wanted may go.
    wanted_.clear();
    for (const auto& [key, e] : textures_)
        if (e.last_drawn == frame_) wanted_.insert(std::get<0>(key));
    for (const PictureRequest& r : wanted) {
        if (r.name.empty()) continue;
        Key key = key_for(r.name, r.px_w, r.px_h);
        wanted_.insert(std::get<0>(key));
        if (textures_.count(key) || broken_.count(std::get<0>(key)) || stand_in(key)) continue;
        queue(r.name, ahead_key(r), true);
    }
    coming_.clear();
    // From the next frame on, a share a frame: the first one of a scene
    // has enough to do, and freeing a scene's pictures takes milliseconds.
    letting_go_ = true;
}

// A large picture shown now (out of view, or coming in) is made at its
// exact size: a smaller one stretched while it slides in costs a frame
// milliseconds. One waiting to be switched on (a panel, a dialog) only
// needs something to stand in until it is drawn: half its size, a quarter
// of the memory.
TextureCache::Key TextureCache::ahead_key(const PictureRequest& r) const {
    Key key = key_for(r.name, r.px_w, r.px_h);
    if (!large(key)) return key;
    auto [path, w, h] = key;
    return r.on ? exact_key(key, r.px_w, r.px_h) : Key{path, raster_bucket(w * 0.5f), raster_bucket(h * 0.5f)};
}

void TextureCache::make_ahead(const std::vector<PictureRequest>& wanted) {
    for (const PictureRequest& r : wanted) {
        if (r.name.empty() || broken_.count(assets_->sprite_path(r.name))) continue;
        // Its own size even where the scene on screen has another: the
        // first frame would draw that one scaled, blurred or blocky.
        Key key = ahead_key(r);
        coming_.insert(key);
        if (!textures_.count(key)) queue(r.name, key, true);
    }
}

void TextureCache::hurry(const std::vector<PictureRequest>& scene) {
    std::vector<Key> wanted;
    for (const PictureRequest& r : scene)
        if (!r.name.empty()) wanted.push_back(ahead_key(r));
    for (const Key& key : worker_.hurry(wanted)) queued_.erase(key);
}

bool TextureCache::let_go_of_earlier_scenes(size_t budget) {
    if (upload_.surface && !wanted_.count(std::get<0>(upload_.key))) drop_upload();
    size_t freed = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (freed >= budget) return false;
        // What was named ahead since (the scene or screen expected next) stays.
        if (!it->second.picture.placeholder && !wanted_.count(std::get<0>(it->first)) && !coming_.count(it->first)) {
            freed += size_t(std::max(it->second.picture.w, 0)) * size_t(std::max(it->second.picture.h, 0)) * 4 + 1;
            SDL_DestroyTexture(it->second.picture.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = surfaces_.begin(); it != surfaces_.end();) {
        if (!wanted_.count(std::get<0>(it->first))) {
            SDL_FreeSurface(it->second);
            it = surfaces_.erase(it);
            freed = 1;
        } else {
            ++it;
        }
    }
    // The small blocks freed across the arenas of the threads that made
    // them go back to the system too, not only the large ones.
    if (freed || trim_after_letting_go_) worker_.trim_memory();
    trim_after_letting_go_ = false;
    return true;
}

void TextureCache::begin_frame() {
    ++frame_;
    if (letting_go_) {
        trim_after_letting_go_ = true;
        letting_go_ = !let_go_of_earlier_scenes(kLetGoBytesPerFrame);
    }
    take_rushed();
    size_t uploaded = go_on_uploading(kUploadBytesPerFrame);
    while (uploaded < kUploadBytesPerFrame && !upload_.surface) {
        std::optional<RasterJob> job = worker_.take_finished();
        if (!job) break;
        Key key{job->path, job->w, job->h};
        if (textures_.count(key) || broken_.count(job->path)) {
            queued_.erase(key);
            SDL_FreeSurface(job->result.surface);
            continue;
        }
        SDL_Surface* s = finish(job->name, key, job->result);
        if (!s) {
            queued_.erase(key);
            if (!stand_in(key)) store(key, nullptr, {});  // else the sizes it has go on standing in
            continue;
        }
        upload_ = Upload{job->name, key, s, nullptr, 0, job->result.look};
        uploaded += go_on_uploading(kUploadBytesPerFrame - uploaded);
    }
    if (frame_ % 60 == 0) let_go_of_old_sizes();
}

size_t TextureCache::go_on_uploading(size_t budget) {
    Upload& u = upload_;
    if (!u.surface) return 0;
    if (textures_.count(u.key)) {  // made meanwhile by another way
        drop_upload();
        return 0;
    }
    SDL_Surface* s = u.surface;
    const size_t row_bytes = std::max<size_t>(size_t(s->pitch), 1), bytes = row_bytes * size_t(s->h);
    auto in_one_go = [&] {
        const Upload whole = std::exchange(u, Upload{});
        store(whole.key, whole.surface, whole.look);  // frees the surface
        queued_.erase(whole.key);
        return bytes;
    };
    if (!u.texture && (bytes <= budget || u.look.one_colour)) return in_one_go();  // small
    if (!u.texture) u.texture = SDL_CreateTexture(renderer_, s->format->format, texture_access(renderer_), s->w, s->h);
    if (!u.texture) return in_one_go();  // not in that format: converted and copied whole after all
    const int rows = int(std::clamp<size_t>(budget / row_bytes, 1, size_t(s->h - u.rows_done)));
    SDL_Rect area{0, u.rows_done, s->w, rows};
    SDL_UpdateTexture(u.texture, &area, static_cast<Uint8*>(s->pixels) + size_t(u.rows_done) * row_bytes, s->pitch);
    u.rows_done += rows;
    if (u.rows_done == s->h) {
        ready_to_draw(u.texture);
        keep(u.key, SurfaceTexture{u.texture, s->w, s->h}, u.look);
        u.texture = nullptr;
        drop_upload();
    }
    return size_t(rows) * row_bytes;
}

void TextureCache::finish_uploading(const std::string& path) {
    if (!upload_.surface || std::get<0>(upload_.key) != path) return;
    // Another size of it stands in meanwhile; only a picture with none
    // would otherwise be rasterized again on this frame.
    auto it = textures_.lower_bound({path, 0, 0});
    if (it == textures_.end() || std::get<0>(it->first) != path) go_on_uploading(SIZE_MAX);
}

void TextureCache::drop_upload() {
    if (upload_.texture) SDL_DestroyTexture(upload_.texture);
    SDL_FreeSurface(upload_.surface);
    queued_.erase(upload_.key);
    upload_ = Upload{};
}

void TextureCache::let_go_of_old_sizes() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto next = std::next(it);
        const std::string& path = std::get<0>(it->first);
        bool alone = (it == textures_.begin() || std::get<0>(std::prev(it)->first) != path) &&
                     (next == textures_.end() || std::get<0>(next->first) != path);
        Entry& e = it->second;
        // A picture's last size stays while its scene may still show it;
        // one that only an earlier scene drew goes too, so memory follows
        // the scene on screen, not every scene played.
        bool keep_last = (alone && wanted_.count(path)) || coming_.count(it->first);
        const uint64_t keep = large(it->first) ? kKeepLargeFrames : kKeepFrames;
        if (!keep_last && !e.picture.placeholder && e.last_drawn + keep < frame_) {
            SDL_DestroyTexture(e.picture.texture);
            textures_.erase(it);
        }
        it = next;
    }
}

SDL_Texture* TextureCache::placeholder() {
    if (placeholder_) return placeholder_;
    // 4 x 4 squares of 8 px: loud enough that nobody mistakes it for art.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            Uint32 c = magenta ? SDL_MapRGBA(s->format, 255, 0, 255, 255) : SDL_MapRGBA(s->format, 255, 255, 255, 255);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
        }
    placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    keep_sharp(placeholder_);
    SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
    return placeholder_;
}

Picture TextureCache::get(const std::string& name, float px_w, float px_h) {
    Key key = key_for(name, px_w, px_h);
    finish_uploading(std::get<0>(key));
    // A large picture that keeps its size gets that exact size too: copied
    // pixel for pixel it draws several times faster than scaled.
    const Key sharp = sharp_key(key, px_w, px_h);
    if (large(key)) {
        auto found = textures_.find(sharp);
        if (found != textures_.end()) {
            found->second.last_drawn = frame_;
            return found->second.picture;
        }
    }
    auto it = textures_.find(key);
    Entry* e = it != textures_.end() ? &it->second : nullptr;
    Entry* stand = e ? nullptr : stand_in(key);
    // One colour is the same at every size: whatever size of it there is serves, and no other is made.
    if (Entry* same = e ? e : stand; same && same->picture.one_colour) {
        same->last_drawn = frame_;
        return same->picture;
    }
    if (large(key)) {
        Steady& st = steady_[std::get<0>(key)];
        if (st.w != std::get<1>(sharp) || st.h != std::get<2>(sharp)) st = {std::get<1>(sharp), std::get<2>(sharp), 0};
        if (++st.frames == kSteadyFrames) queue(name, sharp);
    }
    if (!e && broken_.count(std::get<0>(key))) e = &store(key, nullptr, {});
    if (!e && (e = stand)) queue_when_still(name, sharp, *e);
    if (!e) {
        rasterize_now({PictureRequest{name, px_w, px_h}});
        it = textures_.find(key);
        e = it != textures_.end() ? &it->second : stand_in(key);
    }
    e->last_drawn = frame_;
    if (e->picture.placeholder) ++placeholders_;
    return e->picture;
}

SDL_Surface* TextureCache::pixels(const std::string& name, float px_w, float px_h) {
    Key key = key_for(name, px_w, px_h);
    auto it = surfaces_.find(key);
    if (it != surfaces_.end()) return it->second;
    if (broken_.count(std::get<0>(key))) return nullptr;
    SDL_Surface* s = finish(name, key, rasterize(name, std::get<0>(key), std::get<1>(key), std::get<2>(key)));
    if (!s) return nullptr;  // not stored: `broken_` answers next time
    surfaces_.emplace(key, s);
    return s;
}

}  // namespace eng
