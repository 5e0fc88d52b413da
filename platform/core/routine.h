#pragma once
// Timed routines on C++20 coroutines. A routine is a member function that
// returns Routine and uses co_await wait(...). It is started on a component,
// runs at once to its first wait and belongs to that component from then on.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <list>
#include <string>
#include <vector>

namespace eng {

class Component;
class SceneObject;

/// What a routine waits for.
enum class WaitKind { None, Frames, GameSeconds, RealSeconds, Routine };

/// One wait, as a routine hands it to its scheduler.
struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    uint64_t routine = 0;
};

/// A routine's coroutine, owned until it is started.
class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

/// Identifies one run of a routine; wait_for takes it.
struct RoutineRef {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// What `co_await wait(...)` awaits.
struct WaitAwaitable {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = request; }
    void await_resume() const noexcept {}
};

/// Game seconds; 0 lets one frame pass.
inline WaitAwaitable wait(double seconds) {
    return {{seconds <= 0 ? WaitKind::Frames : WaitKind::GameSeconds, seconds, 0}};
}
/// An int overload so wait(0) never reads as the C library's wait(int*).
inline WaitAwaitable wait(int seconds) { return wait(double(seconds)); }
/// Until the next frame.
inline WaitAwaitable next_frame() { return {{WaitKind::Frames, 0, 0}}; }
/// Seconds of the platform clock, unaffected by the game's frame time.
inline WaitAwaitable wait_real(double seconds) { return {{WaitKind::RealSeconds, seconds, 0}}; }
/// Until that run has ended (at once if it already has).
inline WaitAwaitable wait_for(RoutineRef r) { return {{WaitKind::Routine, 0, r.id}}; }

/// Runs the routines of one scene, and its delayed calls.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine owned by `owner`: it runs at once to its first wait.
    RoutineRef start(Component& owner, Routine routine, const std::string& name);
    /// Calls `owner`'s method by name once, `seconds` from now.
    void invoke(Component& owner, const std::string& method, double seconds);

    // Phase 7 of the frame. With `only` (covering layers) just the routines
    // and delayed calls of components under those layers; the rest wait.
    /// Resumes every routine whose wait is over and runs the delayed calls that are due.
    void run_due(uint64_t frame, double game_time, double real_time, const std::vector<SceneObject*>* only = nullptr);

    /// Ends the owner's routines (deactivation).
    void stop_owned_by(const Component& owner);
    /// Ends its routines and delayed calls: the owner is going away.
    void forget(const Component& owner);
    /// Ends every routine and delayed call (the scene goes).
    void stop_all();
    /// That run has not ended yet.
    bool running(RoutineRef r) const;
    /// Runs not yet ended.
    size_t count() const { return runs_.size(); }
    /// Runs of this owner not yet ended.
    size_t count_owned_by(const Component& owner) const;

private:
    struct Run {
        uint64_t id;
        Component* owner;
        uint64_t owner_id;
        std::string name;
        Routine::Handle handle;
        WaitRequest wait;
        uint64_t wake_frame = 0;
        double wake_time = 0;
        bool dead = false;
        bool executing = false;
    };
    struct DelayedCall {
        Component* owner;
        uint64_t owner_id;
        std::string method;
        double due;
        bool dead = false;
    };
    /// Resumes once; returns false when the run is over.
    bool step(Run& run);
    void schedule(Run& run);
    void kill(Run& run);
    bool waiting_done(const Run& run, uint64_t frame, double game_time, double real_time) const;

    std::list<Run> runs_;
    std::vector<DelayedCall> calls_;
    uint64_t next_id_ = 0;
    uint64_t frame_ = 0;
    double game_time_ = 0;
    double real_time_ = 0;
    bool running_ = false;
    int depth_ = 0;          // nested resumes in progress
    void sweep();
};

}  // namespace eng
