/*
 * Hooks the fatal signals for as long as a CrashNote lives and puts the earlier handlers back at
 * its end. On a crash the handler reports where the run was, then lets the signal end the process.
 * Sanitizer builds also register a callback for the sanitizer's own death.
 */
#include "platform/driver/detail/crash_note.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iterator>

#include "platform/driver/detail/where_note.h"

// A sanitizer build gets its report named too.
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

namespace eng::monkey_detail {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Slot of a signal in previous_; only for signals listed in kSignals.
size_t index(int sig) { return size_t(std::find(std::begin(kSignals), std::end(kSignals), sig) - kSignals); }

void report_crash(int sig) {
    char line[64];
    std::snprintf(line, sizeof line, ": the game crashed (signal %d)\n", sig);
    say_where(line);
    // The default action must be back before the raise, or the signal would come here again
    // instead of ending the process.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

#ifdef COCOA_SANITIZED
void report_sanitizer() { say_where(": the sanitizer report above\n"); }
#endif

}  // namespace

static_assert(std::size(kSignals) == 5, "CrashNote keeps one handler a signal");

CrashNote::CrashNote() {
    for (int sig : kSignals) previous_[index(sig)] = std::signal(sig, report_crash);
#ifdef COCOA_SANITIZED
    __sanitizer_set_death_callback(report_sanitizer);
#endif
}

CrashNote::~CrashNote() {
    for (int sig : kSignals) std::signal(sig, previous_[index(sig)]);
#ifdef COCOA_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#endif
}

}  // namespace eng::monkey_detail
