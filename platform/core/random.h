#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The game's one random source; seedable so headless runs repeat exactly.
namespace random {

/// Starts the game's draws again from `seed`.
void seed(uint64_t seed);
/// Integer in [min, max) (max exclusive), like the game's child-index picks.
int range(int min, int max_exclusive);
/// Float in [min, max] (both inclusive).
float range(float min, float max);

}  // namespace random
}  // namespace eng
