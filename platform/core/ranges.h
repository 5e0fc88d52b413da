#pragma once
// The sane range of each number a scene file sets. Scenes are laid out at
// 100 px a world unit in a view about ten units wide, so a value far outside
// these is a slip of the keyboard or a hostile file, and some would overflow
// floats or upset the physics further on. A field's range holds for every
// component of a vector or colour and every element of a list.
#include <type_traits>
#include <vector>

#include "platform/core/math.h"

namespace eng {

/// The numbers a field takes, both ends included.
struct Range {
    double lo = -1e6;
    double hi = 1e6;
    /// `v` lies within (NaN never does).
    bool contains(double v) const { return v >= lo && v <= hi; }
};

namespace range {
inline constexpr Range any{-1e6, 1e6};        // a number with no range of its own
inline constexpr Range world{-1e4, 1e4};      // positions, offsets, sizes and speeds in world units
inline constexpr Range scale{-1e3, 1e3};      // scale factors
inline constexpr Range degrees{-1e4, 1e4};    // angles and turning speeds
inline constexpr Range unit{0, 1};            // colours, alpha, volumes, clip rectangles
inline constexpr Range order{-32768, 32767};  // sorting orders
inline constexpr Range count{0, 1e4};         // particle counts
inline constexpr Range rate{0, 1e4};          // per second: particles, animation frames
inline constexpr Range seconds{0, 3600};      // durations and lifetimes
}  // namespace range

// What a field gets when its description names no range: colours are 0..1,
// vectors are world values, any other number is merely bounded.
/// The range of a field of type F whose description names none.
template <class F>
constexpr Range default_range() {
    if constexpr (std::is_same_v<F, Color> || std::is_same_v<F, std::vector<Color>>)
        return range::unit;
    else if constexpr (std::is_same_v<F, Vec2> || std::is_same_v<F, Vec3> || std::is_same_v<F, Vec4> ||
                       std::is_same_v<F, std::vector<Vec2>> || std::is_same_v<F, std::vector<Vec3>>)
        return range::world;
    else
        return range::any;
}

}  // namespace eng
