#include "platform/core/random.h"

#include <algorithm>

namespace eng::random {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(12345);
    return e;
}

// The generator's numbers are fixed by the standard; the distributions are
// not (libstdc++ and libc++ pick other numbers from the same draws), so a
// seeded run maps the draws with the game's own arithmetic, the same on
// every build.

// Uniform below n (n > 0): draws from the uneven bottom part of the range
// are drawn again, so no value is favoured.
uint64_t below(uint64_t n) {
    const uint64_t uneven = (0 - n) % n;
    uint64_t x;
    do x = engine()();
    while (x < uneven);
    return x % n;
}
}  // namespace

void seed(uint64_t s) { engine().seed(s); }

int range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    return int(int64_t(min) + int64_t(below(uint64_t(int64_t(max_exclusive) - min))));
}

float range(float min, float max) {
    if (!(max > min)) return min;
    // 24 bits, 0 and 1 included: a float's whole precision.
    const float u = float(engine()() >> 40) / float((1u << 24) - 1);
    // Both products of 24-bit numbers are exact in a double, so a fused
    // multiply-add (which some compilers make of this) rounds alike.
    const float span = max - min;
    const float v = float(double(span) * double(u) + double(min));
    return std::clamp(v, min, max);
}

}  // namespace eng::random
