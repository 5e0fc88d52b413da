#pragma once
#include <cstdint>

namespace eng {

// The two groups of sounds a player can set a level for: the music, and
// everything else (the effects, the voices).
enum class SoundGroup : uint8_t { Effects, Music };
inline constexpr int kSoundGroups = 2;

}  // namespace eng
