#pragma once
// Ends the process when one event of a monkey's run makes no progress for
// too long: a game stuck in a loop never returns to the monkey to be
// reported otherwise.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace eng::monkey_detail {

/// A thread that watches the events go by and ends the process, naming the event, when one hangs.
class Watchdog {
public:
    explicit Watchdog(double limit_seconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    /// Another event has begun: the clock starts again.
    void next_event() { ++events_; }

private:
    void watch();

    double limit_;
    std::atomic<long> events_{0};
    std::mutex lock_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace eng::monkey_detail
