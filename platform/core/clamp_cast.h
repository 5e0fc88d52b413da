#pragma once
// Floating point to integer without undefined behaviour. A value past either
// end of the range (or of the integer type) gives that end, and NaN gives the
// low end, so numbers from scene files, play scripts or a runaway sum can
// become counts, indices and pixels safely.
#include <cstdint>
#include <limits>

namespace eng {

/// `v` as an Int held to [lo, hi]; NaN gives lo.
template <class Int>
constexpr Int clamp_cast(double v, Int lo = std::numeric_limits<Int>::min(),
                         Int hi = std::numeric_limits<Int>::max()) {
    // double(hi) may round up to a power of two that Int cannot hold; every
    // double below it converts exactly.
    if (!(v > double(lo))) return lo;
    if (!(v < double(hi))) return hi;
    return Int(v);
}

/// A colour channel 0..1 as a byte, rounded.
constexpr uint8_t unit_to_byte(float v) { return clamp_cast<uint8_t>(v * 255.0f + 0.5f); }

}  // namespace eng
