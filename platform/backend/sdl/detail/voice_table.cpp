#include "platform/backend/sdl/detail/voice_table.h"

namespace eng {

int VoiceTable::start(int channel) {
    if (channel < 0 || channel >= kMaxChannels) return -1;
    if (size_t(channel) >= generation.size()) generation.resize(size_t(channel) + 1, 0);
    int g = ++generation[size_t(channel)];
    // Wrap well before int overflow; a stale id that old is long forgotten.
    if (g >= (1 << 22)) g = generation[size_t(channel)] = 1;
    return g * kMaxChannels + channel;
}

int VoiceTable::channel_of(int voice) const {
    if (voice < kMaxChannels) return -1;  // generation 0 never started anything
    int channel = voice % kMaxChannels;
    int g = voice / kMaxChannels;
    if (size_t(channel) >= generation.size() || generation[size_t(channel)] != g) return -1;
    return channel;
}

}  // namespace eng
