#pragma once
// The last stage of the mix, run on the sound thread over every buffer the
// device plays (16-bit samples, interleaved channels):
//
// - headroom: every voice is mixed at kHeadroom of its volume, so a few
//   loud sounds at once (a celebration, a cheer and pouring water) still
//   fit in 16 bits; the bus then brings single sounds back up by kMakeup;
// - a limiter above that: where the sum would pass kCeiling the gain dips
//   at once and comes back smoothly, so nothing clips;
// - the fade of pausing and resuming: a few milliseconds down or up
//   instead of a cut, which clicks.
//
// fade_to() is called from the game's thread; process() from the device's.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace eng {

class MasterBus {
public:
    static constexpr float kHeadroom = 0.45f;  // each voice's share of full scale
    static constexpr float kMakeup = 1.8f;     // back up after the mix
    static constexpr float kCeiling = 0.9f;    // of full scale, never passed
    static constexpr float kRelease = 0.08f;   // seconds for the limiter to recover
    static constexpr float kFade = 0.008f;     // seconds of a pause or resume fade

    MasterBus(int rate, int channels);

    // Ramps the fade gain to 0 or 1 over kFade from where it is now.
    void fade_to(float gain);
    // The fade has reached its target of 0: the output is silent.
    bool silent() const { return silent_.load(); }

    // `count` samples of all channels, interleaved (a whole number of frames).
    void process(int16_t* samples, size_t count);

    float fade_gain() const { return fade_; }
    float limiter_gain() const { return limit_; }

private:
    int channels_;
    float fade_step_;     // fade gain change per frame
    float release_step_;  // limiter gain recovery per frame, as a factor towards 1
    std::atomic<float> target_{1};
    std::atomic<bool> silent_{false};
    float fade_ = 1;   // sound thread only
    float limit_ = 1;  // sound thread only
};

}  // namespace eng
