#include "platform/core/routine.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"

namespace eng {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

RoutineScheduler::~RoutineScheduler() { stop_all(); }

RoutineRef RoutineScheduler::start(Component& owner, Routine routine, const std::string& name) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    runs_.push_back(Run{++next_id_, &owner, owner.id(), name, h, {}, 0, 0, false});
    Run& run = runs_.back();
    uint64_t id = run.id;
    // A routine runs at once up to its first wait.
    if (!step(run)) kill(run);
    sweep();
    return RoutineRef{id};
}

void RoutineScheduler::invoke(Component& owner, const std::string& method, double seconds) {
    calls_.push_back(DelayedCall{&owner, owner.id(), method, game_time_ + seconds, false});
}

void RoutineScheduler::sweep() {
    if (!running_ && depth_ == 0) std::erase_if(runs_, [](const Run& r) { return r.dead; });
}

bool RoutineScheduler::step(Run& run) {
    run.handle.promise().wait = {};
    ++depth_;
    run.executing = true;
    guarded(run.owner, ("in routine " + (run.name.empty() ? std::string("(unnamed)") : run.name)).c_str(), [&] {
        run.handle.resume();
        if (auto e = run.handle.promise().error) {
            run.handle.promise().error = nullptr;
            std::rethrow_exception(e);
        }
    });
    run.executing = false;
    --depth_;
    if (run.dead) {
        // Its owner went away while it ran; the frame can go now.
        if (run.handle) run.handle.destroy();
        run.handle = {};
        return false;
    }
    if (run.handle.done()) return false;
    // A throw leaves the coroutine suspended at its final point only when it
    // escaped; guarded() already logged it.
    schedule(run);
    return true;
}

void RoutineScheduler::schedule(Run& run) {
    run.wait = run.handle.promise().wait;
    run.wake_frame = frame_ + 1;  // never again in the frame that suspended it
    switch (run.wait.kind) {
        case WaitKind::GameSeconds: run.wake_time = game_time_ + run.wait.seconds; break;
        case WaitKind::RealSeconds: run.wake_time = real_time_ + run.wait.seconds; break;
        default: run.wake_time = 0; break;
    }
}

bool RoutineScheduler::waiting_done(const Run& run, uint64_t frame, double game_time, double real_time) const {
    if (frame < run.wake_frame) return false;
    constexpr double eps = 1e-6;  // fixed steps of 1/60 s add up with rounding
    switch (run.wait.kind) {
        case WaitKind::GameSeconds: return game_time + eps >= run.wake_time;
        case WaitKind::RealSeconds: return real_time + eps >= run.wake_time;
        case WaitKind::Routine: return !running(RoutineRef{run.wait.routine});
        default: return true;
    }
}

namespace {
bool may_run(const Component& owner, const Layers* only) { return !only || within(owner.object(), *only); }
}  // namespace

void RoutineScheduler::run_due(uint64_t frame, double game_time, double real_time, const Layers* only) {
    frame_ = frame;
    game_time_ = game_time;
    real_time_ = real_time;
    running_ = true;
    // Runs started during this pass wait for the next frame (their wake frame
    // is frame + 1), so walking the growing list is safe.
    for (auto it = runs_.begin(); it != runs_.end(); ++it) {
        Run& run = *it;
        if (run.dead || !may_run(*run.owner, only) || !waiting_done(run, frame, game_time, real_time)) continue;
        if (!step(run)) kill(run);
    }
    running_ = false;
    sweep();

    // Delayed calls that are due, in the order they were asked for.
    std::vector<DelayedCall> due;
    for (auto& c : calls_)
        if (!c.dead && game_time + 1e-6 >= c.due && may_run(*c.owner, only)) {
            due.push_back(c);
            c.dead = true;
        }
    std::erase_if(calls_, [](const DelayedCall& c) { return c.dead; });
    for (auto& c : due) {
        if (c.owner->destroy_pending()) continue;
        guarded(c.owner, ("delayed call " + c.method).c_str(), [&] { call_method(*c.owner, c.method); });
    }
}

void RoutineScheduler::kill(Run& run) {
    if (run.dead && !run.handle) return;
    run.dead = true;
    if (run.executing) return;  // destroyed by step() once it suspends
    if (run.handle) run.handle.destroy();
    run.handle = {};
}

void RoutineScheduler::stop_owned_by(const Component& owner) {
    for (auto& r : runs_)
        if (r.owner == &owner && !r.dead) kill(r);
    sweep();
}

void RoutineScheduler::forget(const Component& owner) {
    for (auto& c : calls_)
        if (c.owner == &owner) c.dead = true;
    stop_owned_by(owner);
}

void RoutineScheduler::stop_all() {
    for (auto& r : runs_) kill(r);
    if (depth_ == 0) runs_.clear();
    calls_.clear();
}

bool RoutineScheduler::running(RoutineRef ref) const {
    for (auto& r : runs_)
        if (r.id == ref.id) return !r.dead;
    return false;
}

size_t RoutineScheduler::count_owned_by(const Component& owner) const {
    return std::count_if(runs_.begin(), runs_.end(), [&](const Run& r) { return r.owner == &owner && !r.dead; });
}

}  // namespace eng
