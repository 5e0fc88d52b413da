// The whole game as the headless play runs it: scripts/game.play from the
// title through every level to the final scene and home, in this process at
// the fixed step. Reports how many times faster than real time it plays
// (game seconds over wall seconds, the scene loads included).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "frame/skeleton/scene_chain.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/log.h"
#include "platform/driver/driver.h"
#include "platform/driver/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"
#include "tests/support/level_script.h"

namespace {

void BM_WholeGameHeadless(benchmark::State& state) {
    test::register_all_types();
    eng::log::set_echo(false);
    const eng::Script script = test::project_script("game");
    if (script.commands.empty() || !script.errors.empty()) return state.SkipWithError("cannot read game.play");
    double game_seconds = 0, wall_seconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        eng::EngineConfig c;
        c.assets_dir = std::string(COCOA_BUILD_DATA_DIR) + "/assets";
        c.scenes_dir = std::string(COCOA_BUILD_DATA_DIR) + "/scenes";
        eng::Engine engine(c);
        engine.scenes().set_build_list(scene_chain::build_list());
        engine.scenes().set_loader(eng::make_scene_loader(c.scenes_dir));
        eng::HeadlessRunner runner(engine);
        eng::PlayDriver driver(engine, runner);
        eng::ScriptOutcome out = eng::run_script(driver, script, "game.play");
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!out.ok) return state.SkipWithError(out.message.c_str());
        state.SetIterationTime(wall);
        game_seconds += out.game_seconds;
        wall_seconds += wall;
    }
    state.counters["x_real_time"] = game_seconds / wall_seconds;
    state.counters["game_s"] = game_seconds / double(state.iterations());
}
BENCHMARK(BM_WholeGameHeadless)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
