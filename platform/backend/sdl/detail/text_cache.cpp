/*
 * Renders strings to textures of white glyphs and stores them by text and style, so a repeated
 * line is rendered once. On a miss, get() fetches the font for that size through font(), renders
 * the text and stores the outcome. The frame counter links get(), which stamps entries with it, to
 * end_frame(), which advances it and destroys textures whose stamp is too old. The cache owns the
 * textures it hands out, so callers should ask again each frame.
 */
#include "platform/backend/sdl/detail/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/assets/asset_limits.h"
#include "platform/backend/sdl/detail/surface_texture.h"
#include "platform/core/clamp_cast.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace eng {

namespace {
constexpr uint64_t kKeepFrames = 120;
constexpr int kMaxPixelSize = 512;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string font_path)
    : renderer_(renderer), font_path_(std::move(font_path)) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::error(std::string("text cannot be drawn: ") + TTF_GetError());
        font_failed_ = true;
    }
}

TextCache::~TextCache() {
    // These textures belong to the renderer, which must therefore still exist here.
    for (auto& [k, e] : texts_)
        if (e.image.texture) SDL_DestroyTexture(e.image.texture);
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int pixel_size) {
    // Checked before the lookup, so one failure also stops sizes that are already open.
    if (font_failed_) return nullptr;
    pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
    auto it = fonts_.find(pixel_size);
    if (it != fonts_.end()) return it->second;
    // One line, then text is simply absent: the game stays playable.
    if (font_bytes_.empty()) {
        std::string why;
        auto bytes = read_file(font_path_, &why, asset_limits::kFontBytes);
        if (!bytes || bytes->empty()) {
            log::error("font \"" + font_path_ + "\" could not be read (" + (bytes ? "empty file" : why) + ")");
            font_failed_ = true;
            return nullptr;
        }
        font_bytes_ = std::move(*bytes);
    }
    // Each size reads the same bytes, which live as long as the cache.
    SDL_RWops* rw = SDL_RWFromConstMem(font_bytes_.data(), int(font_bytes_.size()));
    // The 1 passes ownership of `rw` to the font, which closes it.
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixel_size) : nullptr;
    if (!f) {
        log::error("font \"" + font_path_ + "\" could not be opened: " + TTF_GetError());
        font_failed_ = true;
        return nullptr;
    }
    fonts_[pixel_size] = f;
    return f;
}

int TextCache::size_for_line_height(float line_px) {
    // Zero means not measured yet. A height of 120 at size 100 gives 1.2, so a 36 px line asks for
    // size 30.
    if (line_ratio_ == 0) {
        TTF_Font* f = font(100);
        line_ratio_ = f ? std::max(TTF_FontHeight(f), 1) / 100.0f : 1.0f;
    }
    return clamp_cast<int>(std::round(line_px / line_ratio_), 1, kMaxPixelSize);
}

TextImage TextCache::get(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    auto key = std::make_tuple(text, style);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextImage img;
        ++made_;
        if (TTF_Font* f = font(style.pixel_size)) {
            // Outline and alignment are state of a font shared by every text of this size, so each
            // render sets both.
            TTF_SetFontOutline(f, style.outline);
            TTF_SetFontWrappedAlign(f, style.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                       : style.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER);
            SDL_Color white{255, 255, 255, 255};
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, Uint32(std::max(style.wrap, 0)));
            TTF_SetFontOutline(f, 0);
            SurfaceTexture t = texture_from_surface(renderer_, s);
            img.texture = t.texture;
            img.w = t.w;
            img.h = t.h;
        }
        // A failed render is stored too, with a null texture, so it is not tried again every
        // frame.
        it = texts_.emplace(std::move(key), Entry{img, frame_}).first;
    }
    it->second.last_used = frame_;
    return it->second.image;
}

void TextCache::keep(const std::string& text, const TextStyle& style) {
    if (text.empty()) return;
    get(text, style);
    kept_.insert({text, style});
}

void TextCache::end_frame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // With a sweep every 60 frames, an unused text goes 121 to 180 frames after its last use.
        if (frame_ - it->second.last_used > kKeepFrames && !kept_.count(it->first)) {
            if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
