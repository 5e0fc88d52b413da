// What a scene load does to the sounds of the scene it replaces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio.h"
#include "platform/audio/sound_levels.h"
#include "platform/prefs/prefs.h"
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

TEST_F(AudioSourceTest, TheMusicPlaysInItsGroupAndEverythingElseInTheEffects) {
    auto& music = make("BgSound").add<AudioSource>();
    music.clip = {"music_loop.wav"};
    music.loop = music.music = true;
    music.play();
    music.play_one_shot({"tap.wav"});
    auto& pour = make("Pour").add<AudioSource>();
    pour.clip = {"pour.wav"};
    pour.play();
    EXPECT_EQ(device().group_of("music_loop.wav"), SoundGroup::Music);
    EXPECT_EQ(device().group_of("tap.wav"), SoundGroup::Effects) << "a one-shot is an effect";
    EXPECT_EQ(device().group_of("pour.wav"), SoundGroup::Effects);
}

// The stored levels reach the device at once, and any device that replaces it.
TEST_F(AudioSourceTest, TheStoredLevelsAreAppliedAtOnceAndToANewDevice) {
    EXPECT_EQ(device().group_volume(SoundGroup::Music), 1) << "nothing stored: as made";
    engine.prefs().set_int(sound_levels::kMusicKey, 0);
    engine.prefs().set_int(sound_levels::kEffectsKey, 40);
    frame();
    EXPECT_EQ(device().group_volume(SoundGroup::Music), 0);
    EXPECT_FLOAT_EQ(device().group_volume(SoundGroup::Effects), 0.4f);
    engine.set_audio(std::make_unique<HeadlessAudio>());
    EXPECT_EQ(device().group_volume(SoundGroup::Music), 0);
    EXPECT_FLOAT_EQ(device().group_volume(SoundGroup::Effects), 0.4f);
    // A file edited by hand is held to the range.
    engine.prefs().set_int(sound_levels::kMusicKey, 250);
    engine.prefs().set_int(sound_levels::kEffectsKey, -3);
    frame();
    EXPECT_EQ(device().group_volume(SoundGroup::Music), 1);
    EXPECT_EQ(device().group_volume(SoundGroup::Effects), 0);
}

// A later launch: the levels a grown-up stored hold from the engine's start,
// before the first frame and the first sound.
TEST(SoundLevels, TheStoredLevelsHoldFromTheNextLaunchsStart) {
    auto dir = std::filesystem::temp_directory_path() / "cocoa-sound-levels";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs.json") << R"({"MusicVolume": 0, "EffectsVolume": 75})";
    {
        EngineConfig config;
        config.prefs_dir = dir.string();
        Engine engine(config);
        EXPECT_EQ(engine.audio().group_volume(SoundGroup::Music), 0);
        EXPECT_FLOAT_EQ(engine.audio().group_volume(SoundGroup::Effects), 0.75f);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
