#pragma once
// Pictures as textures, rasterized once per size step. A frame never waits
// for a new size of a picture it already has at another size: that one is
// drawn scaled while a worker thread makes the new one, which takes its
// place a frame or two later. Only a picture seen for the first time (a
// scene's first frame) is rasterized on the spot, on every core, a large
// one at its exact size in bands. Sizes not drawn for a while are let go,
// all but one per picture of the scene on screen. A missing or broken
// picture draws as a magenta and white checker and is logged once.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/backend/sdl/raster_worker.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class AssetLibrary;
struct SurfaceTexture;

struct PictureRequest {
    std::string name;
    float px_w = 0, px_h = 0;
    bool on = true;  // ahead of need: shown now somewhere, or only once switched on
};

struct Picture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool placeholder = false;
    bool opaque = false;  // drawn without blending when its tint is opaque too
    // Every pixel alike: drawn upright as a filled rectangle of `colour`
    // (RGBA32 bytes), its texture only a small swatch for turned quads.
    bool one_colour = false;
    uint32_t colour = 0;
    std::shared_ptr<const OpaqueRows> rows;  // where it hides what lies under it, when not opaque
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, AssetLibrary& assets);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Before each frame's drawing: textures for what the worker finished
    // (a few a frame, so no frame pays for many), and sizes not drawn for
    // a while let go.
    void begin_frame();
    // The picture for drawing at about px_w x px_h pixels. Never null.
    Picture get(const std::string& name, float px_w, float px_h);
    // Pictures this frame draws: the ones seen for the first time are
    // rasterized now, side by side; new sizes of the others go to the worker.
    void prefetch(const std::vector<PictureRequest>& wanted);
    // Pictures the scene may draw later (objects not shown yet): to the worker.
    void prepare(const std::vector<PictureRequest>& wanted);
    // Pictures of the scene expected next: to the worker, each at the size
    // that scene's first frame asks for, and kept until a scene's list
    // (prepare) says whether they are wanted.
    void make_ahead(const std::vector<PictureRequest>& wanted);
    // The scene expected next, whose pictures these are, is about to show:
    // what the worker has not made of it yet is made at once, on several
    // cores, and what it had waiting for other scenes is dropped.
    void hurry(const std::vector<PictureRequest>& scene);
    // The same picture as CPU pixels (RGBA32), for masking; nullptr when
    // the picture cannot be read.
    SDL_Surface* pixels(const std::string& name, float px_w, float px_h);

    void set_assets(AssetLibrary& assets) { assets_ = &assets; }
    int rasterized() const { return rasterized_; }
    // Of those, rasterized while a frame waited.
    int rasterized_in_frame() const { return rasterized_in_frame_; }
    int placeholders_drawn() const { return placeholders_; }

private:
    using Key = std::tuple<std::string, int, int>;  // path, bucket w, bucket h (0, 0 for PNG)
    struct Entry {
        Picture picture;
        uint64_t last_drawn = 0;  // frame
    };
    Key key_for(const std::string& name, float px_w, float px_h) const;
    // Whether the size step `key` is of a large picture, which is made and
    // kept at exactly the size it is drawn at.
    static bool large(const Key& key);
    // The picture of size step `key` at exactly px_w x px_h (a bitmap at its
    // own size).
    static Key exact_key(const Key& key, float px_w, float px_h);
    // Counts a rasterized picture, or marks it broken and logs it once.
    SDL_Surface* finish(const std::string& name, const Key& key, const Raster& r);
    Entry& store(const Key& key, SDL_Surface* s, const PixelLook& look);
    // The texture made, kept under `key` (the placeholder when it is null).
    Entry& keep(const Key& key, SurfaceTexture texture, const PixelLook& look);
    // A one-colour picture's texture: a few pixels of its colour, whatever its size.
    SurfaceTexture swatch(uint32_t colour);
    // The size of the same picture that best stands in for `key`: the
    // smallest at least as large, else the largest. Null when there is none.
    Entry* stand_in(const Key& key);
    // Rasterizes now, side by side; a large picture at its exact size, in bands.
    void rasterize_now(const std::vector<PictureRequest>& wanted);
    // The size to make for a picture of size step `key` drawn at px_w x
    // px_h: a large one at exactly that size, where it ends once it holds still.
    static Key sharp_key(const Key& key, float px_w, float px_h);
    void queue(const std::string& name, const Key& key, bool urgent = false);
    void queue_when_still(const std::string& name, const Key& key, const Entry& stand);
    // A picture on screen drawn from a copy under half its size is plainly
    // blurry: it is made on a thread of its own at the ordinary priority,
    // not left to the worker, which runs only in time nothing else wants
    // (a busy device may have none for seconds). False when one is being
    // made that way already, or threads cannot be started.
    bool rush(const std::string& name, const Key& key);
    // The rushed picture, once made, as a texture.
    void take_rushed();
    void drop_rush();
    // The size a picture wanted ahead is made at: a large one shown now at
    // its exact size, one waiting to be switched on at half of it.
    Key ahead_key(const PictureRequest& r) const;
    // Some size of this picture is with the worker.
    bool making(const std::string& path) const;
    void let_go_of_old_sizes();
    // Every picture only an earlier scene wanted (a new scene's first frame
    // has been drawn), so the window's memory is one scene's: up to
    // `budget` bytes of them, true once all have gone.
    bool let_go_of_earlier_scenes(size_t budget);
    SDL_Texture* placeholder();
    // A picture larger than a frame's share of copying is copied into its
    // texture a share a frame, and kept once whole. Returns the bytes copied.
    size_t go_on_uploading(size_t budget);
    // A picture of `path` is to be drawn: what is being copied of it is
    // finished at once if it has no other size to stand in.
    void finish_uploading(const std::string& path);
    void drop_upload();

    SDL_Renderer* renderer_;
    AssetLibrary* assets_;
    std::map<Key, Entry> textures_;
    std::set<Key> queued_;                  // sizes the worker is making
    std::map<Key, SDL_Surface*> surfaces_;  // only for masked pictures
    std::map<std::string, bool> broken_;    // by path: failed once, never retried
    struct Steady {
        int w = 0, h = 0, frames = 0;
    };
    std::map<std::string, Steady> steady_;  // by path: the exact size it was last drawn at, for how long
    std::set<std::string> wanted_;          // paths the scene on screen may show later
    std::set<Key> coming_;                  // sizes made for the scene expected next
    bool letting_go_ = false;               // of what only earlier scenes wanted, a share a frame
    bool trim_after_letting_go_ = false;    // some went on an earlier frame
    struct Settle {
        int w = 0, h = 0, frames = 0;
        uint64_t frame = 0;  // the last frame counted
    };
    std::map<std::string, Settle> settle_;  // by path: the size step it is drawn at, for how long
    uint32_t format_ = 0;  // the renderer's own, which pictures are rasterized in
    struct Upload {
        std::string name;
        Key key;
        SDL_Surface* surface = nullptr;  // null: nothing being copied
        SDL_Texture* texture = nullptr;
        int rows_done = 0;
        PixelLook look;
    };
    Upload upload_;
    struct Rush {
        std::string name;
        Key key;
        Raster result;
        std::atomic<bool> done{false};
        std::thread thread;
    };
    std::unique_ptr<Rush> rush_;  // null: none being made
    RasterWorker worker_;
    SDL_Texture* placeholder_ = nullptr;
    uint64_t frame_ = 0;
    int rasterized_ = 0;
    int rasterized_in_frame_ = 0;
    int placeholders_ = 0;
};

}  // namespace eng
