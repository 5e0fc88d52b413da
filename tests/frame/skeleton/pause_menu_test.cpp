// The back key in a level: the pause panel stops the game behind it, which
// goes on exactly where it was after Continue (or a second back); Home goes
// to the title; and with an advert, the gate or the rate popup up the back
// key closes that one only.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_sdk.h"
#include "platform/ads/parental_gate.h"
#include "platform/ads/rate_popup.h"
#include "platform/driver/detail/scene_dump.h"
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

}  // namespace
