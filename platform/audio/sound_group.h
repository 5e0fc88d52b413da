#pragma once
#include <cstdint>

namespace eng {

// The voices (the cheers, the caption) are effects.
/// The two groups of sounds a player can set a level for: the music, and everything else.
enum class SoundGroup : uint8_t { Effects, Music };
/// How many groups there are.
inline constexpr int kSoundGroups = 2;

}  // namespace eng
