#pragma once
// Numbers from the operating system's random source (what the platform's
// std::random_device reads: getrandom on Linux and Android, the browser's
// crypto in a web build). Different on every launch and never replayed, for
// what a child must not be able to learn and for seeding a window's play;
// everything that has to repeat uses the game's seeded generator (random.h).
#include <cstdint>

namespace eng {

/// 64 bits from the operating system's random source.
uint64_t os_random();
/// In [0, n) from the same source; 0 when n is 0.
uint64_t os_random_below(uint64_t n);

}  // namespace eng
