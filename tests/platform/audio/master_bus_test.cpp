// The master bus over the whole mix: headroom and a limiter so nothing
// clips, and short fades instead of cuts when the sound pauses or resumes.
#include "platform/audio/master_bus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace eng;

namespace {

constexpr int kRate = 44100;

// `seconds` of a stereo sine at `level` of full scale (as the mixer hands it
// over, after each voice's headroom).
std::vector<int16_t> tone(float level, double seconds, double hz = 440) {
    std::vector<int16_t> s(size_t(seconds * kRate) * 2);
    for (size_t f = 0; f < s.size() / 2; ++f) {
        auto v = int16_t(std::lround(level * 32767 * std::sin(2 * M_PI * hz * double(f) / kRate)));
        s[2 * f] = s[2 * f + 1] = v;
    }
    return s;
}

float peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int m = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) m = std::max(m, std::abs(int(s[i])));
    return float(m) / 32767;
}

TEST(MasterBus, SingleSoundsComeBackUpAndOverlapsAreHeldUnderTheCeiling) {
    const float h = MasterBus::kHeadroom;
    struct Case {
        const char* what;
        float in;        // peak of the mix, of full scale
        float expected;  // peak out
    };
    const Case cases[] = {
        {"one sound peaking at -3 dB", 0.708f * h, 0.708f * h * MasterBus::kMakeup},
        {"a quiet one", 0.1f * h, 0.1f * h * MasterBus::kMakeup},
        {"celebration, cheer and pour at once", 3 * 0.708f * h, MasterBus::kCeiling},
        {"a full-scale mix", 1.0f, MasterBus::kCeiling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MasterBus bus(kRate, 2);
        auto s = tone(std::min(c.in, 1.0f), 0.5);
        bus.process(s.data(), s.size());
        EXPECT_NEAR(peak(s), c.expected, 0.01f);
        EXPECT_LE(peak(s), MasterBus::kCeiling + 1e-4f) << "never clips";
    }
}

TEST(MasterBus, TheLimiterLetsGoSoonAfterALoudMoment) {
    MasterBus bus(kRate, 2);
    auto loud = tone(1.0f, 0.2);
    bus.process(loud.data(), loud.size());
    EXPECT_LT(bus.limiter_gain(), 0.6f);
    auto quiet = tone(0.1f, 0.5);
    bus.process(quiet.data(), quiet.size());
    EXPECT_GT(bus.limiter_gain(), 0.99f);
    EXPECT_NEAR(peak(quiet, quiet.size() / 2), 0.1f * MasterBus::kMakeup, 0.005f);
}

TEST(MasterBus, PauseAndResumeFadeOverAFewMillisecondsInsteadOfCutting) {
    MasterBus bus(kRate, 2);
    const auto ramp = size_t(MasterBus::kFade * kRate);  // frames of a fade
    const float level = 0.3f;
    // A steady level, so every change comes from the fade.
    std::vector<int16_t> s(4 * ramp * 2, int16_t(level * 32767));
    bus.fade_to(0);
    EXPECT_FALSE(bus.silent());
    bus.process(s.data(), s.size());
    float full = level * MasterBus::kMakeup * 32767;
    EXPECT_NEAR(s[0], full, full * 0.01f) << "it starts where the sound is";
    EXPECT_NEAR(s[2 * (ramp / 2)], full / 2, full * 0.02f) << "half way down half way through";
    for (size_t f = 1; f < s.size() / 2; ++f)
        EXPECT_LE(std::abs(s[2 * f] - s[2 * (f - 1)]), full / float(ramp) + 2) << "no step larger than the ramp's";
    EXPECT_EQ(s[2 * ramp + 2], 0);
    EXPECT_TRUE(bus.silent());

    std::fill(s.begin(), s.end(), int16_t(level * 32767));
    bus.fade_to(1);
    EXPECT_FALSE(bus.silent());
    bus.process(s.data(), s.size());
    EXPECT_LT(std::abs(s[0]), full / float(ramp) + 2) << "it comes back from silence";
    EXPECT_NEAR(s[2 * ramp + 2], full, full * 0.01f);
}

// Each voice passes its group's level before the mix: the music and the
// effects are set apart, and 0 silences a group.
TEST(MasterBus, EachVoiceIsScaledByItsGroupsLevel) {
    struct Case {
        const char* what;
        float music, effects;      // the groups' levels
        float music_out, effects_out;  // the peaks of a full-scale voice of each
    };
    const Case cases[] = {
        {"both as made", 1, 1, 1, 1},
        {"the music off", 0, 1, 0, 1},
        {"the effects off", 1, 0, 1, 0},
        {"the music at a quarter, the effects at half", 0.25f, 0.5f, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MasterBus bus(kRate, 2, 4);
        bus.set_group_level(SoundGroup::Music, c.music);
        bus.set_group_level(SoundGroup::Effects, c.effects);
        bus.start_voice(0, SoundGroup::Music);
        bus.start_voice(3, SoundGroup::Effects);
        auto music = tone(1.0f, 0.1), effect = tone(1.0f, 0.1);
        bus.process_voice(0, music.data(), music.size());
        bus.process_voice(3, effect.data(), effect.size());
        EXPECT_NEAR(peak(music), c.music_out, 0.001f);
        EXPECT_NEAR(peak(effect), c.effects_out, 0.001f);
    }
}

TEST(MasterBus, AGroupsNewLevelGlidesInAndAVoiceStartsAtItsGroupsLevel) {
    MasterBus bus(kRate, 2, 2);
    const auto glide = size_t(MasterBus::kGlide * kRate);  // frames from 1 to 0
    const float level = 0.5f;
    bus.start_voice(1, SoundGroup::Music);
    bus.set_group_level(SoundGroup::Music, 0);
    std::vector<int16_t> s(2 * glide * 2, int16_t(level * 32767));
    bus.process_voice(1, s.data(), s.size());
    const float full = level * 32767;
    EXPECT_NEAR(s[0], full, full * 0.01f) << "it starts where the voice was";
    EXPECT_NEAR(s[2 * (glide / 2)], full / 2, full * 0.02f) << "half way down half way through";
    for (size_t f = 1; f < s.size() / 2; ++f)
        EXPECT_LE(std::abs(s[2 * f] - s[2 * (f - 1)]), full / float(glide) + 2) << "no step larger than the glide's";
    EXPECT_EQ(s[2 * glide + 2], 0);

    // A voice started while its group is off is silent from its first sample.
    bus.start_voice(0, SoundGroup::Music);
    auto fresh = tone(1.0f, 0.05);
    bus.process_voice(0, fresh.data(), fresh.size());
    EXPECT_EQ(peak(fresh), 0);
    // Voices the bus does not serve pass as they are.
    auto other = tone(1.0f, 0.05);
    bus.process_voice(7, other.data(), other.size());
    EXPECT_NEAR(peak(other), 1, 0.001f);
}

}  // namespace
