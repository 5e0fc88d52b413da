// The mixer on SDL's dummy sound driver: real decoding and channels, no
// device.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/assets/asset_library.h"
#include "platform/backend/sdl/detail/mixer_audio.h"
#include "platform/core/log.h"

namespace {

TEST(MixerAudio, AClipNotPlayedForAWhileIsLetGoAndComesBackWhenPlayed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::log::set_echo(false);
    eng::AssetLibrary assets(std::string(COCOA_BUILD_DATA_DIR) + "/assets");
    auto mixer = eng::MixerAudio::open(assets);
    ASSERT_TRUE(mixer) << "the dummy driver always opens";
    int tap = mixer->play("clunk.wav", 1, false);
    int music = mixer->play("music_loop.wav", 1, true);
    ASSERT_GE(tap, 0);
    ASSERT_GE(music, 0);
    EXPECT_EQ(mixer->clips_held(), 2u);
    mixer->stop(tap);  // game time runs ahead of the device here: end it
    // Just short of the limit both stay; past it, the tap (ended) goes and
    // the music, still playing, stays.
    for (double t = 0; t < eng::MixerAudio::kForgetAfter - 1; t += 0.5) mixer->update(0.5);
    EXPECT_EQ(mixer->clips_held(), 2u);
    for (int i = 0; i < 6; ++i) mixer->update(0.5);
    EXPECT_EQ(mixer->clips_held(), 1u);
    EXPECT_TRUE(mixer->is_playing(music));
    // Played again, it is decoded again and plays.
    int again = mixer->play("clunk.wav", 1, false);
    EXPECT_GE(again, 0);
    EXPECT_EQ(mixer->clips_held(), 2u);
    mixer.reset();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
