// The game's launch as a player starts it: from starting the program to its
// first title frame on the screen, in a fresh process each time (the
// program says when, in its log). Its sound device opens beside that frame,
// so the figure is the same with SDL's default sound driver as with its
// dummy one. Needs a display:
//   xvfb-run -a build/bench/bench-launch
//   SDL_AUDIODRIVER=dummy xvfb-run -a build/bench/bench-launch
// COCOA_BENCH_PROGRAM=PATH launches another build of the game (an older
// one, side by side).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

double now_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Starts the game and returns the seconds until it logged its first frame
// (-1 when it ended first), then closes it.
double launch_once() {
    int err[2];
    if (pipe(err) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    posix_spawn_file_actions_addclose(&fa, err[0]);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    const char* other = std::getenv("COCOA_BENCH_PROGRAM");
    std::string program = other ? other : std::string(COCOA_BUILD_DATA_DIR) + "/../cocoa-road";
    char* argv[] = {program.data(), const_cast<char*>("--prefs"), const_cast<char*>("none"), nullptr};
    pid_t pid = 0;
    const double began = now_seconds();
    int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    close(err[1]);
    double shown = -1;
    std::string text;
    char buf[512];
    for (ssize_t got; rc == 0 && shown < 0 && (got = read(err[0], buf, sizeof buf)) > 0;) {
        text.append(buf, size_t(got));
        if (text.find("first frame on screen") != std::string::npos) shown = now_seconds() - began;
    }
    if (rc == 0) {
        kill(pid, SIGTERM);  // SDL turns it into a quit
        waitpid(pid, nullptr, 0);
    }
    close(err[0]);
    return shown;
}

void BM_LaunchToFirstTitleFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return state.SkipWithError("needs a display (xvfb-run -a)");
    for (auto _ : state) {
        double t = launch_once();
        if (t < 0) return state.SkipWithError("the game ended before its first frame");
        state.SetIterationTime(t);
    }
}
BENCHMARK(BM_LaunchToFirstTitleFrame)->UseManualTime()->Iterations(10)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
