/*
 * Defines the pointer release count that all counters share, starting at zero.
 */
#include "tests/platform/driver/driver_fixture.h"

namespace test {
int PointerCounter::ups_total = 0;
}  // namespace test
