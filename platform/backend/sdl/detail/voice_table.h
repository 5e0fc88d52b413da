#pragma once
// Voice ids for a mixer whose channels are reused: an id names one channel
// and the generation of the sound started on it, so once the channel plays
// something else the old id reads as finished instead of as the new sound.
#include <cstddef>
#include <vector>

namespace eng {

struct VoiceTable {
    std::vector<int> generation;  // per channel, bumped on every start

    explicit VoiceTable(int channels = 0) : generation(size_t(channels), 0) {}

    // The id of the sound just started on `channel` (always > 0).
    int start(int channel);
    // The channel the id still owns, or -1 when it was reused or never valid.
    int channel_of(int voice) const;

    static constexpr int kMaxChannels = 256;
};

}  // namespace eng
