/*
 * Keeps each group's level as a whole percent under its own preferences key and hands it to the
 * device as a fraction.
 */
#include "platform/audio/sound_levels.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/prefs/prefs.h"

namespace eng::sound_levels {

const char* key(SoundGroup group) { return group == SoundGroup::Music ? kMusicKey : kEffectsKey; }

int stored(const Prefs& prefs, SoundGroup group) {
    return std::clamp(prefs.get_int(key(group), kFull), 0, kFull);
}

void store(Prefs& prefs, SoundGroup group, int percent) { prefs.set_int(key(group), std::clamp(percent, 0, kFull)); }

void apply(const Prefs& prefs, AudioDevice& device) {
    // The division is in floats: in ints 40 / 100 would be 0.
    for (SoundGroup g : {SoundGroup::Effects, SoundGroup::Music})
        device.set_group_volume(g, float(stored(prefs, g)) / float(kFull));
}

}  // namespace eng::sound_levels
