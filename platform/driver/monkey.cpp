#include "platform/driver/monkey.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <ostream>
#include <random>
#include <set>
#include <thread>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/driver/driver.h"
#include "platform/driver/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"

#if defined(__SANITIZE_ADDRESS__)
#define COCOA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define COCOA_SANITIZED 1
#endif
#endif
#ifdef COCOA_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace eng {

namespace {

using Op = Command::Op;

// The error lines a run may write without being at fault, and why.
// "{scene}" stands for each scene of the build list that did not load at
// the start of the run.
struct ExpectedError {
    const char* pattern;
    const char* why;
};
constexpr ExpectedError kExpectedErrors[] = {
    {"cannot load scene \"{scene}\":", "the game leads on to a scene of the build list not built yet"},
};

// What one event is, and how often it comes, out of the sum of weights.
class Monkey;
struct EventKind {
    const char* name;
    int weight;
    void (Monkey::*play)();
};

// Numbers in the trace are written with six digits; points and seconds on
// a grid of 0.01 read back exactly as they were played.
constexpr double kTau = 6.283185307179586;

double snap(double v) { return std::round(v * 100) / 100; }
Vec2 snap(Vec2 p) { return {float(snap(double(p.x))), float(snap(double(p.y)))}; }

// One seeded source for the monkey's choices, apart from the game's own.
class Dice {
public:
    explicit Dice(uint64_t seed) : gen_(seed) {}
    size_t below(size_t n) { return n ? size_t(gen_() % n) : 0; }
    double real(double lo, double hi) { return lo + (hi - lo) * double(gen_() >> 11) * 0x1p-53; }
    bool chance(double p) { return real(0, 1) < p; }
    int between(int lo, int hi) { return lo + int(below(size_t(hi - lo + 1))); }

private:
    std::mt19937_64 gen_;
};

// Where the run is, for whoever reports a crash or a hang: written at the
// start of each event, read by the watchdog (under the lock) and by a
// crash handler (which cannot take one).
char g_where[320] = "monkey: starting";
std::mutex g_where_lock;

void say(const char* text) {
    size_t n = std::strlen(text);
    while (n > 0) {
        ssize_t w = ::write(2, text, n);
        if (w <= 0) return;
        text += w;
        n -= size_t(w);
    }
}

void report_crash(int sig) {
    say(g_where);
    say(": the game crashed (signal ");
    char num[8];
    std::snprintf(num, sizeof num, "%d", sig);
    say(num);
    say(")\n");
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

#ifdef COCOA_SANITIZED
void report_sanitizer() {
    say(g_where);
    say(": the sanitizer report above\n");
}
#endif

// Crash reports name the event while a run lasts.
class CrashNote {
public:
    CrashNote() {
        for (int sig : kSignals) previous_[index(sig)] = std::signal(sig, report_crash);
#ifdef COCOA_SANITIZED
        __sanitizer_set_death_callback(report_sanitizer);
#endif
    }
    ~CrashNote() {
        for (int sig : kSignals) std::signal(sig, previous_[index(sig)]);
#ifdef COCOA_SANITIZED
        __sanitizer_set_death_callback(nullptr);
#endif
    }

private:
    static constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
    static size_t index(int sig) { return size_t(std::find(std::begin(kSignals), std::end(kSignals), sig) - kSignals); }
    void (*previous_[std::size(kSignals)])(int) = {};
};

// Ends the process when one event makes no progress for too long: a game
// stuck in a loop never returns to the monkey to be reported otherwise.
class Watchdog {
public:
    explicit Watchdog(double limit_seconds) : limit_(limit_seconds), thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void next_event() { ++events_; }

private:
    void watch() {
        using clock = std::chrono::steady_clock;
        long seen = events_;
        auto since = clock::now();
        std::unique_lock<std::mutex> hold(lock_);
        while (!wake_.wait_for(hold, std::chrono::milliseconds(100), [this] { return stop_; })) {
            if (events_ != seen) {
                seen = events_;
                since = clock::now();
            } else if (std::chrono::duration<double>(clock::now() - since).count() > limit_) {
                std::lock_guard<std::mutex> where(g_where_lock);
                char line[96];
                std::snprintf(line, sizeof line, ": no progress in %g s of wall time, the game hangs\n", limit_);
                say(g_where);
                say(line);
                std::_Exit(1);
            }
        }
    }

    double limit_;
    std::atomic<long> events_{0};
    std::mutex lock_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

// A run's reason to stop: what went wrong, in the event being played.
struct Stop {
    std::string why;
};
// The game quit in the middle of an event and started again: the rest of
// the event is not played.
struct Relaunched {};

// A place to touch: a parallelogram in the world (a collider's face, a
// button's rectangle), aimed at within its middle 80 %.
struct Target {
    Vec3 centre;
    Vec3 across;  // the whole width
    Vec3 up;      // the whole height
};

class Monkey {
public:
    Monkey(PlayDriver& driver, const MonkeyOptions& options)
        : d_(driver), opt_(options), dice_(options.seed) {}

    MonkeyOutcome run();

    // The events.
    void tap_thing();
    void guided();
    void drag_thing();
    void long_press();
    void tap_anywhere();
    void rapid_taps();
    void fingers();
    void mouse_and_finger();
    void idle();
    void back();
    void background();
    void switch_scene();

private:
    // --- carrying out commands
    void act(Command c);
    void press_at(Vec2 p) { act(point_command(Op::PressAt, p)); }
    void release() { act(command(Op::Release)); }
    void tap_at(Vec2 p) { act(point_command(Op::TapAt, p)); }
    void move_to(Vec2 p, double seconds) {
        Command c = point_command(Op::MoveToPoint, p);
        c.seconds = snap(seconds);
        act(c);
    }
    // One frame's step of the pointer.
    void step_to(Vec2 p) { move_to(p, 0); }
    void wait(double seconds) {
        Command c = command(Op::Wait);
        c.seconds = snap(seconds);
        act(c);
    }
    void finger(Op op, int id, Vec2 p, bool with_point = true) {
        Command c = point_command(op, p);
        c.finger = id;
        c.has_point = with_point;
        act(c);
    }
    void load(const std::string& scene) {
        Command c = command(Op::Scene);
        c.target = scene;
        act(c);
    }
    static Command command(Op op) {
        Command c;
        c.op = op;
        return c;
    }
    static Command point_command(Op op, Vec2 p) {
        Command c = command(op);
        c.point = snap(p);
        return c;
    }

    // --- aiming
    std::vector<Target> targets() const;
    Vec2 inside(const Target& t);
    // Mostly on something that can be touched, sometimes anywhere.
    Vec2 somewhere();
    Vec2 anywhere();
    // A press that goes round `centre` (a turn) or scribbles over it (a
    // rub), one pointer step a frame, and lets go.
    void round_about(Vec2 centre, float radius, bool scribble);
    std::vector<int> finger_ids(int count);
    Vec2 nudge(Vec2 p, double reach);

    void probe_scenes();
    void play_events();
    void after_command(const Command& c);
    std::string where() const;
    void mark_event(long n, const char* kind);

    PlayDriver& d_;
    const MonkeyOptions& opt_;
    Dice dice_;
    std::vector<std::string> playable_;
    std::vector<std::string> left_out_;
    std::vector<std::string> expected_;  // error line beginnings
    std::vector<std::string> seen_;      // scenes played, in first-visit order
    std::string unexpected_;             // the first unexpected error line
    std::string scene_;                  // where the last command left the game
    long event_ = 0;
    const char* kind_ = "start";
    long scene_changes_ = 0;
    long quits_ = 0;
    Watchdog* watchdog_ = nullptr;
};

constexpr EventKind kEvents[] = {
    {"tap", 23, &Monkey::tap_thing},
    {"guided gesture", 18, &Monkey::guided},
    {"drag", 14, &Monkey::drag_thing},
    {"long press", 4, &Monkey::long_press},
    {"tap anywhere", 6, &Monkey::tap_anywhere},
    {"rapid taps", 5, &Monkey::rapid_taps},
    {"fingers", 9, &Monkey::fingers},
    {"mouse and finger", 4, &Monkey::mouse_and_finger},
    {"idle", 9, &Monkey::idle},
    {"back", 3, &Monkey::back},
    {"background", 3, &Monkey::background},
    {"scene switch", 2, &Monkey::switch_scene},
};

// --- carrying out commands

void Monkey::act(Command c) {
    // Flushed line by line: a crash or a hang must not lose the last ones.
    if (opt_.trace) *opt_.trace << format_command(c) << std::endl;
    try {
        run_command(d_, c);
    } catch (const std::exception& e) {
        throw Stop{"the driver could not carry out `" + format_command(c) + "`: " + e.what()};
    }
    after_command(c);
}

void Monkey::after_command(const Command& c) {
    if (!unexpected_.empty()) throw Stop{"unexpected error: " + unexpected_};
    Scene* s = d_.engine().scenes().current();
    std::string now = s ? s->name() : "";
    if (now != scene_) {
        if (c.op != Op::Scene) ++scene_changes_;
        scene_ = now;
        if (std::find(seen_.begin(), seen_.end(), now) == seen_.end()) seen_.push_back(now);
    }
    // A quit ends the app; the child starts it again.
    auto& platform = d_.engine().platform();
    if (platform.quit_requested) {
        platform.quit_requested = false;
        ++quits_;
        load(playable_.front());
        throw Relaunched{};
    }
}

// --- aiming

std::vector<Target> Monkey::targets() const {
    std::vector<Target> out;
    Scene* s = d_.engine().scenes().current();
    Camera* cam = s ? s->main_camera() : nullptr;
    if (!cam) return out;
    Vec3 eye = cam->object().position();
    float half_w = cam->view_width() / 2 * 1.05f, half_h = cam->view_height() / 2 * 1.05f;
    auto on_screen = [&](Vec3 p) { return std::fabs(p.x - eye.x) <= half_w && std::fabs(p.y - eye.y) <= half_h; };
    for (SceneObject* o : s->all_objects()) {
        if (!o->active_in_hierarchy()) continue;
        if (auto* box = o->try_get<BoxCollider>(); box && box->enabled()) {
            const Mat4& m = o->world_matrix();
            Target t{Vec3(m * Vec4(box->center, 1)), Vec3(m * Vec4(box->size.x, 0, 0, 0)),
                     Vec3(m * Vec4(0, box->size.y, 0, 0))};
            if (on_screen(t.centre)) out.push_back(t);
        } else if (auto* b = o->try_get<UiButton>(); b && b->enabled()) {
            Vec3 low = cam->screen_to_world(Vec3(b->rect.x, b->rect.y, 0));
            Vec3 high = cam->screen_to_world(Vec3(b->rect.x + b->rect.z, b->rect.y + b->rect.w, 0));
            out.push_back({(low + high) / 2.0f, Vec3(high.x - low.x, 0, 0), Vec3(0, high.y - low.y, 0)});
        }
    }
    return out;
}

Vec2 Monkey::inside(const Target& t) {
    Vec3 p = t.centre + t.across * float(dice_.real(-0.4, 0.4)) + t.up * float(dice_.real(-0.4, 0.4));
    return {p.x, p.y};
}

Vec2 Monkey::anywhere() {
    Scene* s = d_.engine().scenes().current();
    Camera* cam = s ? s->main_camera() : nullptr;
    if (!cam) return {0, 0};
    // A little past the edges too: fingers slide off the screen.
    Vec3 eye = cam->object().position();
    float half_w = cam->view_width() / 2 * 1.1f, half_h = cam->view_height() / 2 * 1.1f;
    return {eye.x + float(dice_.real(-half_w, half_w)), eye.y + float(dice_.real(-half_h, half_h))};
}

Vec2 Monkey::somewhere() {
    std::vector<Target> all = targets();
    if (all.empty() || dice_.chance(0.2)) return anywhere();
    return inside(all[dice_.below(all.size())]);
}

Vec2 Monkey::nudge(Vec2 p, double reach) {
    double angle = dice_.real(0, kTau), r = dice_.real(0, reach);
    return p + Vec2(float(r * std::cos(angle)), float(r * std::sin(angle)));
}

void Monkey::round_about(Vec2 centre, float radius, bool scribble) {
    // A scribble goes round as a figure of eight, as a rubbing hand does.
    auto on_path = [&](float a) {
        return centre + (scribble ? Vec2(std::cos(a), std::sin(2 * a) / 2) : Vec2(std::cos(a), std::sin(a))) * radius;
    };
    float from = float(dice_.real(0, kTau));
    float turn = float(dice_.real(0.25, 2.5) * kTau) * (dice_.chance(0.5) ? 1 : -1);
    long steps = dice_.between(20, 150);
    press_at(on_path(from));
    for (long i = 1; i <= steps; ++i) step_to(on_path(from + turn * float(i) / float(steps)));
    release();
}

std::vector<int> Monkey::finger_ids(int count) {
    std::vector<int> ids;
    while (int(ids.size()) < count) {
        // Phones number fingers from 0; now and then a high id.
        int id = dice_.chance(0.9) ? dice_.between(0, 9) : dice_.between(10, 31);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

// --- the events

void Monkey::tap_thing() {
    Vec2 p = somewhere();
    if (dice_.chance(0.7)) {
        tap_at(p);
        return;
    }
    press_at(p);
    wait(dice_.real(0, 0.4));
    release();
}

void Monkey::guided() {
    Scene* s = d_.engine().scenes().current();
    std::vector<MonkeyAim> aims = (opt_.aims && s) ? opt_.aims(*s) : std::vector<MonkeyAim>{};
    if (aims.empty()) return tap_thing();
    const MonkeyAim& aim = aims[dice_.below(aims.size())];
    Vec2 from(aim.from.x, aim.from.y), to(aim.to.x, aim.to.y);
    switch (aim.kind) {
        case MonkeyAim::Kind::Tap: tap_at(nudge(from, 0.1)); break;
        case MonkeyAim::Kind::Drag: {
            press_at(nudge(from, 0.1));
            // Mostly all the way, sometimes short of it or past it.
            float reach = dice_.chance(0.75) ? 1.0f : float(dice_.real(0.5, 1.3));
            Vec2 end = nudge(from + (to - from) * reach, 0.15);
            if (dice_.chance(0.3)) move_to(nudge((from + end) / 2.0f, 0.5), dice_.real(0.1, 0.6));
            move_to(end, dice_.real(0.2, 1.2));
            if (dice_.chance(0.3)) wait(dice_.real(0, 0.5));
            release();
            break;
        }
        case MonkeyAim::Kind::Turn:
        case MonkeyAim::Kind::Rub:
            round_about(from, aim.radius * float(dice_.real(0.6, 1.2)), aim.kind == MonkeyAim::Kind::Rub);
            break;
    }
}

void Monkey::drag_thing() {
    std::vector<Target> all = targets();
    Vec2 from = somewhere();
    press_at(from);
    int legs = dice_.chance(0.3) ? 2 : 1;
    for (int leg = 0; leg < legs; ++leg) {
        double pick = dice_.real(0, 1);
        Vec2 to = (pick < 0.4 && !all.empty()) ? inside(all[dice_.below(all.size())])
                  : pick < 0.7                 ? anywhere()
                                               : nudge(from, 4);
        move_to(to, dice_.real(0.05, 1.5));
        from = to;
    }
    release();
}

void Monkey::long_press() {
    Vec2 p = somewhere();
    press_at(p);
    wait(dice_.real(0.3, 2.5));
    if (dice_.chance(0.4)) step_to(nudge(p, 0.1));
    release();
}

void Monkey::tap_anywhere() { tap_at(anywhere()); }

void Monkey::rapid_taps() {
    Vec2 p = somewhere();
    for (int n = dice_.between(2, 5); n > 0; --n) {
        press_at(nudge(p, 0.05));
        release();
        if (dice_.chance(0.5)) wait(dice_.real(0, 0.05));
    }
}

void Monkey::fingers() {
    std::vector<int> ids = finger_ids(dice_.between(2, 5));
    std::vector<Vec2> at;
    for (int id : ids) {
        at.push_back(somewhere());
        finger(Op::FingerDown, id, at.back());
    }
    for (int round = dice_.between(0, 25); round > 0; --round) {
        size_t i = dice_.below(ids.size());
        at[i] = dice_.chance(0.8) ? nudge(at[i], 0.4) : somewhere();
        finger(Op::FingerMove, ids[i], at[i]);
    }
    // They leave in any order, some where they are, some sliding off.
    while (!ids.empty()) {
        size_t i = dice_.below(ids.size());
        bool moved = dice_.chance(0.3);
        finger(Op::FingerUp, ids[i], moved ? nudge(at[i], 0.3) : at[i], moved);
        ids.erase(ids.begin() + long(i));
        at.erase(at.begin() + long(i));
    }
}

void Monkey::mouse_and_finger() {
    Vec2 mouse = somewhere(), touch = somewhere();
    int id = finger_ids(1).front();
    bool mouse_first = dice_.chance(0.5);
    if (mouse_first) press_at(mouse);
    finger(Op::FingerDown, id, touch);
    if (!mouse_first) press_at(mouse);
    for (int round = dice_.between(0, 15); round > 0; --round) {
        if (dice_.chance(0.5)) {
            mouse = nudge(mouse, 0.3);
            step_to(mouse);
        } else {
            touch = nudge(touch, 0.3);
            finger(Op::FingerMove, id, touch);
        }
    }
    if (dice_.chance(0.5)) {
        release();
        finger(Op::FingerUp, id, touch, false);
    } else {
        finger(Op::FingerUp, id, touch, false);
        release();
    }
}

void Monkey::idle() { wait(dice_.real(0.5, 8)); }

void Monkey::back() {
    act(command(Op::Back));
    if (dice_.chance(0.3)) {
        wait(dice_.real(0, 0.5));
        act(command(Op::Back));
    }
}

void Monkey::background() {
    bool holding = dice_.chance(0.3);
    if (holding) press_at(somewhere());
    act(command(Op::Background));
    wait(dice_.real(0.1, 3));
    act(command(Op::Foreground));
    if (holding) release();
}

void Monkey::switch_scene() { load(playable_[dice_.below(playable_.size())]); }

// --- the run

// Every scene of the build list is loaded once; those that do not load are
// left out of the run, noted once, and their load errors are expected.
void Monkey::probe_scenes() {
    for (const std::string& name : d_.engine().scenes().build_list()) {
        try {
            d_.load_scene(name);
            playable_.push_back(name);
            if (opt_.trace) *opt_.trace << "scene " << quote(name) << '\n';
        } catch (const std::exception& e) {
            left_out_.push_back(name);
            if (opt_.notes) *opt_.notes << "monkey: scene " << quote(name) << " left out: " << e.what() << '\n';
            if (opt_.trace) *opt_.trace << "# scene " << quote(name) << " does not load\n";
        }
    }
    for (const ExpectedError& e : kExpectedErrors) {
        std::string pattern = e.pattern;
        size_t at = pattern.find("{scene}");
        if (at == std::string::npos) {
            expected_.push_back(pattern);
            continue;
        }
        for (const std::string& name : left_out_)
            expected_.push_back(pattern.substr(0, at) + name + pattern.substr(at + 7));
    }
}

std::string Monkey::where() const {
    return "monkey: seed " + std::to_string(opt_.seed) + ", event " + std::to_string(event_) + " (" + kind_ +
           " in " + quote(scene_) + ")";
}

void Monkey::mark_event(long n, const char* kind) {
    event_ = n;
    kind_ = kind;
    std::lock_guard<std::mutex> hold(g_where_lock);
    std::snprintf(g_where, sizeof g_where, "%s", where().c_str());
    if (opt_.trace) *opt_.trace << "# event " << n << ": " << kind << '\n';
}

MonkeyOutcome Monkey::run() {
    CrashNote crash_note;
    Watchdog watchdog(opt_.hang_seconds);
    watchdog_ = &watchdog;
    if (opt_.trace)
        *opt_.trace << "# The monkey's run with seed " << opt_.seed << "; it replays with\n"
                    << "#   cocoa-road --headless --seed " << opt_.seed << " --script THIS_FILE\n";
    probe_scenes();
    std::string fault;
    struct Sink {
        int id;
        ~Sink() { log::remove_sink(id); }
    } sink{log::add_sink([this](const LogLine& line) {
        if (line.level != LogLevel::Error || !unexpected_.empty()) return;
        for (const std::string& e : expected_)
            if (line.text.compare(0, e.size(), e) == 0) return;
        unexpected_ = line.text;
    })};
    try {
        std::string start = opt_.start.empty() || playable_.empty() ? "" : scene_name(d_.engine(), opt_.start);
        if (start.empty() && !playable_.empty()) start = playable_.front();
        if (playable_.empty())
            fault = "monkey: no scene of the build list loads";
        else if (std::find(playable_.begin(), playable_.end(), start) == playable_.end())
            fault = "monkey: the start scene " + quote(start) + " does not load";
        if (fault.empty()) {
            mark_event(0, "start");
            load(start);
            play_events();
        }
    } catch (const Stop& stop) {
        fault = where() + ": " + stop.why + "\n(--monkey " + std::to_string(event_) + " --seed " +
                std::to_string(opt_.seed) + " plays the same events up to here; --monkey-trace FILE writes them " +
                "as a play script)";
    } catch (const std::exception& e) {
        fault = where() + ": " + e.what();
    }

    MonkeyOutcome out;
    out.ok = fault.empty();
    out.events = event_;
    out.game_seconds = d_.game_time();
    out.scenes = seen_;
    out.left_out = left_out_;
    out.scene_changes = scene_changes_;
    out.fault = fault;
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", out.game_seconds);
    std::string scenes;
    for (const std::string& name : seen_) scenes += (scenes.empty() ? "" : ", ") + name;
    out.summary = "monkey: seed " + std::to_string(opt_.seed) + ": " + std::to_string(event_) + " events, " + time +
                  " s of game time, " + std::to_string(scene_changes_) + " scene changes through play, " +
                  std::to_string(quits_) + (quits_ == 1 ? " quit" : " quits") + ", scenes " + scenes +
                  (out.ok ? ", ok" : ", FAULT");
    return out;
}

void Monkey::play_events() {
    int total = 0;
    for (const EventKind& k : kEvents) total += k.weight;
    for (long n = 1; n <= opt_.events; ++n) {
        int roll = int(dice_.below(size_t(total)));
        const EventKind* kind = kEvents;
        while (roll >= kind->weight) roll -= (kind++)->weight;
        mark_event(n, kind->name);
        watchdog_->next_event();
        try {
            (this->*kind->play)();
            if (dice_.chance(0.5)) wait(dice_.real(0, 0.4));
        } catch (const Relaunched&) {
        }
    }
}

}  // namespace

MonkeyOutcome run_monkey(PlayDriver& driver, const MonkeyOptions& options) { return Monkey(driver, options).run(); }

}  // namespace eng
