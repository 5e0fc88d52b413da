#pragma once
// The last stage of the mix, run on the sound thread over every buffer the
// device plays (16-bit samples, interleaved channels):
//
// - groups: each voice belongs to a group (the music, the effects) and is
//   scaled by its group's level before it joins the mix; a new level glides
//   in over kGlide instead of stepping, which would click;
// - headroom: every voice is mixed at kHeadroom of its volume, so a few
//   loud sounds at once (a celebration, a cheer and pouring water) still
//   fit in 16 bits; the bus then brings single sounds back up by kMakeup;
// - a limiter above that: where the sum would pass kCeiling the gain dips
//   at once and comes back smoothly, so nothing clips;
// - the fade of pausing and resuming: a few milliseconds down or up
//   instead of a cut, which clicks.
//
// fade_to() and set_group_level() are called from the game's thread,
// start_voice() from it with the device locked; process() and
// process_voice() from the device's.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/sound_group.h"

namespace eng {

/// The last stage of the mix: group levels, headroom, limiter, pause fades.
class MasterBus {
public:
    /// Each voice's share of full scale.
    static constexpr float kHeadroom = 0.45f;
    /// The gain back up after the mix.
    static constexpr float kMakeup = 1.8f;
    /// Of full scale, never passed.
    static constexpr float kCeiling = 0.9f;
    /// Seconds for the limiter to recover.
    static constexpr float kRelease = 0.08f;
    /// Seconds of a pause or resume fade.
    static constexpr float kFade = 0.008f;
    /// Seconds for a group's level to go from 0 to 1.
    static constexpr float kGlide = 0.03f;

    /// The device's samples a second and channels; `voices`: how many voices (mixer channels) the groups serve.
    MasterBus(int rate, int channels, int voices = 0);

    /// Ramps the fade gain to 0 or 1 over kFade from where it is now.
    void fade_to(float gain);
    /// The fade has reached its target of 0: the output is silent.
    bool silent() const { return silent_.load(); }

    /// The level of a group, 0 to 1; its voices glide to it.
    void set_group_level(SoundGroup group, float level);
    /// The level a group's voices glide to.
    float group_level(SoundGroup group) const { return level_[int(group)].load(); }
    /// A voice of `group` starts on `voice`: at its group's level at once.
    void start_voice(int voice, SoundGroup group);
    /// One voice's samples before the mix, `count` of all channels.
    void process_voice(int voice, int16_t* samples, size_t count);

    // A whole number of frames.
    /// The whole mix: `count` samples of all channels, interleaved.
    void process(int16_t* samples, size_t count);

    /// The pause fade's gain now (the sound thread's).
    float fade_gain() const { return fade_; }
    /// The limiter's gain now (the sound thread's).
    float limiter_gain() const { return limit_; }

private:
    struct Voice {
        SoundGroup group = SoundGroup::Effects;
        float gain = 1;  // sound thread, and start_voice with the device locked
    };
    int channels_;
    float fade_step_;     // fade gain change per frame
    float release_step_;  // limiter gain recovery per frame, as a factor towards 1
    float glide_step_;    // group gain change per frame
    std::atomic<float> target_{1};
    std::atomic<bool> silent_{false};
    std::atomic<float> level_[kSoundGroups] = {1.0f, 1.0f};
    std::vector<Voice> voices_;
    float fade_ = 1;   // sound thread only
    float limit_ = 1;  // sound thread only
};

}  // namespace eng
