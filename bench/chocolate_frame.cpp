// The busiest scene: the chocolate factory with all four blowers on and
// their sweets falling, bouncing and piling under the physics, and the
// frost being rubbed away under a growing crowd of mask stamps. Reports
// the update cost of one frame and the drawing cost of one frame on the
// software renderer (the slowest a phone can fall back to).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game_types.h"
#include "frame/skeleton/scene_chain.h"
#include "levels/factory/chocolate/factory2_obj.h"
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
