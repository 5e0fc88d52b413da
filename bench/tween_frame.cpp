// One tween advance with 200 running tweens on 200 objects: the busiest a
// level gets (pulsing highlights, sliding captions, spinning wheels) and then
// some; and whole frames with 1,000 to 32,000 objects, each tweened, to show
// that a frame grows with the work in it and nothing else.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/render/sprite_renderer.h"

#include "platform/tween/tween.h"
#include "tests/support/fixture.h"

namespace {

void BM_TweenFrame200(benchmark::State& state) {
    test::EngineFixture f;
    eng::Scene& scene = f.scene();
    eng::SceneObject& holder = f.make("Holder");
    const char* eases[] = {"linear", "easeInOutSine", "easeOutElastic", "spring", "easeOutExpo"};
    for (int i = 0; i < 200; ++i) {
        // Children of a moved parent, so world moves pay for the parent's matrix.
        eng::SceneObject& o = f.make("Obj" + std::to_string(i), &holder);
        o.set_local_position({float(i % 20), float(i / 20), 0});
        const char* ease = eases[i % 5];
        // Ping-pong: never ends, so every iteration advances 200 tweens.
        switch (i % 3) {
            case 0:
                eng::tween::move(o, {{"x", i % 20 + 1.0}, {"time", 0.7}, {"islocal", i % 2 == 0},
                                     {"easetype", ease}, {"looptype", "pingPong"}});
                break;
            case 1:
                eng::tween::scale(o, {{"x", 1.1}, {"y", 1.1}, {"time", 0.4}, {"easetype", ease},
                                      {"looptype", "pingPong"}});
                break;
            default:
                eng::tween::rotate(o, {{"z", -1080}, {"speed", 45}, {"easetype", ease}, {"looptype", "loop"}});
                break;
        }
    }
    holder.set_local_position({-5, -3, 0});
    eng::TweenSystem& tweens = scene.tweens();
    if (tweens.count() != 200) state.SkipWithError("expected 200 tweens");
    const float dt = 1.0f / 60;
    for (auto _ : state) tweens.advance(scene, dt);
    state.counters["tweens"] = double(tweens.count());
}
BENCHMARK(BM_TweenFrame200)->Unit(benchmark::kMicrosecond);

// A whole engine frame (start, physics, pointer, object pass, routines,
// tweens, end of frame) with N pictures, each on a ping-pong move of its own.
void BM_FrameWithTweens(benchmark::State& state) {
    const int n = int(state.range(0));
    test::EngineFixture f;
    for (int i = 0; i < n; ++i) {
        eng::SceneObject& o = f.make("Piece" + std::to_string(i));
        o.set_local_position({float(i % 200) * 0.05f, float(i / 200) * 0.05f, 0});
        o.add<eng::SpriteRenderer>();
        eng::tween::move(o, {{"x", float(i % 200) * 0.05f + 1}, {"time", 0.8}, {"easetype", "easeInOutSine"},
                             {"looptype", "pingPong"}});
    }
    f.frame();
    if (f.scene().tweens().count() != size_t(n)) state.SkipWithError("a tween did not start");
    for (auto _ : state) f.frame();
    state.counters["per_object"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithTweens)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
