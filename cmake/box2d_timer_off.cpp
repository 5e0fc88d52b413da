// Box2D's profiling timer, switched off: the library times every step,
// island and time-of-impact search for its b2Profile, which the game never
// reads; on Linux each reading is a clock call. This stands in for the
// library's own src/common/b2_timer.cpp (cmake/box2d.cmake).
#include "box2d/b2_timer.h"

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
