// The whole game in a real window at the real clock's pace: scripts/game.play
// played as `cocoa-road --window --script` plays it, every step drawn and
// presented. Reports the frames after each scene's first that took over
// 4 ms (update, drawing and presenting), the slowest of them, the 99th
// percentile, the share of the slow frames' time spent presenting, and
// each scene's first frame.
// Needs a display:
//   SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" build/bench/bench-window_frames
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "frame/skeleton/scene_chain.h"
#include "platform/backend/headless/headless.h"
#include "platform/backend/sdl/sdl_app.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/driver/driver.h"
#include "platform/driver/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"
#include "tests/support/level_script.h"

namespace {

// COCOA_BENCH_SCRIPT=heating.play plays another of scripts/ (one level alone).
std::string script_name() {
    const char* name = std::getenv("COCOA_BENCH_SCRIPT");
    return name ? name : "game.play";
}

eng::Script game_script() {
    std::string name = script_name();
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".play") == 0) name.resize(name.size() - 5);
    return test::project_script(name);
}

constexpr double kSlow = 0.004;

void BM_WholeGameInAWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return state.SkipWithError("needs a display (xvfb-run -a)");
    test::register_all_types();
    eng::log::set_echo(false);
    const eng::Script script = game_script();
    if (script.commands.empty() || !script.errors.empty()) return state.SkipWithError(("cannot read " + script_name()).c_str());
    std::string why;
    if (!eng::open_display(why)) return state.SkipWithError(why.c_str());

    std::vector<double> later;               // every drawn frame after its scene's first
    std::map<std::string, double> slowest;   // per scene, of those
    std::map<std::string, int> over;         // per scene, frames over kSlow
    std::map<std::string, double> firsts;    // per scene, its first drawn frame (its load's step included)
    double slow_total = 0, slow_presenting = 0;
    // COCOA_BENCH_SLOW_FRAMES=1 lists each slow frame on stderr, to find where its time went.
    const bool list_slow = std::getenv("COCOA_BENCH_SLOW_FRAMES") != nullptr;
    for (auto _ : state) {
        eng::EngineConfig c;
        c.assets_dir = std::string(COCOA_BUILD_DATA_DIR) + "/assets";
        c.scenes_dir = std::string(COCOA_BUILD_DATA_DIR) + "/scenes";
        eng::Engine engine(c);
        engine.scenes().set_build_list(scene_chain::build_list());
        engine.scenes().set_loader(eng::make_scene_loader(c.scenes_dir));
        eng::HeadlessRunner runner(engine);
        eng::PlayDriver driver(engine, runner);
        eng::WindowOptions w;
        eng::ScriptWindow window(engine, w, 0);
        if (!window.ok()) return state.SkipWithError("no window");
        const eng::Scene* seen = nullptr;
        std::string name;
        bool first = true;
        int rasterized = 0, waited = 0;  // the renderer's counts after the last drawn frame
        runner.stepper = [&](double step) {
            window.frame(step);
            const eng::Scene* now = engine.scenes().current();
            if (now != seen || (now && now->name() != name)) {
                seen = now;
                name = now ? now->name() : "";
                first = true;
            }
            const eng::ScriptWindow::Times& t = window.last_times();
            if (!t.drawn) return;
            const int rasterized_before = rasterized, waited_before = waited;
            rasterized = t.rasterized;
            waited = t.rasterized_in_frame;
            const double all = t.update + t.draw + t.present;
            if (first) {
                first = false;
                firsts[name] = std::max(firsts[name], all);
                if (list_slow)
                    std::fprintf(stderr, "%s's first frame at %.2f s: update %.2f, draw %.2f, present %.2f ms\n",
                                 name.c_str(), engine.time(), t.update * 1e3, t.draw * 1e3, t.present * 1e3);
                return;
            }
            later.push_back(all);
            slowest[name] = std::max(slowest[name], all);
            if (all > kSlow) {
                if (list_slow)
                    std::fprintf(stderr,
                                 "%s at %.2f s: update %.2f, draw %.2f, present %.2f ms; items %d (masked %d), ui %d, "
                                 "rasterized %+d (waited %+d), texts made %d\n",
                                 name.c_str(), engine.time(), t.update * 1e3, t.draw * 1e3, t.present * 1e3, t.items,
                                 t.masked, t.ui, t.rasterized - rasterized_before,
                                 t.rasterized_in_frame - waited_before, t.texts_made);
                ++over[name];
                slow_total += all;
                slow_presenting += t.present;
            }
        };
        eng::ScriptOutcome out = eng::run_script(driver, script, script_name());
        if (!out.ok) return state.SkipWithError(out.message.c_str());
        state.SetIterationTime(out.game_seconds);
    }
    std::sort(later.begin(), later.end());
    const double runs = double(state.iterations());
    int slow = 0;
    for (auto& [scene, n] : over) slow += n;
    state.counters["frames"] = double(later.size()) / runs;
    state.counters["over_4ms"] = slow / runs;
    if (!later.empty()) {
        state.counters["p99_ms"] = later[size_t(double(later.size() - 1) * 0.99)] * 1e3;
        state.counters["slowest_ms"] = later.back() * 1e3;
    }
    state.counters["presenting_share_of_slow"] = slow_total > 0 ? slow_presenting / slow_total : 0;
    for (auto& [scene, t] : slowest) state.counters["slowest_ms_" + scene] = t * 1e3;
    for (auto& [scene, n] : over) state.counters["over_4ms_" + scene] = n / runs;
    for (auto& [scene, t] : firsts) state.counters["first_ms_" + scene] = t * 1e3;
}
BENCHMARK(BM_WholeGameInAWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
