#pragma once
// How big a scene may get. Real scenes stay far below these (a level is a
// few dozen objects, a few hundred lines, nested a dozen deep); the limits
// keep a broken or hostile file from exhausting the stack or the memory
// before its error can be written.
#include <cstddef>

namespace eng::scene_limits {

inline constexpr int kNesting = 64;               // objects and arrays inside each other, per file
inline constexpr int kIncludeDepth = 16;          // fragments including fragments
inline constexpr size_t kObjects = 20000;         // objects in a scene, includes expanded
inline constexpr size_t kBytes = 16u << 20;       // text read, counting each inclusion of a fragment

// Where an object may end up once its parents' positions, turns and scales
// compose (each key alone is held to its own range).
inline constexpr float kWorldReach = 1e5f;        // world position, each axis
inline constexpr float kWorldScale = 1e4f;        // world scale, each axis

}  // namespace eng::scene_limits
