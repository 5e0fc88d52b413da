/*
 * Checks three pieces of game-wide state: the music keeper that outlives scene loads, the
 * GameManager record, and the SoundController that finds sounds by name. The fixture installs a
 * loader that builds tiny scenes, so loading "title" twice really brings a second music keeper.
 */
#include <gtest/gtest.h>

#include "frame/state/game_manager.h"
#include "frame/state/sound_controller.h"
#include "platform/audio/audio.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

struct StateTest : ::testing::Test, test::EngineFixture {
    StateTest() {
        // Every load of "title" brings its own music keeper, as the title scene does.
        engine.scenes().set_loader([](const std::string& name, Scene& s, std::string&) {
            if (name == "title") {
                auto& music = s.create("BgSound");
                music.add<BgSoundController>();
                auto& a = music.add<AudioSource>();
                a.clip = {"music_loop.ogg"};
                a.loop = true;
            }
            s.create("Level " + name);
            return true;
        });
    }
};

TEST_F(StateTest, TheFirstMusicKeeperSurvivesLoadsAndLaterCopiesGo) {
    engine.scenes().load_now("title");
    frame();
    BgSoundController* first = BgSoundController::Instance();
    ASSERT_TRUE(first);
    find("BgSound").get<AudioSource>().play();
    engine.scenes().load_now("level");
    frame();
    engine.scenes().load_now("title");
    frame();
    int keepers = 0;
    // Counts over the whole scene, since find() hands back a single object and would not show a
    // leftover copy.
    for (SceneObject* o : scene().all_objects()) keepers += o->name == "BgSound";
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(BgSoundController::Instance(), first);
    EXPECT_TRUE(find("BgSound").get<AudioSource>().is_playing());  // the music did not restart
    EXPECT_EQ(find("BgSound").get<BgSoundController>().started(), true);
}

TEST_F(StateTest, GameManagerIsOneRecordWithItsStartingValues) {
    GameManager& g = GameManager::Instance();
    EXPECT_EQ(&g, &GameManager::Instance());
    // A separate record is used for the starting values, because the shared one may have been
    // changed by other tests in the same process.
    GameManager fresh;
    EXPECT_EQ(fresh.Select_Packet, 1);
    EXPECT_EQ(fresh.i_TruckColorNo, 3);
    EXPECT_TRUE(fresh.CoinStamp);
    EXPECT_FALSE(fresh.b_ExitDialogEnable);
}

TEST_F(StateTest, SoundControllerPlaysAndStopsNamedSoundsAndIgnoresUnknownNames) {
    auto& s = make("Yaho").add<AudioSource>();
    s.clip = {"yay.ogg"};
    SoundController& sc = SoundController::Inst();
    EXPECT_EQ(&sc, &SoundController::Inst());
    // The name is that of the object holding the AudioSource, not of its clip.
    sc.SoundPlaying("Yaho");
    EXPECT_TRUE(s.is_playing());
    sc.SoundStop("Yaho");
    EXPECT_FALSE(s.is_playing());
    // No object has this name; the call must pass without logging an error.
    sc.SoundPlaying("Nobody");
    EXPECT_FALSE(log.contains("error"));
}

}  // namespace
