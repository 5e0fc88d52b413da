#pragma once
// How much an asset may hold. The game's own stay far below these (the
// largest picture is 30 KB with some 4,200 outline points, the music loop
// 0.9 MB); the limits keep a broken or hostile file from filling the memory
// or holding up the first frame. Each is checked before anything is read
// or drawn; what passes them is refused with one log line and drawn as the
// checker, or stays silent.
#include <cstddef>

namespace eng::asset_limits {

/// A picture file's bytes.
inline constexpr size_t kPictureBytes = size_t(1) << 20;
// A picture's outline points (svg_point_count). The rasterizer's time grows
// faster than the points: 16,000 of a traced outline take some 70 ms at
// 1000 px, 16,000 random lines across the whole picture (as hostile as a
// path gets) about 6 s, where 300,000 took a minute.
/// A picture's outline points.
inline constexpr size_t kPicturePoints = 16000;
/// A sound file's bytes.
inline constexpr size_t kSoundBytes = size_t(16) << 20;
/// The font file's bytes.
inline constexpr size_t kFontBytes = size_t(8) << 20;
// Sprite collections, the house adverts' list.
/// A list's bytes.
inline constexpr size_t kListBytes = size_t(1) << 20;

}  // namespace eng::asset_limits
