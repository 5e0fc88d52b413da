/*
 * Renders a frame of the engine into an ordinary memory surface through SDL's software renderer,
 * and reads pixels back from that surface or from a picture file. A canvas owns the surface, the
 * SDL renderer on it and the scene renderer, which appears only with the first draw. Drawing comes
 * before saving or reading pixels, since both look at whatever the surface holds at that moment.
 * The one-call screenshot function keeps a canvas between calls, and the engine's shot hook leads
 * to it.
 */
#include "platform/backend/sdl/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace eng {

namespace {
// Outside the surface this gives 0, the same value as a fully transparent black pixel.
uint32_t rgba_at(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    Uint32 raw = 0;
    SDL_memcpy(&raw, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
               s->format->BytesPerPixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(raw, s->format, &r, &g, &b, &a);
    // Red 0x12, green 0x34, blue 0x56 and alpha 0xFF pack to 0x123456FF.
    return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a;
}
}  // namespace

struct OffscreenCanvas::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    DrawStats none;
    ~Impl() {
        renderer.reset();  // textures go before their renderer
        if (sdl) SDL_DestroyRenderer(sdl);
        // Freed last, because the software renderer draws into this surface.
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenCanvas::OffscreenCanvas(int width, int height)
    : impl_(std::make_unique<Impl>()), width_(width), height_(height) {
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface) impl_->sdl = SDL_CreateSoftwareRenderer(impl_->surface);
    // One check covers both failures: without a surface the renderer is never attempted and stays
    // null.
    if (!impl_->sdl) {
        log::error(std::string("off-screen drawing is not available: ") + SDL_GetError());
    }
}

OffscreenCanvas::~OffscreenCanvas() = default;

bool OffscreenCanvas::ok() const { return impl_->sdl != nullptr; }

uint64_t OffscreenCanvas::draw(Engine& engine) {
    if (!ok()) return 0;
    // Waits for the first draw because the renderer needs the engine's assets.
    if (!impl_->renderer) {
        impl_->renderer = std::make_unique<Renderer>(impl_->sdl, engine.assets());
        impl_->renderer->set_target_surface(impl_->surface);
    }
    uint64_t shows = impl_->renderer->prepare(engine, width_, height_);
    impl_->renderer->draw();
    // SDL may queue draw commands; flushing makes the surface's pixels current before they are
    // read or saved.
    SDL_RenderFlush(impl_->sdl);
    return shows;
}

bool OffscreenCanvas::save_png(const std::string& path) const {
    if (!ok()) return false;
    if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) {
        log::error("could not write \"" + path + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

uint32_t OffscreenCanvas::pixel(int x, int y) const { return ok() ? rgba_at(impl_->surface, x, y) : 0; }

const DrawStats& OffscreenCanvas::stats() const { return impl_->renderer ? impl_->renderer->stats() : impl_->none; }

bool render_scene_to_png(Engine& engine, const std::string& path, int width, int height) {
    // One canvas for the process: shots taken one after another (the play
    // driver's) reuse what was rasterized.
    // It is never freed: it lives as long as the process may take shots.
    static OffscreenCanvas* canvas = nullptr;
    if (!canvas || canvas->width() != width || canvas->height() != height) {
        delete canvas;
        canvas = new OffscreenCanvas(width, height);
    }
    canvas->draw(engine);
    return canvas->save_png(path);
}

void install_shot_hook(Engine& engine) {
    engine.platform().shot_hook = [](Engine& e, const std::string& path) { return render_scene_to_png(e, path); };
}

std::optional<uint32_t> png_pixel(const std::string& path, int x, int y) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return std::nullopt;
    std::optional<uint32_t> out;
    // Checked here too, so a point outside the picture gives nullopt and not rgba_at's 0.
    if (x >= 0 && y >= 0 && x < s->w && y < s->h) out = rgba_at(s, x, y);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace eng
