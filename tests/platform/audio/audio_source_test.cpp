// What a scene load does to the sounds of the scene it replaces.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

struct AudioSourceTest : ::testing::Test, test::EngineFixture {
    HeadlessAudio& device() { return static_cast<HeadlessAudio&>(engine.audio()); }
};

TEST_F(AudioSourceTest, AOneShotIsHeardWholeAcrossALoadTheSourcesOwnClipStopsWithIt) {
    auto& button = make("NextBtn").add<AudioSource>();
    button.clip = {"pour.wav"};
    button.loop = true;
    button.play();
    button.play_one_shot({"tap.wav"});  // the press that leaves the scene
    engine.scenes().load_now("next");
    frame();
    EXPECT_EQ(device().playing("pour.wav"), 0) << "the source went with its scene";
    EXPECT_EQ(device().playing("tap.wav"), 1) << "the press sound plays on";
    advance(0.2);  // tap.wav lasts 0.1 s
    EXPECT_EQ(device().playing("tap.wav"), 0);
}

}  // namespace
