// Starting tweens: N move tweens on N objects, started in one go (what a
// level does when it sets a board of pieces moving, scaled up), and the heap
// allocations one start costs once the tween storage has warmed up.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/tween/tween.h"
#include "tests/support/fixture.h"

// Every allocation of the program goes through here, so a start can be
// counted exactly.
namespace {
std::atomic<long> g_allocations{0};
void* counted_allocation(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t n) { return counted_allocation(n); }
void* operator new[](std::size_t n) { return counted_allocation(n); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

std::vector<eng::SceneObject*> make_objects(test::EngineFixture& f, int n) {
    std::vector<eng::SceneObject*> out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) out.push_back(&f.make("Piece" + std::to_string(i)));
    return out;
}

// The request of a sliding piece: local move, speed, delay, ease and a
// completion callback, as the levels write them.
void start_move(eng::SceneObject& o, int i) {
    eng::tween::move(o, {{"x", 3.0 + i % 7}, {"y", -1.5f}, {"speed", 4}, {"delay", 0}, {"islocal", true},
                         {"easetype", "easeInOutSine"}, {"oncomplete", "PieceArrived"}});
}

void BM_StartTweens(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<test::EngineFixture>();
        auto objects = make_objects(*f, n);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) start_move(*objects[size_t(i)], i);
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
    state.counters["per_start"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_StartTweens)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);

// Steady state: every object already has a running move; each new request
// replaces it, which is the common case in the game (a tool pulled back while
// it slides, a pulse restarted). Allocations are counted over whole rounds.
void BM_AllocationsPerStart(benchmark::State& state) {
    const int n = 1000;
    test::EngineFixture f;
    auto objects = make_objects(f, n);
    // Two rounds to warm up: the first tweens, then the first replacements
    // (which need slots while the tweens they replace wait for the sweep).
    int round = 0;
    for (; round < 2; ++round) {
        for (int i = 0; i < n; ++i) start_move(*objects[size_t(i)], i + round);
        f.frame();
    }
    long allocations = 0, starts = 0;
    for (auto _ : state) {
        ++round;
        long before = g_allocations.load();
        for (int i = 0; i < n; ++i) start_move(*objects[size_t(i)], i + round);
        allocations += g_allocations.load() - before;
        starts += n;
        state.PauseTiming();
        f.frame();  // the replaced tweens are swept
        state.ResumeTiming();
    }
    state.counters["allocs_per_start"] = double(allocations) / double(starts ? starts : 1);
    state.counters["allocs"] = double(allocations);
}
BENCHMARK(BM_AllocationsPerStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
