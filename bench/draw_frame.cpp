// Drawing cost: one frame of a busy 300-sprite scene on the software
// renderer (the slowest renderer a phone can fall back to); the frames of
// each real scene, the first one after its load and the slowest after it;
// the time from process start to the first frame in a window, and the CPU a
// still scene costs while its window stays open. The last two need a display:
//   xvfb-run -a build/bench/bench-draw_frame
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/backend/sdl/offscreen.h"
#include "platform/backend/sdl/sdl_app.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

double now_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A background and 299 pieces of the game's own art, scaled every which
// way and (unless `upright`) turned, all on screen.
void build_busy_scene(eng::Engine& engine, bool upright = false) {
    std::string root = std::string(COCOA_SOURCE_DIR) + "/assets/sprites";
    std::vector<std::string> pictures;
    for (const char* folder : {"common", "farming", "plucking", "truck"})
        for (auto& f : fs::directory_iterator(root + "/" + folder))
            if (f.path().extension() == ".svg" && f.path().filename().string().rfind("bg_", 0) != 0)
                pictures.push_back(std::string(folder) + "/" + f.path().filename().string());
    std::sort(pictures.begin(), pictures.end());
    engine.scenes().set_loader([pictures, upright](const std::string&, eng::Scene& s, std::string&) {
        auto& cam = s.create("Main Camera");
        cam.tag = "MainCamera";
        cam.set_local_position({0, 0, -10});
        cam.add<eng::Camera>();
        s.create("Background").add<eng::SpriteRenderer>().sprite.name = "farming/bg_farm.svg";
        for (int i = 0; i < 299; ++i) {
            auto& o = s.create("Piece" + std::to_string(i));
            o.set_local_position({-4.3f + (i % 23) * 0.39f, -2.9f + (i / 23) * 0.45f, 0});
            if (!upright) o.set_local_euler({0, 0, float(i * 37 % 360)});
            o.set_local_scale({0.6f + (i % 5) * 0.15f, 0.6f + (i % 7) * 0.1f, 1});
            auto& r = o.add<eng::SpriteRenderer>();
            r.sprite.name = pictures[size_t(i) % pictures.size()];
            r.sorting_order = 1 + i % 4;
            r.color = eng::Color{1, 1, 1, i % 6 == 0 ? 0.7f : 1.0f};
            // Keep every piece about a unit across, whatever its art's size.
            eng::Vec2 own = r.size();
            r.set_size(own / std::max(own.x, own.y));
        }
        return true;
    });
    engine.scenes().load_now("busy");
}

eng::EngineConfig bench_config() {
    test::register_all_types();
    eng::log::set_echo(false);
    eng::EngineConfig c;
    c.assets_dir = std::string(COCOA_BUILD_DATA_DIR) + "/assets";
    return c;
}

// Arg 1: the pieces are turned (the software renderer fills triangles);
// arg 0: upright (it blits, which is what most of a level is).
void BM_DrawFrame300Sprites(benchmark::State& state) {
    eng::Engine engine(bench_config());
    build_busy_scene(engine, state.range(0) == 0);
    eng::OffscreenCanvas canvas(960, 640);
    if (!canvas.ok()) return state.SkipWithError("no software renderer");
    canvas.draw(engine);  // rasterizing is a one-off; the frames after are the cost
    for (auto _ : state) canvas.draw(engine);
    state.counters["items"] = canvas.stats().items;
}
BENCHMARK(BM_DrawFrame300Sprites)->ArgName("turned")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The game's scenes in their order, on one renderer as in the game: each
// scene is loaded, its first frame run and drawn (timed from the start of
// the load), then six seconds of its frames are drawn with nobody touching
// anything: the start bar runs, captions slide in, the first tool pulses.
// Iteration time is the mean drawing time of those frames; the counters
// are each scene's first frame and its slowest later draw, worst of all.
void BM_SceneFramesInGameOrder(benchmark::State& state) {
    const std::string scenes = std::string(COCOA_BUILD_DATA_DIR) + "/scenes";
    std::vector<std::string> order;  // the game's chain, as far as it is built
    for (const char* name : {"0Title", "1Farming", "2HeatingSeeds", "3Plucking", "4TruckLoad", "5Selection", "6Factory",
                             "7Factory", "8FinalScene"})
        if (fs::exists(fs::path(scenes) / (std::string(name) + ".json"))) order.push_back(name);
    // COCOA_BENCH_SCENE=8FinalScene draws one scene alone (to profile it).
    if (const char* only = std::getenv("COCOA_BENCH_SCENE"))
        order.erase(std::remove_if(order.begin(), order.end(), [&](const std::string& n) { return n != only; }),
                    order.end());
    std::map<std::string, double> first, slowest, load, update, waited_first;  // worst over the iterations
    double later_worst = 0, drawing = 0;
    int draws = 0, rasterized_later = 0, waited_later = 0, skipped = 0, unblended = 0, covered = 0;
    for (auto _ : state) {
        eng::EngineConfig config = bench_config();
        eng::Engine engine(config);
        engine.scenes().set_loader(eng::make_scene_loader(scenes));
        eng::HeadlessRunner runner(engine);
        eng::OffscreenCanvas canvas(960, 640);
        if (!canvas.ok()) return state.SkipWithError("no software renderer");
        for (size_t k = 0; k < order.size(); ++k) {
            const std::string& scene = order[k];
            double began = now_seconds();
            if (!engine.scenes().load_now(scene)) return state.SkipWithError(("cannot load " + scene).c_str());
            double loaded = now_seconds();
            runner.frame();
            double updated = now_seconds();
            int waited_before = canvas.stats().rasterized_in_frame;
            canvas.draw(engine);
            first[scene] = std::max(first[scene], now_seconds() - began);
            load[scene] = std::max(load[scene], loaded - began);
            update[scene] = std::max(update[scene], updated - loaded);
            waited_first[scene] = canvas.stats().rasterized_in_frame - waited_before;
            int rasterized = canvas.stats().rasterized, waited = canvas.stats().rasterized_in_frame;
            for (int i = 0; i < 360; ++i) {
                // The next scene is expected 2 s before it loads, as the
                // game does while its loading bar fills or its Next button
                // comes in (COCOA_BENCH_UNEXPECTED=1: not at all).
                const bool ahead = k + 1 < order.size() && !std::getenv("COCOA_BENCH_UNEXPECTED");
                if (i == 240 && ahead) engine.scenes().expect(order[k + 1]);
                // Those 2 s at the game's pace, so the raster worker has
                // the time it has in the game.
                if (i >= 240 && ahead) std::this_thread::sleep_for(std::chrono::microseconds(16667));
                runner.frame();
                double t0 = now_seconds();
                canvas.draw(engine);
                double t = now_seconds() - t0;
                drawing += t;
                ++draws;
                later_worst = std::max(later_worst, t);
                slowest[scene] = std::max(slowest[scene], t);
                skipped += canvas.stats().skipped;
                unblended += canvas.stats().unblended;
                covered += canvas.stats().covered;
            }
            rasterized_later += canvas.stats().rasterized - rasterized;
            waited_later += canvas.stats().rasterized_in_frame - waited;
        }
        state.SetIterationTime(drawing / std::max(draws, 1));
    }
    for (auto& [scene, t] : first) state.counters["first_ms_" + scene] = t * 1e3;
    for (auto& [scene, t] : slowest) state.counters["slowest_ms_" + scene] = t * 1e3;
    for (auto& [scene, t] : load) state.counters["load_ms_" + scene] = t * 1e3;
    for (auto& [scene, t] : update) state.counters["update_ms_" + scene] = t * 1e3;
    for (auto& [scene, n] : waited_first) state.counters["waited_first_" + scene] = n;
    state.counters["slowest_later_ms"] = later_worst * 1e3;
    const double runs = double(state.iterations());
    state.counters["rasterized_later"] = double(rasterized_later) / runs;
    state.counters["waited_for_later"] = double(waited_later) / runs;  // rasterized while a frame waited
    state.counters["skipped_per_frame"] = double(skipped) / std::max(draws, 1);
    state.counters["unblended_per_frame"] = double(unblended) / std::max(draws, 1);
    state.counters["covered_per_frame"] = double(covered) / std::max(draws, 1);
}
BENCHMARK(BM_SceneFramesInGameOrder)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// --- window measurements, each in a fresh process of this program

// Runs this program again in `mode`; returns what it printed.
std::string run_child(const char* mode, const char* arg) {
    int out[2];
    if (pipe(out) != 0) return "";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    char* argv[] = {self, const_cast<char*>(mode), const_cast<char*>(arg), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, self, &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t got; rc == 0 && (got = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(got));
    close(out[0]);
    if (rc == 0) waitpid(pid, nullptr, 0);
    return text;
}

void BM_TimeToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return state.SkipWithError("needs a display (xvfb-run -a)");
    double peak_mb = 0;
    for (auto _ : state) {
        double began = now_seconds();
        std::string got = run_child("--first-frame-child", "");
        double shown = 0, kb = 0;
        if (std::sscanf(got.c_str(), "%lf %lf", &shown, &kb) < 1 || shown <= 0)
            return state.SkipWithError("the window did not open");
        state.SetIterationTime(shown - began);
        peak_mb = std::max(peak_mb, kb / 1024);
    }
    // The window's whole process at its largest, to the end of its first frame.
    state.counters["peak_rss_mb"] = peak_mb;
}
BENCHMARK(BM_TimeToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_IdleCpuStillScene(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return state.SkipWithError("needs a display (xvfb-run -a)");
    double percent = 0;
    for (auto _ : state) {
        percent = std::atof(run_child("--idle-child", "4").c_str());
        state.SetIterationTime(4);
    }
    state.counters["cpu_percent"] = percent;
}
BENCHMARK(BM_IdleCpuStillScene)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The busy scene in a window; prints when its first frame was on screen and
// its peak memory (kB).
int first_frame_child() {
    eng::Engine engine(bench_config());
    build_busy_scene(engine);
    eng::WindowOptions opt;
    double shown = 0;
    opt.on_first_frame = [&] {
        shown = now_seconds();
        engine.platform().quit();
    };
    int rc = eng::run_window(engine, opt);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("%.6f %ld\n", shown, u.ru_maxrss);
    return rc;
}

// The busy scene standing still for `seconds`; prints the CPU it used after
// its first frame, in percent of one core.
int idle_child(double seconds) {
    eng::Engine engine(bench_config());
    build_busy_scene(engine);
    eng::WindowOptions opt;
    double cpu0 = 0, wall0 = 0;
    opt.on_first_frame = [&] { cpu0 = cpu_seconds(), wall0 = now_seconds(); };
    opt.quit_after = seconds;
    int rc = eng::run_window(engine, opt);
    double wall = now_seconds() - wall0;
    std::printf("%.3f\n", wall > 0 ? 100 * (cpu_seconds() - cpu0) / wall : -1.0);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--first-frame-child") == 0) return first_frame_child();
    if (argc >= 3 && std::strcmp(argv[1], "--idle-child") == 0) return idle_child(std::atof(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
