// The grown-ups' corner on the title as the game ships it: the gate first,
// then the two levels and assist mode, stored and heard at once; the back
// key or the tick closes it.
#include <gtest/gtest.h>

#include <string>

#include "frame/state/assist_mode.h"
#include "frame/title/exit_dialog.h"
#include "frame/title/grown_ups_corner.h"
#include "platform/ads/parental_gate.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_levels.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/game_stage.h"

using namespace eng;

namespace {

struct Corner : ::testing::Test, test::GameStage {
    Corner() {
        ExitDialog::exitcheck = false;
        prefs().set_int("PolicyOff", 100);
        open("0");
        driver.wait(4);  // the menu has come down
    }
    GrownUpsCorner& corner() { return find("GrownUps").get<GrownUpsCorner>(); }
    void answer_the_gate() {
        ParentalGate* gate = ParentalGate::current();
        ASSERT_TRUE(gate && gate->showing());
        for (int n : gate->answer()) driver.tap("GateKey" + std::to_string(n));
    }
    void open_corner() {
        driver.tap("GrownUpsBtn");
        driver.wait(0.3);
        answer_the_gate();
        driver.wait(0.1);
    }
    // A tap, and the moment its button takes to send it.
    void tap(const std::string& name) {
        driver.tap(name);
        driver.wait(0.1);
    }
    float level(SoundGroup g) { return engine.audio().group_volume(g); }
    bool lit(const std::string& name) { return find(name).get<SpriteRenderer>().color.a == 1; }
};

TEST_F(Corner, TheGearOpensItOnlyPastTheGate) {
    driver.tap("GrownUpsBtn");
    driver.wait(0.3);
    EXPECT_FALSE(corner().open()) << "the gate comes first";
    driver.tap("GateClose");  // a child gives up
    driver.wait(0.3);
    EXPECT_FALSE(corner().open());
    open_corner();
    EXPECT_TRUE(corner().open());
    // It covers the menu: a tap there reaches nothing under it.
    driver.tap("Play");
    driver.wait(0.5);
    EXPECT_FALSE(find("LoadingScreen").active_self());
}

TEST_F(Corner, EachSettingIsStoredShownAndHeardAtOnce) {
    open_corner();
    EXPECT_TRUE(lit("Music4")) << "nothing stored: full";
    EXPECT_FALSE(lit("MusicOff"));
    EXPECT_TRUE(find("AssistOff").active_self());

    tap("Music2");
    EXPECT_EQ(prefs().get_int(sound_levels::kMusicKey), 50);
    EXPECT_FLOAT_EQ(level(SoundGroup::Music), 0.5f);
    EXPECT_TRUE(lit("Music1"));
    EXPECT_TRUE(lit("Music2"));
    EXPECT_FALSE(lit("Music3"));

    tap("EffectsOff");
    EXPECT_EQ(prefs().get_int(sound_levels::kEffectsKey), 0);
    EXPECT_EQ(level(SoundGroup::Effects), 0);
    EXPECT_TRUE(lit("EffectsOff"));
    EXPECT_FALSE(lit("Effects1"));
    EXPECT_FLOAT_EQ(level(SoundGroup::Music), 0.5f) << "the other group keeps its level";

    tap("Effects3");
    EXPECT_FLOAT_EQ(level(SoundGroup::Effects), 0.75f);
    EXPECT_EQ(dynamic_cast<HeadlessAudio&>(engine.audio()).history.back(), "wiggle.ogg")
        << "a sample at the new level";

    tap("AssistSwitch");
    EXPECT_TRUE(assist_mode::on());
    EXPECT_EQ(prefs().get_int(assist_mode::kKey), 1);
    EXPECT_TRUE(find("AssistOn").active_self());
    driver.wait(0.3);  // a button takes one press at a time
    tap("AssistSwitch");
    EXPECT_FALSE(assist_mode::on());
    EXPECT_EQ(prefs().get_int(assist_mode::kKey), 0);
}

TEST_F(Corner, TheBackKeyOrTheTickClosesItAndTheMenuWorksAgain) {
    open_corner();
    driver.back();
    driver.wait(0.1);
    EXPECT_FALSE(corner().open());
    EXPECT_EQ(find("ExitDialog").position().x, 10) << "the press closed the corner and went no further";
    open_corner();
    driver.tap("CornerOk");
    driver.wait(0.1);
    EXPECT_FALSE(corner().open());
    driver.tap("Play");
    driver.wait(0.5);
    EXPECT_TRUE(find("LoadingScreen").active_self());
}

}  // namespace
