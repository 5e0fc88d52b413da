// The game in a browser tab: the browser calls each frame (its animation
// frame); nothing here waits or sleeps, and there are no threads. The page
// (tools/web/) does what only it can: asks for full screen and landscape on
// the first touch, starts the sound on it, keeps the preferences' folder in
// IndexedDB, and makes the browser's back the game's back key.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/backend/sdl/events.h"
#include "platform/backend/sdl/offscreen.h"
#include "platform/backend/sdl/raster_worker.h"
#include "platform/backend/sdl/renderer.h"
#include "platform/backend/sdl/renderer_choice.h"
#include "platform/backend/sdl/sdl_app.h"
#include "platform/backend/web/detail/store_page.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace eng {

namespace {

// A frame of the browser lasts 16.7 ms at 60 Hz; pictures waiting to be
// sharpened are made in what is left of it.
constexpr double kFrameBudgetMs = 12;

struct Tab {
    explicit Tab(Engine& e) : engine(e) {}
    Engine& engine;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    FingerIds fingers;
    WindowOptions options;
    double last_ms = 0;
    uint64_t shown = 0;
    bool must_draw = true, first = true;
    size_t urls_seen = 0;
};

Tab* g_tab = nullptr;  // the page's one game, also for the page's calls

// How long the last frames took to make and draw, in ms, for measuring
// the page (the frames themselves are paced by the browser).
float g_frame_ms[600];
uint32_t g_frames = 0;

void open_addresses(Tab& t) {
    auto& urls = t.engine.platform().opened_urls;
    for (; t.urls_seen < urls.size(); ++t.urls_seen) {
        std::string url = web_address_for(urls[t.urls_seen]);
        if (url.empty()) {
            log::warning("not opening \"" + urls[t.urls_seen] + "\": only web and store addresses are opened");
            continue;
        }
        // A new tab: the game stays where it was in this one.
        EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    }
}

// The title's exit dialog: a page cannot close its tab, and play never
// leaves the page, so the game starts again from its title, out of full
// screen, as a phone shows the app again after it was closed.
void start_again(Tab& t) {
    PlatformServices& p = t.engine.platform();
    p.quit_requested = false;
    log::info("the page stays open; the game starts again from its title");
    EM_ASM({ if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(() => {}); });
    t.engine.load_now(t.engine.scenes().build_list().front());
    t.must_draw = true;
}

void set_away(Tab& t, bool away) {
    if (t.engine.platform().in_background == away) return;
    t.engine.set_background(away);
    // The time away is not game time.
    if (!away) t.last_ms = emscripten_get_now();
}

// A hidden tab gets no animation frames, so the game would never see the
// window event: the page's visibility goes to the game at once.
EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    set_away(*static_cast<Tab*>(data), e->hidden);
    return EM_FALSE;
}

void frame(void* data) {
    Tab& t = *static_cast<Tab*>(data);
    const double began = emscripten_get_now();
    WindowActions a;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(t.window, &ww, &wh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate_event(e, ww, wh, t.fingers, t.engine.input(), a);
    if (a.toggle_mute) t.engine.audio().set_muted(!t.engine.audio().muted());
    t.must_draw = t.must_draw || a.redraw;
    if (a.textures_lost) t.renderer = std::make_unique<Renderer>(t.sdl, t.engine.assets());
    if (t.engine.platform().in_background) return;

    double dt = (began - t.last_ms) / 1000;
    t.last_ms = began;
    t.engine.frame(std::min(dt, 0.1), dt);
    open_addresses(t);
    if (t.engine.platform().quit_requested) start_again(t);

    int w = 0, h = 0;
    SDL_GetRendererOutputSize(t.sdl, &w, &h);
    uint64_t digest = t.renderer->prepare(t.engine, w, h);
    if (t.must_draw || digest != t.shown) {
        t.renderer->draw();
        SDL_RenderPresent(t.sdl);
        t.shown = digest;
        t.must_draw = false;
        if (t.first && t.options.on_first_frame) t.options.on_first_frame();
        if (t.first) EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
        t.first = false;
    }
    const double drawn = emscripten_get_now();
    g_frame_ms[g_frames++ % std::size(g_frame_ms)] = float(drawn - began);
    rasterize_between_frames(kFrameBudgetMs - (drawn - began));
}

}  // namespace

int run_window(Engine& engine, const WindowOptions& opt) {
    std::string why;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !open_display(why)) {
        log::error("no display to open a window on: " + why);
        return kExitNoDisplay;
    }
    // The page sizes the canvas (the whole screen); the window takes its size.
    double css_w = opt.width, css_h = opt.height;
    emscripten_get_element_css_size("#canvas", &css_w, &css_h);
    auto* t = new Tab(engine);  // lives as long as the page
    t->options = opt;
    t->window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                 std::max(1, int(css_w)), std::max(1, int(css_h)),
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (t->window) t->sdl = create_window_renderer(t->window);
    if (!t->sdl) {
        log::error(std::string("no window can be opened: ") + SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(t->sdl, &info);
    log::info(std::string("drawing with ") + info.name + " in the browser");
    open_window_audio(engine);
    if (!engine.platform().shot_hook) install_shot_hook(engine);
    t->renderer = std::make_unique<Renderer>(t->sdl, engine.assets());
    t->last_ms = emscripten_get_now();
    g_tab = t;
    emscripten_set_visibilitychange_callback(t, EM_FALSE, on_visibility);
    // The browser's animation frames from here on; this call does not return.
    emscripten_set_main_loop_arg(frame, t, 0, 1);
    return 0;
}

}  // namespace eng

// The page's calls into the game.
extern "C" {

// The browser's back (the page keeps a history entry for it).
EMSCRIPTEN_KEEPALIVE void cocoa_road_back() {
    if (eng::g_tab) eng::g_tab->engine.input().push({eng::InputEvent::Type::Back, eng::Vec2(0), 0});
}

// The times of the last frames (up to 600, oldest first) into `out`; their count.
EMSCRIPTEN_KEEPALIVE uint32_t cocoa_road_frame_times(float* out) {
    const uint32_t n = std::min<uint32_t>(eng::g_frames, std::size(eng::g_frame_ms));
    for (uint32_t i = 0; i < n; ++i) out[i] = eng::g_frame_ms[(eng::g_frames - n + i) % std::size(eng::g_frame_ms)];
    return n;
}

// The scene on the screen, for tests that drive the page ("" before one is).
EMSCRIPTEN_KEEPALIVE const char* cocoa_road_scene() {
    static std::string name;
    const eng::Scene* scene = eng::g_tab ? eng::g_tab->engine.scenes().current() : nullptr;
    name = scene ? scene->name() : "";
    return name.c_str();
}

}  // extern "C"
