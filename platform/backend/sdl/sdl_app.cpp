#include "platform/backend/sdl/sdl_app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/backend/sdl/detail/mixer_audio.h"
#include "platform/backend/sdl/detail/opening_audio.h"
#include "platform/backend/sdl/detail/quiet_stderr.h"
#include "platform/backend/sdl/events.h"
#include "platform/backend/sdl/offscreen.h"
#include "platform/backend/sdl/renderer.h"
#include "platform/backend/sdl/renderer_choice.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace eng {

namespace {
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool may_open(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("market://", 0) == 0;
}

// Everything the loop keeps between frames besides the engine.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    bool fullscreen = false;
    // Starts at -1, which is neither SDL constant, so the first call to follow_platform always
    // applies the cursor state.
    int cursor = -1;  // SDL_ENABLE / SDL_DISABLE as last applied
    // An index into opened_urls, which is expected to grow only at its end; each address is
    // handled once, even when it is refused or fails to open.
    size_t urls_seen = 0;
    FingerIds fingers;

    // Applies only differences from the state last applied, so it is cheap to call twice per turn:
    // before the frame for changes made by keys, and after it for those the game made.
    void follow_platform(PlatformServices& p) {
        if (p.fullscreen != fullscreen) {
            fullscreen = p.fullscreen;
            SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        int want = p.cursor_visible ? SDL_ENABLE : SDL_DISABLE;
        if (want != cursor) SDL_ShowCursor(cursor = want);
        for (; urls_seen < p.opened_urls.size(); ++urls_seen) {
            const std::string& url = p.opened_urls[urls_seen];
            if (!may_open(url))
                log::warning("not opening \"" + url + "\": only web and store addresses are opened");
            else if (SDL_OpenURL(url.c_str()) != 0)
                log::warning("could not open \"" + url + "\": " + SDL_GetError());
        }
    }

    bool away() const { return SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN); }
};

// SDL_VIDEODRIVER names this driver (it may list several, by commas).
bool asked_for(const std::string& driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string list = asked ? asked : "";
    for (size_t at = 0; at <= list.size();) {
        size_t comma = std::min(list.find(',', at), list.size());
        if (SDL_strcasecmp(list.substr(at, comma - at).c_str(), driver.c_str()) == 0) return true;
        at = comma + 1;
    }
    return false;
}

void set_background(Engine& engine, bool away) {
    if (engine.platform().in_background == away) return;
    engine.set_background(away);
}
}  // namespace

// Pictures come and go in blocks of a few hundred kilobytes to a few
// megabytes, made on worker threads and freed on this one. glibc would
// raise its threshold for giving such blocks their own pages after the
// first few are freed, and then keep the memory of every scene played; a
// fixed threshold hands each block back to the system when it goes.
void return_picture_memory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

bool open_display(std::string& why) {
    return_picture_memory();
    // Before the window exists, so phones lay it out sideways from the start.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    {
        QuietStderr quiet;  // the display libraries' own complaints
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            why = SDL_GetError();
            return false;
        }
    }
    // SDL falls back to drivers that draw into memory; a window there would
    // run unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
    if (invisible && !asked_for(driver)) {
        why = std::string("only SDL's \"") + driver + "\" video driver would run, which shows nothing";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}

namespace {
bool audio_tried(Engine& engine) {
    AudioDevice* now = &engine.audio();
    return dynamic_cast<MixerAudio*>(now) || dynamic_cast<NoDeviceAudio*>(now) || dynamic_cast<OpeningAudio*>(now);
}
}  // namespace

void open_window_audio(Engine& engine) {
    if (!audio_tried(engine)) engine.set_audio(open_audio(engine.assets()));
}

void start_window_audio(Engine& engine) {
#ifdef __EMSCRIPTEN__
    open_window_audio(engine);
#else
    if (!audio_tried(engine)) engine.set_audio(std::make_unique<OpeningAudio>(engine.assets()));
#endif
}

#ifndef __EMSCRIPTEN__  // in a browser: platform/backend/web/browser_window.cpp
int run_window(Engine& engine, const WindowOptions& opt) {
    std::string why;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !open_display(why)) {
        log::error("no display to open a window on: " + why);
        return kExitNoDisplay;
    }
    PlatformServices& p = engine.platform();
    p.fullscreen = p.fullscreen || opt.fullscreen;
    Window win;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (p.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    win.fullscreen = p.fullscreen;
    win.window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width,
                                  opt.height, flags);
    if (win.window) win.sdl = create_window_renderer(win.window);
    if (!win.sdl) {
        log::error(std::string("no window can be opened: ") + SDL_GetError());
        if (win.window) SDL_DestroyWindow(win.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    SDL_SetWindowMinimumSize(win.window, 240, 160);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(win.sdl, &info);
    log::info(std::string("drawing with ") + info.name + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", paced by the display" : ""));

    start_window_audio(engine);
    if (!p.shot_hook) install_shot_hook(engine);

    int code = 0;
    {
        auto renderer = std::make_unique<Renderer>(win.sdl, engine.assets());
        const double target = 1.0 / std::clamp(opt.fps, 1, 1000);
        const Clock::time_point began = Clock::now();
        Clock::time_point last = began;
        uint64_t shown = 0;
        bool must_draw = true, first = true, shot_taken = false;

        while (!p.quit_requested) {
            Clock::time_point frame_start = Clock::now();
            WindowActions a;
            SDL_Event e;
            int ww = 1, wh = 1;
            SDL_GetWindowSize(win.window, &ww, &wh);
            // Away, nothing moves: wait for the app to come back instead of spinning.
            if (p.in_background && SDL_WaitEventTimeout(&e, 250))
                translate_event(e, ww, wh, win.fingers, engine.input(), a);
            while (SDL_PollEvent(&e)) translate_event(e, ww, wh, win.fingers, engine.input(), a);
            if (a.quit) break;
            if (a.toggle_fullscreen) p.fullscreen = !p.fullscreen;
            if (a.toggle_mute) engine.audio().set_muted(!engine.audio().muted());
            if (a.background) set_background(engine, true);
            if (a.foreground && p.in_background && !win.away()) {
                set_background(engine, false);
                last = Clock::now();  // the time away is not game time
            }
            must_draw = must_draw || a.redraw;
            if (a.textures_lost) renderer = std::make_unique<Renderer>(win.sdl, engine.assets());
            if (opt.quit_after > 0 && seconds(Clock::now() - began) >= opt.quit_after) break;
            if (p.in_background) continue;

            win.follow_platform(p);
            Clock::time_point now = Clock::now();
            double real_dt = seconds(now - last);
            last = now;
            engine.frame(std::min(real_dt, 0.1), real_dt);
            win.follow_platform(p);
            if (p.quit_requested) break;

            int w = 0, h = 0;
            SDL_GetRendererOutputSize(win.sdl, &w, &h);
            uint64_t digest = renderer->prepare(engine, w, h);
            // A still scene is not drawn again: the window keeps its pixels.
            if (must_draw || digest != shown) {
                renderer->draw();
                SDL_RenderPresent(win.sdl);
                shown = digest;
                must_draw = false;
                if (first && opt.on_first_frame) opt.on_first_frame();
                first = false;
            }
            if (!opt.shot_path.empty() && !shot_taken && engine.time() >= opt.shot_after) {
                shot_taken = true;
                if (!render_scene_to_png(engine, opt.shot_path)) code = 1;
                if (opt.quit_after_shot) break;
            }
            // Vsync already waited when it works; where it does not (or
            // nothing was presented) sleep out the rest of the frame.
            double spent = seconds(Clock::now() - frame_start);
            if (spent < target - 0.001)
                std::this_thread::sleep_for(std::chrono::duration<double>(target - spent));
        }
    }
    // The mixer goes with the window; anything still asking about sounds
    // (scene teardown) gets the stand-in.
    engine.set_audio(std::make_unique<HeadlessAudio>());
    SDL_DestroyRenderer(win.sdl);
    SDL_DestroyWindow(win.window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return code;
}
#endif

struct ScriptWindow::Impl {
    Impl(Engine& e, double from) : engine(e), pace_from(from) {}
    Engine& engine;
    double pace_from;
    Window win;
    std::unique_ptr<Renderer> renderer;
    bool pacing = false;
    Clock::time_point paced_at;  // real time when pacing began
    double paced_game = 0;       // and the frames' time then
    ScriptWindow::Times times;
};

ScriptWindow::ScriptWindow(Engine& engine, const WindowOptions& opt, double pace_from)
    : impl_(std::make_unique<Impl>(engine, pace_from)) {
    Window& w = impl_->win;
    w.window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.width,
                                opt.height, SDL_WINDOW_ALLOW_HIGHDPI);
    if (w.window) w.sdl = create_window_renderer(w.window);
    if (!w.sdl) {
        log::error(std::string("no window can be opened: ") + SDL_GetError());
        return;
    }
    open_window_audio(engine);
    impl_->renderer = std::make_unique<Renderer>(w.sdl, engine.assets());
}

ScriptWindow::~ScriptWindow() {
    impl_->renderer.reset();
    // The mixer goes with the window, which closes its device (and, with
    // SDL's disk driver, its recording).
    impl_->engine.set_audio(std::make_unique<HeadlessAudio>());
    if (impl_->win.sdl) SDL_DestroyRenderer(impl_->win.sdl);
    if (impl_->win.window) SDL_DestroyWindow(impl_->win.window);
}

bool ScriptWindow::ok() const { return impl_->renderer != nullptr; }

const ScriptWindow::Times& ScriptWindow::last_times() const { return impl_->times; }

void ScriptWindow::frame(double dt) {
    Impl& m = *impl_;
    m.times = Times{};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    Clock::time_point t0 = Clock::now();
    m.engine.frame(dt, dt);
    Clock::time_point t1 = Clock::now();
    m.times.update = seconds(t1 - t0);
    if (!ok() || m.engine.time() < m.pace_from) return;
    if (!m.pacing) {
        m.pacing = true;
        m.paced_at = Clock::now();
        m.paced_game = m.engine.real_time();
    }
    // The frames' time and real time run side by side from here on (the
    // frames' own, which goes on while an advert holds the game's time); a
    // frame that comes late is not drawn, so the game never falls behind its sound.
    auto due = m.paced_at + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(m.engine.real_time() - m.paced_game));
    if (Clock::now() > due) return;
    m.win.follow_platform(m.engine.platform());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.win.sdl, &w, &h);
    m.renderer->prepare(m.engine, w, h);
    m.renderer->draw();
    SDL_RenderFlush(m.win.sdl);  // SDL draws what was queued here, not in the present
    Clock::time_point t2 = Clock::now();
    SDL_RenderPresent(m.win.sdl);
    Clock::time_point t3 = Clock::now();
    m.times.draw = seconds(t2 - t1);
    m.times.present = seconds(t3 - t2);
    m.times.drawn = true;
    const DrawStats& d = m.renderer->stats();
    m.times.items = d.items;
    m.times.masked = d.masked;
    m.times.ui = d.ui;
    m.times.rasterized = d.rasterized;
    m.times.rasterized_in_frame = d.rasterized_in_frame;
    m.times.texts_made = d.texts_made;
    std::this_thread::sleep_until(due);
}

}  // namespace eng
