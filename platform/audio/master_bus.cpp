/*
 * Scales 16-bit samples in place, in two stages: process_voice() brings one voice to its group's
 * level, then process() takes the whole mix through make-up gain, limiter and fade. Targets are
 * stored as atomics by the setters, while the gains chasing them move one step a frame, so a ramp
 * lasts equally long whatever the buffer size.
 */
#include "platform/audio/master_bus.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Rate and channels are held to at least 1 because both end up as divisors. At 48,000 frames a
// second a full fade takes 384 frames (0.008 x 48,000).
MasterBus::MasterBus(int rate, int channels, int voices)
    : channels_(std::max(channels, 1)),
      fade_step_(1.0f / (kFade * float(std::max(rate, 1)))),
      // The gap to full gain shrinks by this factor every frame: about 63 %
      // of it is made up in kRelease.
      release_step_(std::exp(-1.0f / (kRelease * float(std::max(rate, 1))))),
      glide_step_(1.0f / (kGlide * float(std::max(rate, 1)))),
      voices_(size_t(std::max(voices, 0))) {}

void MasterBus::fade_to(float gain) {
    target_.store(std::clamp(gain, 0.0f, 1.0f));
    if (gain > 0) silent_.store(false);
}

void MasterBus::set_group_level(SoundGroup group, float level) {
    level_[int(group)].store(std::clamp(level, 0.0f, 1.0f));
}

void MasterBus::start_voice(int voice, SoundGroup group) {
    if (voice < 0 || size_t(voice) >= voices_.size()) return;
    // The gain starts on the level itself, so nothing glides over from the slot's previous voice.
    voices_[size_t(voice)] = Voice{group, group_level(group)};
}

void MasterBus::process_voice(int voice, int16_t* samples, size_t count) {
    if (voice < 0 || size_t(voice) >= voices_.size()) return;
    Voice& v = voices_[size_t(voice)];
    const float target = group_level(v.group);
    // Exact comparison works because the ramp below ends on the target itself, through min and
    // max.
    if (v.gain == target && target == 1) return;  // as the game made it
    if (v.gain == target && target == 0) {
        std::fill(samples, samples + count, int16_t(0));
        return;
    }
    const size_t frames = count / size_t(channels_);
    for (size_t f = 0; f < frames; ++f) {
        if (v.gain < target)
            v.gain = std::min(target, v.gain + glide_step_);
        else if (v.gain > target)
            v.gain = std::max(target, v.gain - glide_step_);
        int16_t* frame = samples + f * size_t(channels_);
        for (int c = 0; c < channels_; ++c) frame[c] = int16_t(std::lround(float(frame[c]) * v.gain));
    }
}

void MasterBus::process(int16_t* samples, size_t count) {
    const float target = target_.load();
    const size_t frames = count / size_t(channels_);
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * size_t(channels_);
        // The frame's loudest channel sets the limiter for all of them, so
        // the stereo picture does not wander.
        float peak = 0;
        for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(float(frame[c]) * kMakeup));
        limit_ = 1 - (1 - limit_) * release_step_;
        // The peak already includes kMakeup: a sample of 30,000 counts as 54,000, over the ceiling
        // of about 29,490, so the gain drops to about 0.546 within this same frame.
        if (peak * limit_ > kCeiling * 32767.0f) limit_ = kCeiling * 32767.0f / peak;

        if (fade_ < target)
            fade_ = std::min(target, fade_ + fade_step_);
        else if (fade_ > target)
            fade_ = std::max(target, fade_ - fade_step_);

        const float gain = kMakeup * limit_ * fade_;
        for (int c = 0; c < channels_; ++c)
            frame[c] = int16_t(std::lround(std::clamp(float(frame[c]) * gain, -32768.0f, 32767.0f)));
    }
    if (target == 0 && fade_ == 0) silent_.store(true);
}

}  // namespace eng
