// The back key in a level: the pause panel stops the game behind it, which
// goes on exactly where it was after Continue (or a second back); Home goes
// to the title; and with an advert, the gate or the rate popup up the back
// key closes that one only.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/state/assist_mode.h"
#include "interaction/drag/draggable_tool.h"
#include "levels/factory/chocolate/alpha_freeze.h"
#include "levels/field/farming/farming_drag.h"
#include "levels/field/plucking/plucking_obj.h"
#include "levels/heating/heating_seeds/drag_rotation.h"
#include "levels/heating/heating_seeds/heating_seeds_obj.h"
#include "platform/ads/ad_sdk.h"
#include "platform/ads/parental_gate.h"
#include "platform/ads/rate_popup.h"
#include "platform/driver/detail/scene_dump.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/game_stage.h"

using namespace eng;

namespace {

// The scene's state, without the clock, the pause panel and the guide hand
// (which starts counting again after the game stood still).
Json world_state(Engine& engine) {
    Json all = dump_scene(engine.scenes().scene(), 0)["objects"];
    std::function<Json(const Json&)> keep = [&](const Json& list) {
        Json out = Json::array();
        for (const Json& o : list) {
            std::string name = o["name"];
            if (name == "Pause" || name.rfind("Guide", 0) == 0) continue;
            Json copy = o;
            copy["children"] = keep(o["children"]);
            out.push_back(copy);
        }
        return out;
    };
    return keep(all);
}

// Where two states first differ ("" when they do not), for a short message.
std::string difference(const Json& a, const Json& b, const std::string& at = "") {
    if (a.type() != b.type()) return at;
    if (a.is_object()) {
        std::string name = a.contains("name") ? std::string(a["name"]) : "";
        for (auto& [key, value] : a.items()) {
            if (!b.contains(key)) return at + "/" + key;
            std::string d = difference(value, b[key], at + (name.empty() ? "" : "/" + name) + "." + key);
            if (!d.empty()) return d;
        }
        return a.size() == b.size() ? "" : at;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return at + " (" + std::to_string(a.size()) + " vs " + std::to_string(b.size()) + ")";
        for (size_t i = 0; i < a.size(); ++i)
            if (std::string d = difference(a[i], b[i], at); !d.empty()) return d;
        return "";
    }
    return a == b ? "" : at + ": " + a.dump() + " vs " + b.dump();
}

void play_until(test::GameStage& stage, double game_time) {
    while (stage.engine.time() < game_time - 1e-9) stage.frame();
}

// A tap on a panel button: its message goes once the button has shrunk back.
void tap_and_let_go(test::GameStage& stage, const std::string& button) {
    stage.driver.tap(button);
    stage.advance(0.1);
}

bool paused() { return find("PausePanel").active_in_hierarchy(); }

TEST(PauseMenu, TheGameStandsStillBehindThePanelAndGoesOnWhereItWas) {
    struct Case {
        std::string scene;
        double pause_at;  // game seconds: a start bar, a routine and its tweens, a drive
        bool back_again;  // continue with the back key rather than the button
    };
    const Case cases[] = {
        {"1Farming", 1.0, false},    // the start bar fills
        {"3Plucking", 2.6, true},    // the caption springs up, Ok waits, pods grow
        {"4TruckLoad", 8.2, false},  // TruckArrive slides the basket in
        {"8FinalScene", 5.0, true},  // the van and the camera drive
    };
    for (const Case& c : cases) {
        const double end = c.pause_at + 1.5;
        Json paused_run, plain_run;
        {
            test::GameStage stage;
            stage.open(c.scene);
            play_until(stage, c.pause_at);
            stage.driver.back();  // its own frame runs; the next ones wait
            Json before = world_state(stage.engine);
            EXPECT_TRUE(paused()) << c.scene;
            EXPECT_TRUE(stage.engine.covered()) << c.scene;
            stage.advance(3.0);
            EXPECT_EQ(difference(world_state(stage.engine), before), "") << c.scene << ": nothing moves behind the panel";
            if (c.back_again)
                stage.driver.back();
            else
                tap_and_let_go(stage, "PauseContinue");
            EXPECT_FALSE(paused()) << c.scene;
            EXPECT_FALSE(stage.engine.covered()) << c.scene;
            play_until(stage, end);
            paused_run = world_state(stage.engine);
        }
        {
            test::GameStage stage;
            stage.open(c.scene);
            play_until(stage, end);
            plain_run = world_state(stage.engine);
        }
        EXPECT_EQ(difference(paused_run, plain_run), "") << c.scene << ": the paused game goes on as one never paused";
    }
}

TEST(PauseMenu, HomeGoesToTheTitle) {
    test::GameStage stage;
    stage.open("7Factory");
    stage.advance(1.0);
    stage.driver.back();
    tap_and_let_go(stage, "PauseHome");
    stage.frame();
    EXPECT_EQ(stage.scene_name(), "0Title");
    EXPECT_FALSE(stage.engine.covered());
}

// Paused, the title is the only way on, so its pictures are made while the
// panel is up; Continue expects again what the scene expected before.
TEST(PauseMenu, ThePanelExpectsTheTitleUntilContinueGivesTheSceneItsOwnBack) {
    test::GameStage stage;
    stage.open("8FinalScene");
    play_until(stage, 12.0);  // the drive ends: Replay comes in
    const std::vector<std::string> before = stage.engine.scenes().expectations();
    ASSERT_EQ(before, std::vector<std::string>{"1Farming"}) << "Replay's farm";
    stage.driver.back();
    EXPECT_EQ(stage.engine.scenes().expectations(), std::vector<std::string>{"0Title"});
    stage.driver.back();
    EXPECT_FALSE(paused());
    EXPECT_EQ(stage.engine.scenes().expectations(), before);
}

TEST(PauseMenu, TheBackKeyClosesWhatIsUpInFrontAndNothingBehindIt) {
    struct Case {
        std::string what;
        std::function<void(test::GameStage&)> open;
        std::function<bool()> showing;
    };
    std::shared_ptr<InterstitialAd> ad;  // the game keeps its adverts; the SDK only looks at them
    const Case cases[] = {
        {"an advert",
         [&](test::GameStage& stage) {
             ad = std::make_shared<InterstitialAd>("i");
             ad->load({});
             stage.advance(AdSdk::instance().settings.load_seconds + 0.1);
             ad->show();
         },
         [] { return AdSdk::current()->full_screen() != nullptr; }},
        {"the parental gate", [](test::GameStage&) { ParentalGate::ask([] {}); },
         [] { return ParentalGate::current()->showing(); }},
        {"the rate popup",
         [](test::GameStage& stage) {
             Prefs& p = stage.prefs();
             p.set_int(RatePopup::kLaunchesKey, 9);
             p.set_int(RatePopup::kEventsKey, 9);
             p.set_int(RatePopup::kFirstDayKey, 1);
             RatePopup::Instance().ShowIfConditionsMet();
         },
         [] { return RatePopup::Current()->showing(); }},
    };
    for (const Case& c : cases) {
        test::GameStage stage;
        stage.open("5Selection");
        c.open(stage);
        stage.frame();
        ASSERT_TRUE(c.showing()) << c.what;
        stage.driver.back();
        EXPECT_FALSE(c.showing()) << c.what;
        EXPECT_FALSE(paused()) << c.what << ": the back key went no further";
        EXPECT_FALSE(stage.engine.covered()) << c.what;
        stage.advance(0.5);
        EXPECT_FALSE(paused()) << c.what;
        stage.driver.back();
        EXPECT_TRUE(paused()) << c.what << ": the next back key pauses";
    }
}

// A child holds something with one hand while the other brings something
// up in front of the game, and lets go under it: that press counts for
// nothing once the game goes on, and the next one counts as ever.
TEST(PauseMenu, APressThatACoverCutOffEndsWithoutATap) {
    struct Case {
        std::string what;
        std::function<void(test::GameStage&)> open;
    };
    std::shared_ptr<InterstitialAd> ad;
    const Case cases[] = {
        {"the pause panel", [](test::GameStage& stage) { stage.driver.back(); }},
        {"an advert", [&](test::GameStage&) { ad->show(); }},
        {"the parental gate", [](test::GameStage&) { ParentalGate::ask([] {}); }},
        {"the rate popup",
         [](test::GameStage& stage) {
             Prefs& p = stage.prefs();
             p.set_int(RatePopup::kLaunchesKey, 9);
             p.set_int(RatePopup::kEventsKey, 9);
             p.set_int(RatePopup::kFirstDayKey, 1);
             RatePopup::Instance().ShowIfConditionsMet();
         }},
    };
    for (const Case& c : cases) {
        test::GameStage stage;
        stage.open("3Plucking");
        ad = std::make_shared<InterstitialAd>("i");
        ad->load({});
        Condition due;
        due.kind = Condition::Kind::Enabled;
        due.subject = "Coco1";
        due.component = "TapButton";
        ASSERT_TRUE(stage.driver.until(due, 4).ok) << c.what;
        auto plucked = [] { return find("Controller").get<PluckingObj>().Count; };

        stage.driver.press("Coco1");
        stage.advance(0.2);
        c.open(stage);
        stage.advance(0.3);
        ASSERT_TRUE(stage.engine.covered()) << c.what;
        stage.driver.release();
        stage.advance(0.3);
        stage.driver.back();  // it goes
        ASSERT_FALSE(stage.engine.covered()) << c.what;
        stage.advance(0.5);
        EXPECT_EQ(plucked(), 0) << c.what << ": the press it cut off plucks nothing";
        stage.driver.tap("Coco1");
        stage.advance(0.3);
        EXPECT_EQ(plucked(), 1) << c.what << ": the next tap plucks";
    }
}

TEST(PauseMenu, AToolHeldAWheelPressedOrAFrostRubbedWhenItPausesGoesNoFurther) {
    for (bool assist : {false, true}) {
        // Carried onto its place under the panel; in assist mode, a press
        // that did not move, which would have been a tap.
        test::GameStage stage;
        assist_mode::set(assist);
        stage.open("1Farming");
        Condition shovel;
        shovel.kind = Condition::Kind::Active;
        shovel.subject = "Shovel";
        ASSERT_TRUE(stage.driver.until(shovel, 5).ok);
        stage.advance(0.1);
        const Vec3 home = find("Shovel").local_position();
        stage.driver.press("Shovel");
        if (!assist) stage.driver.move_to(Vec2(find("Shovel").position()) + Vec2(-0.5f, 0.2f), 0.2);
        stage.driver.back();
        if (!assist) stage.driver.move_to("PShovel", 0.2);
        stage.driver.release();
        stage.driver.back();
        stage.advance(0.5);
        SceneObject& tool = find("Shovel");
        EXPECT_TRUE(tool.active_self()) << assist << ": it did not arrive";
        EXPECT_FALSE(tool.get<FarmingDrag>().in_hand_by_taps()) << assist;
        EXPECT_NEAR(glm::distance(tool.local_position(), home), 0, 1e-4) << assist << ": it went home";
        EXPECT_NEAR(find("PShovel").get<SpriteRenderer>().color.a, DraggableTool::kGhostAlpha, 1e-6) << assist;
    }
    {
        // In assist mode a press on the wheel that turns nothing is a tap,
        // unless the pause cut it off.
        test::GameStage stage;
        assist_mode::set(true);
        stage.open("2HeatingSeeds");
        HeatingSeedsObj::pipeBool = true;
        DragRotation::count = 0;
        find("WallWork").set_local_scale({1, 1, 1});
        stage.frame();
        stage.driver.press("BigWheel");
        stage.driver.back();
        stage.driver.release();
        stage.driver.back();
        stage.advance(1.0);
        EXPECT_EQ(DragRotation::count, 0);
        EXPECT_TRUE(HeatingSeedsObj::pipeBool);
        HeatingSeedsObj::pipeBool = false;
    }
    {
        test::GameStage stage;
        stage.open("7Factory");
        find("FreezerLid").set_local_position({11.2f, -1.48f, 0});
        SceneObject& frost = find("FreezeTexture");
        frost.set_active(true);
        frost.get<SpriteRenderer>().color = {1, 1, 1, 1};
        Alpha_Freeze& rubbing = frost.get<Alpha_Freeze>();
        rubbing.set_enabled(true);
        stage.frame();
        const Vec2 centre(frost.position());
        auto rub = [&](double seconds) {
            for (double t = 0; t < seconds; t += 1.0 / 60)
                stage.driver.move_to(centre + 0.3f * Vec2(std::cos(9 * t), std::sin(9 * t)), 0);
        };
        stage.driver.press("FreezeTexture");
        rub(0.5);
        stage.driver.back();  // (its own frame rubs on)
        const int rubbed = rubbing.count;
        ASSERT_GT(rubbed, 20);
        rub(0.5);
        stage.driver.back();
        rub(1.0);  // the same finger, never lifted
        EXPECT_EQ(rubbing.count, rubbed) << "the finger the pause cut off rubs no more";
        stage.driver.release();
        stage.driver.press("FreezeTexture");
        rub(0.5);
        EXPECT_GT(rubbing.count, rubbed + 20) << "a new one rubs";
    }
}

}  // namespace
