// The sound device opening beside the first frames: what was asked for
// while it opened is handed over to it, or let go where it would be heard
// too late. The device is SDL's dummy driver, opened when the test says.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/backend/sdl/detail/mixer_audio.h"
#include "platform/backend/sdl/detail/opening_audio.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

std::atomic<bool> g_may_open{false};

// Opens only once the test lets it, as a slow sound server would.
std::string open_when_let() {
    while (!g_may_open.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return MixerAudio::open_device(false);
}
std::string open_nothing() { return "no device in this test"; }

struct OpeningAudioTest : ::testing::Test, test::EngineFixture {
    OpeningAudioTest() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        g_may_open = false;
    }
    ~OpeningAudioTest() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(OpeningAudioTest, WhatPlaysWhenTheDeviceOpensGoesOnThereAndWhatWouldBeHeardTooLateIsLetGo) {
    OpeningAudio audio(engine.assets(), open_when_let);
    audio.set_group_volume(SoundGroup::Music, 0.3f);
    audio.set_muted(true);
    int music = audio.play("music_loop.ogg", 1, true, SoundGroup::Music);
    int long_ago = audio.play("crunch.ogg", 1, false, SoundGroup::Effects);  // 3.2 s
    int ended = audio.play("tap.ogg", 1, false, SoundGroup::Effects);        // 0.1 s
    audio.update(0.6);
    int fresh = audio.play("van_departs.ogg", 1, false, SoundGroup::Effects);  // 4.5 s
    audio.update(0.1);
    EXPECT_EQ(audio.device(), nullptr) << "still opening";
    EXPECT_TRUE(audio.is_playing(long_ago)) << "keeping time meanwhile";
    EXPECT_FALSE(audio.is_playing(ended));

    // Open, the device first decodes what was asked for (on its thread);
    // a frame after that hands over.
    g_may_open = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!audio.device() && std::chrono::steady_clock::now() < until) {
        audio.update(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto* mixer = dynamic_cast<MixerAudio*>(audio.device());
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->clips_held(), 4u) << "every clip asked for while it opened, decoded";
    EXPECT_TRUE(audio.is_playing(music)) << "a loop starts on the device";
    EXPECT_TRUE(audio.is_playing(fresh)) << "0.1 s late: started where it would be";
    EXPECT_FALSE(audio.is_playing(long_ago)) << "0.7 s late: let go";
    EXPECT_FALSE(audio.is_playing(ended));
    EXPECT_FLOAT_EQ(mixer->group_volume(SoundGroup::Music), 0.3f);
    EXPECT_TRUE(mixer->muted());

    // The same ids reach the device afterwards, and new sounds go straight to it.
    audio.stop(music);
    EXPECT_FALSE(audio.is_playing(music));
    int tap = audio.play("tap.ogg", 1, false, SoundGroup::Effects);
    EXPECT_TRUE(audio.is_playing(tap));
}

TEST_F(OpeningAudioTest, WithNoDeviceTheStandInTakesOverAndClipsEndWhenTheyWould) {
    OpeningAudio audio(engine.assets(), open_nothing);
    int seeds = audio.play("seeds.ogg", 1, false, SoundGroup::Effects);  // 0.6 s
    // The opening has (all but surely) ended: the frame's update hands over,
    // and its time counts once.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    audio.update(0.2);
    audio.finish_opening();
    ASSERT_NE(dynamic_cast<NoDeviceAudio*>(audio.device()), nullptr);
    audio.update(0.35);
    EXPECT_TRUE(audio.is_playing(seeds));
    audio.update(0.1);
    EXPECT_FALSE(audio.is_playing(seeds)) << "it ended 0.6 s after it started, not after the hand-over";
}

TEST_F(OpeningAudioTest, ALateStartOnTheMixerSkipsWhatWasMissedAndNothingOnceItWouldBeOver) {
    auto mixer = MixerAudio::open(engine.assets());
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->play_late("seeds.ogg", 1, SoundGroup::Effects, 0.7), -1) << "0.6 s long: over";
    int late = mixer->play_late("van_departs.ogg", 1, SoundGroup::Effects, 4.4);
    ASSERT_GE(late, 0);
    // What is left of it, 0.1 s, plays out on the device's clock.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer->is_playing(late) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(mixer->is_playing(late));
    EXPECT_LT(std::chrono::steady_clock::now() + std::chrono::seconds(4), until) << "well before the whole clip";
    // Its channel takes a new sound and lets the view go.
    EXPECT_GE(mixer->play("tap.ogg", 1, false, SoundGroup::Effects), 0);
}

}  // namespace
