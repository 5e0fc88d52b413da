#pragma once
// One seeded source for the monkey's choices, apart from the game's own.
#include <cstddef>
#include <cstdint>
#include <random>

namespace eng::monkey_detail {

/// The monkey's dice: the same seed throws the same numbers in every build.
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

}  // namespace eng::monkey_detail
