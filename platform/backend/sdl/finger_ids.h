#pragma once
// Small, stable finger numbers for the game (0 for the first finger down,
// 1 for the second, ...) from the large ids a touch device reports. A
// number is free again once its finger lifts, so a child tapping with one
// finger always reads as finger 0.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

/// The game's finger numbers of the fingers down now.
struct FingerIds {
    std::vector<int64_t> held;  // device id by game number; -1 = free

    /// The number of a finger that just went down (a repeated down keeps its number).
    int down(int64_t device_id);
    /// The number of a finger that is down; -1 for one never seen going down.
    int find(int64_t device_id) const;
    /// The number of a finger that lifted (now free), or -1.
    int up(int64_t device_id);
    /// Forgets every finger (the window lost its touches).
    void clear() { held.clear(); }
};

}  // namespace eng
