/*
 * Both range functions draw from one function-local 64-bit Mersenne Twister, so each draw shifts
 * what later calls return.
 */
#include "platform/core/random.h"

namespace eng::random {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(12345);
    return e;
}
}  // namespace

void seed(uint64_t s) { engine().seed(s); }

int range(int min, int max_exclusive) {
    // An empty range returns min and consumes no draw.
    if (max_exclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, max_exclusive - 1);
    return d(engine());
}

float range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(engine());
}

}  // namespace eng::random
