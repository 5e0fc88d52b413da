// The command line: the game in a window, or without one at a fixed step to
// run a play script, take a picture or check every scene file.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/data_folder.h"
#include "app/game_types.h"
#include "app/monkey_aims.h"
#include "frame/skeleton/scene_chain.h"
#include "platform/ads/ad_sdk.h"
#include "platform/ads/parental_gate.h"
#include "platform/backend/headless/headless.h"
#include "platform/backend/sdl/offscreen.h"
#include "platform/backend/sdl/sdl_app.h"
#include "platform/backend/sdl/sdl_files.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/os_random.h"
#include "platform/core/printable.h"
#include "platform/driver/driver.h"
#include "platform/driver/monkey.h"
#include "platform/driver/script_file.h"
#include "platform/driver/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/register.h"
#include "platform/scene_io/scene_loader.h"

namespace fs = std::filesystem;

namespace {

const std::chrono::steady_clock::time_point g_started = std::chrono::steady_clock::now();

struct Options {
    bool headless = false;
    std::string script;
    std::string scene;  // "" starts at build position 0
    uint64_t seed = 12345;  // headless runs repeat; a window's play draws one (main)
    int fps = 60;
    std::string prefs;  // "" picks the default; "none" keeps them in memory
    std::string log_file;
    std::string shot;
    double shot_after = 0.5;
    bool check_scenes = false;
    bool quiet = false;
    std::string smoke;  // window smoke test: click, picture, quit
    std::string data;   // "" looks for the data folder (app/data_folder.h)
    long monkey = 0;    // random events to play, headless
    std::string monkey_trace;
    std::string ads_fill = "always";
    bool window = false;    // the script plays in a real window
    double pace_from = 0;   // game seconds from which that window keeps to the real clock
};

// A headless run gets fresh preferences each time, so scripts never see
// what an earlier run stored; the directory goes when the run ends.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "cocoa-road-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

std::string window_prefs_dir() {
    char* dir = SDL_GetPrefPath("CocoaRoad", "cocoa-road");
    if (!dir) {
        eng::log::error(std::string("no folder for preferences (") + SDL_GetError() + "); they stay in memory");
        return "";
    }
    std::string s = dir;
    SDL_free(dir);
    return s;
}

// The play script, parsed before anything loads so a typo costs no time.
std::optional<eng::Script> read_script(const std::string& path) {
    std::string why;
    std::optional<eng::Script> s = eng::read_script_file(path, why);
    if (!s) {
        std::cerr << eng::printable("cannot read the play script " + why) << '\n';
        return std::nullopt;
    }
    if (s->errors.empty()) return s;
    std::cerr << eng::format_script_errors(*s, path) << '\n';
    return std::nullopt;
}

// Seeded random play over every scene; the summary on stdout, or the seed
// and event of the first fault on stderr.
int run_monkey(eng::PlayDriver& driver, const Options& opt) {
    std::ofstream trace;
    if (!opt.monkey_trace.empty()) {
        trace.open(opt.monkey_trace);
        if (!trace) {
            std::cerr << "cocoa-road: cannot write the monkey's trace to " << opt.monkey_trace << '\n';
            return 1;
        }
    }
    eng::MonkeyOptions m;
    m.events = opt.monkey;
    m.seed = opt.seed;
    m.start = opt.scene;
    m.aims = guided_aims;
    m.trace = trace.is_open() ? &trace : nullptr;
    m.notes = &std::cout;
    eng::MonkeyOutcome out = eng::run_monkey(driver, m);
    std::cout << out.summary << std::endl;
    if (!out.ok) std::cerr << out.fault << '\n';
    return out.ok ? 0 : 1;
}

int run_headless(eng::Engine& engine, const Options& opt) {
    std::optional<eng::Script> script;
    if (!opt.script.empty() && !(script = read_script(opt.script))) return 1;

    eng::HeadlessRunner runner(engine, 1.0 / opt.fps);
    eng::PlayDriver driver(engine, runner);
    eng::install_shot_hook(engine);
    if (opt.monkey > 0) return run_monkey(driver, opt);
    // Played in a window: seen, and heard on the sound device, from the first scene on.
    std::optional<eng::ScriptWindow> window;
    if (opt.window) {
        std::string why;
        if (!eng::open_display(why)) {
            std::cerr << "cocoa-road: no display to open a window on (" << why << ")\n";
            return eng::kExitNoDisplay;
        }
        eng::WindowOptions w;
        w.title = "Cocoa Road";
        window.emplace(engine, w, opt.pace_from);
        if (!window->ok()) return 1;
        runner.stepper = [&](double step) { window->frame(step); };
    }
    // A script that begins with `scene` says where it starts; loading the
    // title first would only be thrown away.
    bool script_picks_scene = script && !script->commands.empty() &&
                              script->commands.front().op == eng::Command::Op::Scene && opt.scene.empty();
    if (!script_picks_scene) {
        try {
            driver.load_scene(opt.scene.empty() ? "0" : opt.scene);
        } catch (const eng::DriverError& e) {
            std::cerr << "cocoa-road: " << e.what() << '\n';
            return 1;
        }
    }
    if (script) {
        eng::ScriptOutcome out = eng::run_script(driver, *script, opt.script);
        (out.ok ? std::cout : std::cerr) << out.message << '\n';
        if (!out.ok) return 1;
    }
    if (!opt.shot.empty()) {
        driver.wait(opt.shot_after);
        if (!eng::render_scene_to_png(engine, opt.shot)) return 1;
        std::cout << "drew " << opt.shot << " after " << driver.game_time() << " s of game time\n";
    }
    return 0;
}

// A click in the middle of the window, through SDL's own event queue, so
// the smoke test goes through the same path as a real mouse.
void push_click_in_middle() {
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        SDL_Window* window = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GL_GetCurrentWindow();
        int w = 960, h = 640;
        if (window) SDL_GetWindowSize(window, &w, &h);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = w / 2;
            e.motion.y = h / 2;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = w / 2;
            e.button.y = h / 2;
        }
        SDL_PushEvent(&e);
    }
}

int run_windowed(eng::Engine& engine, const Options& opt) {
    // Before anything else: without a display the rest would run unseen.
    std::string why;
    if (!eng::open_display(why)) {
        std::cerr << "cocoa-road: no display to open a window on (" << why
                  << "); without one, use --headless --script FILE or --shot FILE.png\n";
        return eng::kExitNoDisplay;
    }
    // The sound device opens beside the first frame instead of before it
    // (it can take a tenth of a second); what the first scene starts meanwhile
    // is handed over to it.
    eng::start_window_audio(engine);
    try {
        eng::load_scene_now(engine, opt.scene.empty() ? "0" : opt.scene);
    } catch (const eng::DriverError& e) {
        std::cerr << "cocoa-road: " << e.what() << '\n';
        return 1;
    }
    eng::log::info("seed " + std::to_string(opt.seed));  // --seed N plays the same game again
    eng::WindowOptions w;
    w.fps = opt.fps;
    w.title = "Cocoa Road";
    const bool smoke = !opt.smoke.empty();
    // When the game was first seen, from the start of main(): the launch time.
    w.on_first_frame = [smoke] {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_started);
        eng::log::info("first frame on screen " + std::to_string(ms.count()) + " ms after start");
        if (smoke) push_click_in_middle();
    };
    if (smoke) {
        w.shot_path = opt.smoke;
        w.shot_after = 1.0;
        w.quit_after_shot = true;
        w.quit_after = 20;  // never hang a test run
    }
    return eng::run_window(engine, w);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    CLI::App app{"Cocoa Road: follow cocoa from the farm to a packed chocolate."};
    app.add_flag("--headless", opt.headless, "No window: a fixed step, for play scripts and pictures");
    app.add_option("--script", opt.script, "Run this play script (implies --headless); exit 1 when it fails")
        ->check(CLI::ExistingFile);
    app.add_option("--scene", opt.scene, "Start in this scene, by name or build position (default 0)");
    app.add_option("--seed", opt.seed,
                   "Seed of the game's random numbers (default: 12345 headless, a new one logged at each window "
                   "launch); given, the parental gate's numbers follow it too");
    app.add_option("--fps", opt.fps, "Frames per second (also the headless step 1/N)")->check(CLI::Range(1, 1000));
    app.add_option("--prefs", opt.prefs,
                   "Preferences directory, or \"none\" (default: the platform's place in a window, a fresh "
                   "temporary one headless)");
    app.add_option("--log", opt.log_file, "Also append the log to this file");
    app.add_option("--shot", opt.shot, "Draw off-screen into this PNG after --shot-after seconds, then exit");
    app.add_option("--shot-after", opt.shot_after, "Seconds of game time before the --shot picture")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--check-scenes", opt.check_scenes, "Validate every scene of the build list and exit");
    app.add_flag("--quiet", opt.quiet, "Do not echo the log to stderr");
    app.add_option("--data", opt.data,
                   "The folder holding the game's scenes/ and assets/ (default: data/ beside the program, "
                   "else the installed one)");
    app.add_flag("--window", opt.window,
                 "With --script: play it in a real window, drawn and heard, at the pace of the real clock");
    app.add_option("--pace-from", opt.pace_from,
                   "With --window: run the script's first SECONDS of game time undrawn and as fast as it goes")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--smoke", opt.smoke,
                   "Window smoke test: click in the middle, save a picture of the window here after 1 s, quit");
    app.add_option("--ads-fill", opt.ads_fill,
                   "How the offline advertising stand-in fills loads: always, never or alternate (default always)")
        ->check(CLI::IsMember({"always", "never", "alternate"}));
    auto* monkey = app.add_option("--monkey", opt.monkey,
                                  "Headless random play: this many seeded events (--seed) over every scene; exit 1 "
                                  "on an unexpected error line, a crash or a hang, naming the event")
                       ->check(CLI::PositiveNumber);
    app.add_option("--monkey-trace", opt.monkey_trace, "Write the --monkey run as a play script that replays it")
        ->needs(monkey);
    monkey->excludes(app.get_option("--script"))->excludes(app.get_option("--shot"));
    CLI11_PARSE(app, argc, argv);
    eng::parse_ad_fill(opt.ads_fill, eng::AdSdk::defaults().fill);
    bool headless = opt.headless || !opt.script.empty() || !opt.shot.empty() || opt.monkey > 0;
    // Only a seed given here makes the parental gate's numbers repeat (so a
    // script can type them); otherwise every launch asks new ones. The
    // monkey is seeded play by its nature, so its runs and traces repeat
    // whole. A window's play is different each time too, and says its seed.
    const bool seed_given = app.get_option("--seed")->count() > 0;
    eng::ParentalGate::numbers_from_seed = seed_given || opt.monkey > 0;
    if (!headless && !seed_given) opt.seed = eng::os_random();

    if (opt.quiet) eng::log::set_echo(false);
    // A log or prefs path that cannot be used costs one line and nothing
    // else: the log stays on stderr, and Prefs says so itself and keeps the
    // preferences in memory.
    std::string log_error;
    if (!opt.log_file.empty() && !eng::log::set_file(opt.log_file, &log_error))
        std::cerr << "cocoa-road: cannot write the log to " << opt.log_file << " (" << log_error
                  << "); the log goes to stderr only\n";
    eng::register_engine_types();
    register_game_types();

    // Every data file is read through SDL, which also reaches an Android
    // app's packed assets.
    eng::use_sdl_files();
    std::string error;
    std::optional<std::string> root = find_data_folder(opt.data, scene_chain::build_list().front(), error);
    if (!root) {
        std::cerr << "cocoa-road: " << error << '\n';
        return 1;
    }
    const std::string scenes_dir = eng::join_path(*root, "scenes");
    if (opt.check_scenes) return eng::check_scenes(scenes_dir, scene_chain::build_list(), std::cout) == 0 ? 0 : 1;
    if (opt.window && opt.script.empty()) {
        std::cerr << "cocoa-road: --window plays a --script FILE in a window\n";
        return 1;
    }
    if (opt.headless && opt.script.empty() && opt.shot.empty() && opt.monkey == 0) {
        std::cerr << "cocoa-road: --headless needs --script FILE, --shot FILE.png or --monkey EVENTS\n";
        return 1;
    }

    std::optional<TempDir> temp_prefs;
    eng::EngineConfig config;
    config.assets_dir = eng::join_path(*root, "assets");
    config.scenes_dir = scenes_dir;
    config.seed = opt.seed;
    if (opt.prefs == "none") {
        config.prefs_dir = "";
    } else if (!opt.prefs.empty()) {
        config.prefs_dir = opt.prefs;
    } else if (headless) {
        temp_prefs.emplace();
        config.prefs_dir = temp_prefs->path.string();
    } else {
        config.prefs_dir = window_prefs_dir();
    }

    eng::Engine engine(config);
    engine.scenes().set_build_list(scene_chain::build_list());
    engine.scenes().set_loader(eng::make_scene_loader(scenes_dir));
    return headless ? run_headless(engine, opt) : run_windowed(engine, opt);
}
