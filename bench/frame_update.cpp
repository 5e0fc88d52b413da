// One frame of a busy scene: 500 objects (some nested), 200 running tweens
// and 50 routines waiting on timers. Reports the update cost per frame. And
// the object pass alone: N still pictures and 50 components that update every
// frame; the frame should cost the same whatever N is.
#include <benchmark/benchmark.h>

#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "tests/support/fixture.h"

namespace {

// Both benchmarks use this component: `update` does next to nothing, so the cost measured is that
// of reaching it.
struct Ticker : eng::Component {
    int ticks = 0;
    static void describe(eng::Describer<Ticker>&) {}
    void update() override { ++ticks; }
    // Never returns: after each wait it loops into another, so a started routine stays pending
    // however many frames are run.
    eng::Routine waits() {
        for (;;) {
            co_await eng::wait(1000.0);
            ++ticks;
        }
    }
};

// The benchmark library may call a benchmark function several times, and both call this, so the
// static flag keeps the type from being added twice.
void register_ticker() {
    static bool registered = false;
    if (!registered) eng::Registry::instance().add<Ticker>("Ticker"), registered = true;
}

void BM_BusySceneFrame(benchmark::State& state) {
    register_ticker();
    test::EngineFixture f;
    std::vector<eng::SceneObject*> objects;
    for (int i = 0; i < 500; ++i) {
        // Every fifth object is a root and the next four are its children: 7 % 5 is 2, so object 7
        // hangs under objects[5], already in the vector.
        eng::SceneObject* parent = i % 5 ? objects[i - i % 5] : nullptr;
        auto& o = f.make("Object" + std::to_string(i), parent);
        o.set_local_position({float(i % 20) * 0.4f, float(i / 20) * 0.3f, 0});
        o.add<eng::SpriteRenderer>();
        objects.push_back(&o);
    }
    for (int i = 0; i < 200; ++i) {
        // The huge time keeps the moves from finishing while frames are measured. Targets are the
        // even indices 0 to 398, one tween each.
        eng::tween::move(*objects[i * 2], {{"x", 100.0}, {"time", 1e6}, {"islocal", i % 2 == 0}, {"easetype", "linear"}});
    }
    for (int i = 0; i < 50; ++i) {
        auto& t = objects[i]->add<Ticker>();
        t.start_routine(t.waits());
    }
    // An untimed frame first, so one-off start work stays out of the figures.
    f.frame();
    for (auto _ : state) f.frame();
    state.counters["objects"] = double(f.scene().object_count());
    state.counters["tweens"] = double(f.scene().tweens().count());
    state.counters["routines"] = double(f.scene().routines().count());
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMicrosecond);

void BM_StillPicturesFrame(benchmark::State& state) {
    register_ticker();
    const int n = int(state.range(0));
    test::EngineFixture f;
    eng::SceneObject* group = nullptr;
    for (int i = 0; i < n; ++i) {
        // Runs at i = 0, so `group` is set before its first use.
        if (i % 10 == 0) group = &f.make("Group" + std::to_string(i / 10));
        auto& o = f.make("Picture" + std::to_string(i), group);
        o.add<eng::SpriteRenderer>();
        // Spreads 50 tickers evenly: for n = 1000 the step is 20, giving 0, 20, ... 980. An n
        // below 50 would divide by zero, and one not a multiple of 50 can give more than 50.
        if (i % (n / 50) == 0) o.add<Ticker>();
    }
    f.frame();
    for (auto _ : state) f.frame();
    state.counters["objects"] = double(f.scene().object_count());
}
BENCHMARK(BM_StillPicturesFrame)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
