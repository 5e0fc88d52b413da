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

/// The music's level in the preferences.
inline constexpr const char* kMusicKey = "MusicVolume";
/// The effects' level in the preferences.
inline constexpr const char* kEffectsKey = "EffectsVolume";
/// A level as the game made it, and a missing key's.
inline constexpr int kFull = 100;

/// The preferences key of a group's level.
const char* key(SoundGroup group);
/// A group's stored level in percent, held to 0..100 (kFull when missing).
int stored(const Prefs& prefs, SoundGroup group);
/// Stores a group's level, held to 0..100.
void store(Prefs& prefs, SoundGroup group, int percent);
/// The stored levels, to the device.
void apply(const Prefs& prefs, AudioDevice& device);

}  // namespace sound_levels
}  // namespace eng
