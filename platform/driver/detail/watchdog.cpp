/*
 * Runs a background thread that polls an event counter and ends the process once the count has
 * stood still longer than the limit.
 */
#include "platform/driver/detail/watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/driver/detail/where_note.h"

namespace eng::monkey_detail {

// The thread starts using the other members at once, so thread_ has to stay the last one declared.
Watchdog::Watchdog(double limit_seconds) : limit_(limit_seconds), thread_([this] { watch(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Watchdog::watch() {
    using clock = std::chrono::steady_clock;
    long seen = events_;
    auto since = clock::now();
    std::unique_lock<std::mutex> hold(lock_);
    // Waking every 100 ms bounds how late a hang is noticed; stop_ ends the wait early.
    while (!wake_.wait_for(hold, std::chrono::milliseconds(100), [this] { return stop_; })) {
        if (events_ != seen) {
            seen = events_;
            since = clock::now();
        } else if (std::chrono::duration<double>(clock::now() - since).count() > limit_) {
            char line[96];
            std::snprintf(line, sizeof line, ": no progress in %g s of wall time, the game hangs\n", limit_);
            say_where_locked(line);
            std::_Exit(1);
        }
    }
}

}  // namespace eng::monkey_detail
