#pragma once
// The levels a player set for the music and the effects, kept in the
// preferences in percent (0 silences the group, 100 is as the game made
// it; a missing key is 100, a number outside 0..100 is held to it). The
// engine gives them to the sound device at start, whenever the
// preferences change and whenever the device is replaced, so a level set
// is heard at once and on every later launch.
#include "platform/audio/sound_group.h"

namespace eng {

class AudioDevice;
class Prefs;

namespace sound_levels {

inline constexpr const char* kMusicKey = "MusicVolume";
inline constexpr const char* kEffectsKey = "EffectsVolume";
inline constexpr int kFull = 100;

const char* key(SoundGroup group);
int stored(const Prefs& prefs, SoundGroup group);
void store(Prefs& prefs, SoundGroup group, int percent);
// The stored levels, to the device.
void apply(const Prefs& prefs, AudioDevice& device);

}  // namespace sound_levels
}  // namespace eng
