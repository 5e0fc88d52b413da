// The busiest scene: the chocolate factory with all four blowers on and
// their sweets falling, bouncing and piling under the physics, and the
// frost being rubbed away under a growing crowd of mask stamps. Reports
// the update cost of one frame and the drawing cost of one frame on the
// software renderer (the slowest a phone can fall back to).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "frame/skeleton/scene_chain.h"
#include "levels/factory/chocolate/factory2_obj.h"
#include "levels/factory/chocolate/sweet_blower.h"
#include "platform/backend/headless/headless.h"
#include "platform/backend/sdl/offscreen.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/register.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"

namespace {

// The level as a child meets it, loaded from its scene file.
struct Factory {
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::HeadlessRunner> runner;

    Factory() {
        test::register_all_types();
        eng::log::set_echo(false);
        eng::EngineConfig c;
        c.assets_dir = std::string(COCOA_BUILD_DATA_DIR) + "/assets";
        c.scenes_dir = std::string(COCOA_BUILD_DATA_DIR) + "/scenes";
        engine = std::make_unique<eng::Engine>(c);
        engine->scenes().set_build_list(scene_chain::build_list());
        engine->scenes().set_loader(eng::make_scene_loader(c.scenes_dir));
        engine->scenes().load_now(scene_chain::kChocolateFactory);
        runner = std::make_unique<eng::HeadlessRunner>(*engine);
        runner->advance(0.5);
    }
    eng::Scene& scene() { return engine->scenes().scene(); }
    eng::SceneObject& find(const std::string& name) { return scene().find(name); }

    // At the blowers with every pipe blowing; the colour machine is left
    // where it starts, so the sweets keep coming and the hall stays busy.
    void blowers_on() {
        find("Camera").set_local_position({19.7f, 0, -10});
        for (eng::SceneObject* pipe : find("Pipes_Colliders").children()) pipe->set_active(true);
        runner->advance(4);  // sweets falling, piling and being swept away
    }
    int sweets() {
        int n = 0;
        for (eng::SceneObject* o : scene().all_objects())
            if (o->tag == "Bunties" && o->active_in_hierarchy() && o->try_get<eng::Rigidbody2D>()) ++n;
        return n;
    }

    // The frost opaque on the closed glass, rubbed by `stamps` frames so far.
    void frost_with(int stamps) {
        find("FreezeTexture").set_active(true);
        find("FreezeTexture").get<eng::SpriteRenderer>().color = {1, 1, 1, 1};
        find("FreezerLid").set_local_position({11.2f, -1.48f, 0});
        for (int i = 0; i < stamps; ++i) stamp(i);
    }
    // One stamp along a zig-zag stroke over the glass.
    void stamp(int i) {
        float t = float(i % 60) / 60.0f;
        eng::SceneObject& s = scene().copy(find("DepthMask"));
        s.set_position({-1.2f + 2.4f * t, -1.48f + ((i / 60) % 2 ? 0.4f : -0.4f) * (t - 0.5f), 0});
        s.set_parent(&find("Generated"));
    }
};

void BM_ChocolateSweetsUpdate(benchmark::State& state) {
    Factory f;
    f.blowers_on();
    for (auto _ : state) f.runner->frame();
    state.counters["sweets"] = f.sweets();
    state.counters["objects"] = double(f.scene().object_count());
}
BENCHMARK(BM_ChocolateSweetsUpdate)->Unit(benchmark::kMicrosecond);

// The same hall, 1,200 frames timed one by one after it has filled, for
// the mean, the 99th percentile and what a sweet adds: with the pipes as
// the level sets them (sweets 0), or with about `sweets` about (each pipe
// keeps a quarter of them, and they lie about long enough for that many).
void BM_ChocolateSweetsFrames(benchmark::State& state) {
    Factory f;
    const int wanted = int(state.range(0));
    for (eng::SceneObject* pipe : f.find("Pipes_Colliders").children())
        if (auto* b = pipe->try_get<SweetBlower>(); b && wanted > 0) {
            b->most = std::max(1, wanted / 4);
            b->lifetime = std::max(b->lifetime, float(wanted) / 4 * b->interval + 1);
        }
    f.blowers_on();
    f.runner->advance(float(wanted) / 20);
    std::vector<double> frames;
    double sweets = 0;
    for (auto _ : state) {
        double total = 0;
        for (int i = 0; i < 1200; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            f.runner->frame();
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            total += s;
            frames.push_back(s);
            if (i % 100 == 0) sweets += f.sweets();
        }
        state.SetIterationTime(total / 1200);
    }
    std::sort(frames.begin(), frames.end());
    sweets /= double(state.iterations()) * 12;
    double mean = 0;
    for (double s : frames) mean += s;
    mean /= double(frames.size());
    state.counters["sweets"] = sweets;
    state.counters["mean_us"] = mean * 1e6;
    state.counters["p99_us"] = frames[frames.size() * 99 / 100] * 1e6;
}
BENCHMARK(BM_ChocolateSweetsFrames)
    ->ArgName("sweets")
    ->Arg(0)
    ->Arg(8)
    ->Arg(40)
    ->Arg(75)
    ->Arg(150)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

void BM_ChocolateSweetsDraw(benchmark::State& state) {
    Factory f;
    f.blowers_on();
    eng::OffscreenCanvas canvas(960, 640);
    if (!canvas.ok()) return state.SkipWithError("no software renderer");
    canvas.draw(*f.engine);  // rasterizing the pictures is a one-off
    for (auto _ : state) {
        state.PauseTiming();
        f.runner->frame();  // every frame the sweets are somewhere else
        state.ResumeTiming();
        canvas.draw(*f.engine);
    }
    state.counters["sweets"] = f.sweets();
    state.counters["items"] = canvas.stats().items;
}
BENCHMARK(BM_ChocolateSweetsDraw)->Unit(benchmark::kMillisecond);

// Rubbing: a new stamp every frame, so the frost is composed again each
// frame under all the stamps so far (arg: how many there are already).
void BM_ChocolateFrostRubDraw(benchmark::State& state) {
    Factory f;
    f.frost_with(int(state.range(0)));
    eng::OffscreenCanvas canvas(960, 640);
    if (!canvas.ok()) return state.SkipWithError("no software renderer");
    canvas.draw(*f.engine);
    int next = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        f.stamp(next++);
        state.ResumeTiming();
        canvas.draw(*f.engine);
    }
    state.counters["masked"] = canvas.stats().masked;
}
BENCHMARK(BM_ChocolateFrostRubDraw)->ArgName("stamps")->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
