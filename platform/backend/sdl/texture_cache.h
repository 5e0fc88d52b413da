#pragma once
// Pictures as textures, rasterized once per size step and kept for the
// life of the renderer, so scene loads find them ready. A missing or broken
// picture draws as a magenta and white checker and is logged once.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class AssetLibrary;

struct PictureRequest {
    std::string name;
    float px_w = 0, px_h = 0;
};

// A picture as read and rasterized: the pixels, or why there are none.
struct Raster {
    SDL_Surface* surface = nullptr;
    std::string why;
};

struct Picture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool placeholder = false;
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, AssetLibrary& assets);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture for drawing at about px_w x px_h pixels. Never null.
    Picture get(const std::string& name, float px_w, float px_h);
    // Rasterizes, side by side, every one of these not rasterized yet.
    void prefetch(const std::vector<PictureRequest>& wanted);
    // The same picture as CPU pixels (RGBA32), for masking; nullptr when
    // the picture cannot be read.
    SDL_Surface* pixels(const std::string& name, float px_w, float px_h);

    void set_assets(AssetLibrary& assets) { assets_ = &assets; }
    int rasterized() const { return rasterized_; }
    int placeholders_drawn() const { return placeholders_; }

private:
    using Key = std::tuple<std::string, int, int>;  // path, bucket w, bucket h (0, 0 for PNG)
    Key key_for(const std::string& name, float px_w, float px_h) const;
    SDL_Surface* load(const std::string& name, const Key& key);
    // Counts a rasterized picture, or marks it broken and logs it once.
    SDL_Surface* finish(const std::string& name, const Key& key, const Raster& r);
    Picture& store(const Key& key, SDL_Surface* s);
    SDL_Texture* placeholder();

    SDL_Renderer* renderer_;
    AssetLibrary* assets_;
    std::map<Key, Picture> textures_;
    std::map<Key, SDL_Surface*> surfaces_;  // only for masked pictures
    std::map<std::string, bool> broken_;    // by path: failed once, never retried
    SDL_Texture* placeholder_ = nullptr;
    int rasterized_ = 0;
    int placeholders_ = 0;
};

}  // namespace eng
