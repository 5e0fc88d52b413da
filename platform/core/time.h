#pragma once
#include <cstdint>

namespace eng::time {

/// Duration of the current frame in game seconds.
float delta();
/// Game seconds since start.
double now();
/// Seconds of the platform clock (the "real time" of the tap button's scale).
double real();
/// Frames since start, the current one included.
uint64_t frame();

}  // namespace eng::time
