#include "platform/core/os_random.h"

#include <chrono>
#include <exception>
#include <random>
#include <string>

#include "platform/core/log.h"

namespace eng {

namespace {
// Without a random device (rare: a sandbox that refuses it) the clocks are
// mixed instead: still different on every launch, though not secret.
uint64_t clock_mix() {
    static uint64_t calls = 0;
    uint64_t x = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 (uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) << 1) ^ (++calls << 32);
    // splitmix64's finaliser spreads the bits that change.
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
}  // namespace

uint64_t os_random() {
    try {
        static std::random_device device;
        return (uint64_t(device()) << 32) ^ uint64_t(device());
    } catch (const std::exception& e) {
        static bool said = false;
        if (!said) log::warning(std::string("no random device (") + e.what() + "); using the clocks instead");
        said = true;
        return clock_mix();
    }
}

uint64_t os_random_below(uint64_t n) {
    if (n == 0) return 0;
    // Drawing again above the last whole multiple of n keeps every value
    // equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t x;
    do x = os_random();
    while (x >= limit);
    return x % n;
}

}  // namespace eng
