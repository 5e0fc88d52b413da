// The final scene as the game ships it, reached from the title as in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "frame/ads/mob_ads_network.h"
#include "platform/ads/ad_sdk.h"
#include "platform/audio/audio.h"
#include "platform/backend/sdl/offscreen.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/game_stage.h"

using namespace eng;

namespace {

Condition active(const char* name, bool on = true) {
    Condition c;
    c.kind = on ? Condition::Kind::Active : Condition::Kind::Inactive;
    c.subject = name;
    return c;
}

// The banner comes with the start bar and goes when the drive begins.
TEST(FinalScene, TheBannerShowsOnlyWhileTheStartBarGrows) {
    test::GameStage g;
    g.prefs().set_int("PolicyOff", 100);
    g.open("0");
    g.driver.wait(2);  // advertising has started and the banner has loaded
    g.open("1");       // the farm hides it, and no level shows it again
    ASSERT_FALSE(AdSdk::instance().banner_on_screen());
    g.open("8FinalScene");
    for (int second = 0; second < 3; ++second, g.driver.wait(1)) {
        ASSERT_TRUE(find("StartOverlay").active_self());
        EXPECT_TRUE(AdSdk::instance().banner_on_screen()) << "after " << second << " s";
    }
    g.driver.until(active("StartOverlay", false), 4);
    EXPECT_FALSE(AdSdk::instance().banner_on_screen());
    if (g.engine.covered()) g.driver.tap("AdClose");  // the interstitial at the bar's end
    g.driver.until(active("Canvas_Ad"), 8);
    EXPECT_FALSE(AdSdk::instance().banner_on_screen());
}

// Home from the end panel: the title comes back with the music that was
// already playing, not started over.
TEST(FinalScene, HomeReturnsToTheTitleWithTheMusicGoingOn) {
    test::GameStage g;
    g.open("0");
    g.driver.wait(0.5);
    g.open("8FinalScene");
    g.driver.until(active("Canvas_Ad"), 8);
    ASSERT_TRUE(find("Canvas_Ad").active_self());
    g.driver.tap("Home");
    g.driver.wait(0.5);
    EXPECT_EQ(g.scene_name(), "0Title");
    EXPECT_TRUE(find("BgSound").get<AudioSource>().is_playing());
    auto& history = dynamic_cast<HeadlessAudio&>(g.engine.audio()).history;
    EXPECT_EQ(std::count(history.begin(), history.end(), "music_loop.ogg"), 1);
}

// The van that drives off at the end is the one the box was loaded into:
// the same pictures, with its back shut, as it left the chocolate factory.
TEST(FinalScene, TheVanIsTheOneThatLeftTheChocolateFactory) {
    auto look = [](const std::string& scene) {
        test::GameStage g;
        g.open(scene);
        std::vector<std::string> pictures;
        auto add = [&](const SceneObject& o) {
            if (auto* r = o.try_get<SpriteRenderer>(); r && o.active_in_hierarchy()) pictures.push_back(r->sprite.name);
        };
        SceneObject& van = find("Van");
        if (scene == "7Factory") find("DoorM").set_active(false);  // as BoxPack shuts it before the drive
        add(van);
        for (SceneObject* c : van.children()) {
            add(*c);
            for (SceneObject* cc : c->children()) add(*cc);
        }
        std::sort(pictures.begin(), pictures.end());
        return pictures;
    };
    std::vector<std::string> factory = look("7Factory");
    EXPECT_EQ(look("8FinalScene"), factory);
    EXPECT_NE(std::find(factory.begin(), factory.end(), "chocolate/van_rear_closed.svg"), factory.end());
}

// The end panel's big Replay leads to the farm, whose pictures were made
// while the panel was up, so its first frame rasterizes nothing.
TEST(FinalScene, ReplayLeadsToAFirstFrameWithNothingToMake) {
    test::GameStage g;
    g.open("8FinalScene");
    OffscreenCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    auto frame = [&] { g.driver.frame(), canvas.draw(g.engine); };
    while (!find("Canvas_Ad").active_self() && g.driver.game_time() < 20) {
        if (g.engine.covered()) g.driver.tap("AdClose");  // the interstitial at the bar's end
        frame();
    }
    ASSERT_TRUE(find("Canvas_Ad").active_self());
    // Until the worker has been idle a while (it runs in idle time only).
    for (int idle = 0, made = -1, i = 0; idle < 100 && i < 5000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame();
        idle = canvas.stats().rasterized == made ? idle + 1 : 0;
        made = canvas.stats().rasterized;
    }
    const int waited = canvas.stats().rasterized_in_frame;
    g.driver.tap("Replay");
    for (int i = 0; i < 60 && g.scene_name() != "1Farming"; ++i) canvas.draw(g.engine), g.driver.frame();
    ASSERT_EQ(g.scene_name(), "1Farming");
    canvas.draw(g.engine);
    EXPECT_EQ(canvas.stats().rasterized_in_frame, waited) << "no picture made on the first frame";
}

}  // namespace
