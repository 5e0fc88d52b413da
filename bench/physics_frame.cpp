// Physics cost: the physics phase of every scene of the game standing still
// (after its opening moves have played out), and whole frames while 100 small
// bodies fall onto a floor and pile up, as the chocolate factory's sweets do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// The scene as the child sees it when they do nothing: loaded, awake, and
// left alone for a few seconds. Then the physics phase alone, frame by frame.
void BM_PhysicsStillScene(benchmark::State& state, std::string scene) {
    test::EngineFixture f;
    f.engine.scenes().set_loader(eng::make_scene_loader(std::string(COCOA_SOURCE_DIR) + "/scenes"));
    if (!f.engine.scenes().load_now(scene)) return state.SkipWithError("the scene did not load");
    f.advance(8);
    eng::Scene& s = f.scene();
    const float dt = 1.0f / 60;
    for (auto _ : state) s.physics().step(s, dt);
}

// Whole frames of the same scene, physics and all: pulses, spinning logos.
void BM_StillSceneFrame(benchmark::State& state, std::string scene) {
    test::EngineFixture f;
    f.engine.scenes().set_loader(eng::make_scene_loader(std::string(COCOA_SOURCE_DIR) + "/scenes"));
    if (!f.engine.scenes().load_now(scene)) return state.SkipWithError("the scene did not load");
    f.advance(8);
    for (auto _ : state) f.frame();
}

// 100 boxes of 0.25 units in a loose block above a floor: they fall, land on
// each other and settle. Each iteration is the first three seconds of that,
// reported per frame; the 99th percentile of the frames is a counter.
void BM_HundredBodiesPile(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) {
        test::EngineFixture f;
        auto& floor = f.make("Floor");
        floor.set_local_position({0, -3, 0});
        floor.add<eng::BoxCollider>().size = {12, 0.5f, 0.2f};
        for (int i = 0; i < 100; ++i) {
            auto& o = f.make("Sweet" + std::to_string(i));
            o.set_local_position({-1.5f + (i % 10) * 0.33f + (i / 10 % 2) * 0.1f, (i / 10) * 0.4f, 0});
            o.add<eng::BoxCollider>().size = {0.25f, 0.25f, 0.2f};
            o.add<eng::Rigidbody2D>();
        }
        f.frame();
        double total = 0;
        for (int i = 0; i < 180; ++i) {
            auto t0 = Clock::now();
            f.frame();
            double s = std::chrono::duration<double>(Clock::now() - t0).count();
            total += s;
            frames.push_back(s);
        }
        state.SetIterationTime(total / 180);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["p99_frame_us"] = frames[frames.size() * 99 / 100] * 1e6;
}
BENCHMARK(BM_HundredBodiesPile)->UseManualTime()->Iterations(30)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    test::register_all_types();
    for (const std::string& name : eng::list_scene_files(std::string(COCOA_SOURCE_DIR) + "/scenes")) {
        benchmark::RegisterBenchmark(("BM_PhysicsStillScene/" + name).c_str(), BM_PhysicsStillScene, name)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_StillSceneFrame/" + name).c_str(), BM_StillSceneFrame, name)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
