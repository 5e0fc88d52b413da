// The advertising SDK stand-in: every event in a later frame than its cause,
// loads that take the network's time and fill by the setting, the banner
// strip, and full-screen adverts that cover the game until they close.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_sdk.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/ui.h"
#include "tests/platform/driver/driver_fixture.h"

using namespace eng;

namespace {

struct AdSdkTest : ::testing::Test, test::DriverFixture {
    // What the listeners heard, in order of arrival, as "who what", for example "i opening".
    std::vector<std::string> events;
    // The defaults are shared by the whole program, so the copy taken before a test changes them
    // is put back in the destructor.
    AdSettings saved = AdSdk::defaults();
    ~AdSdkTest() override { AdSdk::defaults() = saved; }

    // Makes a listener that writes all its callbacks to the events list under the given name. The
    // callbacks hold a pointer to this fixture, so they must not run after it is gone.
    AdListener recorder(const std::string& who) {
        auto note = [this, who](const std::string& what) { events.push_back(who + " " + what); };
        return {
            .loaded = [note] { note("loaded"); },
            .failed_to_load = [note](const std::string& m) { note("failed to load: " + m); },
            .opening = [note] { note("opening"); },
            .closed = [note] { note("closed"); },
            .leaving_application = [note] { note("leaving"); },
            .failed_to_show = [note](const std::string& m) { note("failed to show: " + m); },
            .earned_reward = [note](const AdReward& r) { note("reward " + r.type); },
        };
    }
    // Makes an advert with the name as its unit, loads it and waits out the load time. It comes
    // back ready to show only if the fill setting lets it load, and its "loaded" entry is then
    // already in the events.
    template <class T, class... A>
    std::shared_ptr<T> loaded(const std::string& who, A... args) {
        auto ad = std::make_shared<T>(who, args...);
        ad->set_listener(recorder(who));
        ad->load({{"game"}, {}});
        advance(AdSdk::instance().settings.load_seconds);
        return ad;
    }
    // Dereferences what the driver finds, so the object has to exist by the time this is called.
    SceneObject& sdk_part(const std::string& name) { return *driver.find(name); }
};

TEST_F(AdSdkTest, EventsComeInALaterFrameAfterTheNetworkTime) {
    AdSdk& sdk = AdSdk::instance();
    bool ready = false;
    sdk.initialize([&] { ready = true; });
    EXPECT_FALSE(ready);
    // Stops one frame short of the due time, so the next single frame must bring the answer: not
    // early and not late.
    advance(sdk.settings.init_seconds - 1.0 / 60);
    EXPECT_FALSE(ready);
    frame();
    EXPECT_TRUE(ready);

    auto ad = std::make_shared<InterstitialAd>("unit-a");
    ad->set_listener(recorder("a"));
    ad->load({{"game"}, {{"npa", "1"}}});
    EXPECT_TRUE(events.empty());
    // The same one-frame bracket as for the start, now around the load.
    advance(sdk.settings.load_seconds - 1.0 / 60);
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_EQ(events, std::vector<std::string>{"a loaded"});
    // Starting the SDK is not counted as a request; only the load is.
    ASSERT_EQ(sdk.requests().size(), 1u);
    EXPECT_EQ(sdk.requests()[0].unit, "unit-a");
    EXPECT_EQ(sdk.requests()[0].request.extras.at("npa"), "1");
    EXPECT_TRUE(log.contains("ad request 1: interstitial unit-a (keywords: game; extras: npa=1)"));

    ad->show();
    EXPECT_EQ(events.size(), 1u);  // opening comes in the next frame
    frame();
    EXPECT_EQ(events.back(), "a opening");
}

TEST_F(AdSdkTest, LoadsFillByTheSetting) {
    struct Case {
        AdFill fill;
        std::vector<std::string> outcomes;
    };
    const std::vector<Case> cases = {
        {AdFill::Always, {"x loaded", "x loaded", "x loaded"}},
        {AdFill::Never, {"x failed to load: No fill", "x failed to load: No fill", "x failed to load: No fill"}},
        {AdFill::Alternate, {"x failed to load: No fill", "x loaded", "x failed to load: No fill"}},
    };
    for (const Case& c : cases) {
        // Set before the new fixture is built, because a new SDK takes its settings from the
        // defaults.
        AdSdk::defaults().fill = c.fill;
        test::EngineFixture fresh;  // a new run, with a new SDK
        std::vector<std::string> got;
        auto ad = std::make_shared<InterstitialAd>("x");
        // Only the two outcomes of a load are listened for; the other callbacks stay empty.
        ad->set_listener({.loaded = [&] { got.push_back("x loaded"); },
                          .failed_to_load = [&](const std::string& m) { got.push_back("x failed to load: " + m); }});
        // The same advert is loaded three times, a second apart, so one load has ended before the
        // next begins. Alternate must start with a failure, then fill, then fail again.
        for (int i = 0; i < 3; ++i) {
            ad->load({});
            fresh.advance(1.0);
        }
        EXPECT_EQ(got, c.outcomes) << ad_fill_name(c.fill);
    }
}

TEST_F(AdSdkTest, TheBannerShowsOnceLoadedUntilHiddenAndRetriesLessOftenWhileNothingFills) {
    auto banner = std::make_shared<BannerView>("b", AdSize::SmartBanner, AdPosition::Top);
    banner->set_listener(recorder("b"));
    // The wish to be hidden is kept through the load, which would otherwise put the banner up by
    // itself.
    banner->hide();  // hidden before it loaded: it stays hidden
    banner->load({});
    advance(1.0);
    EXPECT_TRUE(banner->is_loaded());
    EXPECT_FALSE(AdSdk::instance().banner_on_screen());
    // A banner that is already loaded goes up within this call, with no frame in between.
    banner->show();
    EXPECT_TRUE(AdSdk::instance().banner_on_screen());
    // The strip keeps to the very top of the screen.
    UiPanel& strip = sdk_part("AdBannerStrip").get<UiPanel>();
    // The rectangle's y is its lower edge, counted from the bottom: 640 high less a strip of 44
    // gives 596.
    EXPECT_FLOAT_EQ(strip.rect.y, 640 - 44);
    banner->destroy();
    EXPECT_FALSE(AdSdk::instance().banner_on_screen());

    // Changes only the running SDK, not the shared defaults, and only after the first banner has
    // filled.
    AdSdk::instance().settings.fill = AdFill::Never;
    auto failing = std::make_shared<BannerView>("f", AdSize::SmartBanner, AdPosition::Top);
    failing->load({});
    // Long enough for the first failure and the wait after it, so the banner has asked again
    // without a new call to load.
    advance(1.0 + AdSdk::instance().settings.banner_retry_seconds);
    EXPECT_EQ(AdSdk::instance().requests().size(), 3u);  // "b", "f" and "f" again
    // Less often while nothing fills: 60 s after the second failure.
    advance(31.0);
    EXPECT_EQ(AdSdk::instance().requests().size(), 3u);
    // Makes 61.5 s since the second request was counted: past the 60 s wait, with a little over
    // for the time that request took to fail.
    advance(30.5);
    EXPECT_EQ(AdSdk::instance().requests().size(), 4u);
}

TEST_F(AdSdkTest, AFullScreenAdvertCoversTheGameUntilItsCloseButton) {
    AdSdk& sdk = AdSdk::instance();
    // Without this the game's sound would not be expected to stop under the advert.
    sdk.set_pause_while_shown(true);
    auto ad = loaded<InterstitialAd>("i");
    ad->show();
    // The cover is up as soon as show returns, though the "opening" event still waits for the next
    // frame.
    EXPECT_TRUE(engine.covered());
    EXPECT_TRUE(audio->paused);
    EXPECT_TRUE(driver.find("AdClose")->active_in_hierarchy());  // at once
    // Game time must stand still while the advert is up, even as three seconds of frames go by.
    double game_time = engine.time();
    advance(3.0);
    EXPECT_DOUBLE_EQ(engine.time(), game_time);

    // A second show while the advert is up is ignored: the list below has one "opening" and no
    // failure.
    ad->show();  // once per load
    driver.tap("AdClose");
    EXPECT_FALSE(engine.covered());
    EXPECT_FALSE(audio->paused);
    // Showing uses up the load, so the advert has to be loaded again before another show.
    EXPECT_FALSE(ad->is_loaded());
    EXPECT_EQ(events, (std::vector<std::string>{"i loaded", "i opening", "i closed"}));
}

// A loaded full-screen advert's screen waits built and hidden, named for
// the drawing to make ahead, until that advert shows, goes or fails.
TEST_F(AdSdkTest, ALoadedFullScreenAdvertsScreenWaitsHiddenUntilItShowsGoesOrFails) {
    AdSdk& sdk = AdSdk::instance();
    // Asks afresh at each call, since the waiting screen is replaced or dropped as adverts come
    // and go.
    auto expected = [&] { return engine.scenes().expected_screen(); };
    auto ad = loaded<InterstitialAd>("i");
    ASSERT_NE(expected(), nullptr);
    EXPECT_EQ(expected()->name, "AdScreen");
    EXPECT_FALSE(expected()->active_in_hierarchy()) << "nothing shows early";
    EXPECT_FALSE(engine.covered());
    ad->show();
    frame();
    EXPECT_EQ(expected(), nullptr) << "shown";
    // Closes the advert from code, so that the next one starts with nothing on screen.
    sdk.close_full_screen();

    auto never_shown = loaded<RewardedAd>("r");
    EXPECT_NE(expected(), nullptr);
    // Destroying a loaded advert must also drop the screen that was built for it.
    never_shown->destroy();
    frame();
    EXPECT_EQ(expected(), nullptr) << "gone unshown";

    // Both kinds loaded: the interstitial's screen first, the game shows
    // it by itself; the rewarded one's too, hidden, until it goes.
    auto screens = [&] {
        std::vector<std::string> names;
        for (SceneObject* s : engine.scenes().expected_screens()) {
            EXPECT_FALSE(s->active_in_hierarchy()) << s->name << ": nothing shows early";
            names.push_back(s->name);
        }
        return names;
    };
    auto both_i = loaded<InterstitialAd>("both i");
    auto both_r = loaded<RewardedAd>("both r");
    // The order matters: the interstitial's screen is named first, and the rewarded one waits
    // under a name of its own.
    EXPECT_EQ(screens(), (std::vector<std::string>{"AdScreen", "AdScreenAhead"}));
    both_r->show();
    frame();
    // While one advert is up no screen waits, not even that of the interstitial, which is still
    // loaded.
    EXPECT_EQ(screens(), std::vector<std::string>{}) << "one is up";
    sdk.close_full_screen();
    frame();
    // The rewarded advert has been used, so only the interstitial gets a screen again.
    EXPECT_EQ(screens(), std::vector<std::string>{"AdScreen"}) << "the interstitial's alone, built again";
    // Clears the field, so that the next advert's screen is the only one that can be waiting.
    both_i->destroy();
    frame();

    auto again = loaded<InterstitialAd>("again");
    EXPECT_NE(expected(), nullptr);
    sdk.settings.fill = AdFill::Never;
    // Loading again gives up the filled advert. When the new load finds nothing, there is no
    // advert left to keep a screen for.
    again->load({{"game"}, {}});
    advance(sdk.settings.load_seconds);
    EXPECT_EQ(expected(), nullptr) << "loading again, and failing";
}

// A banner shows the moment it fills, so whichever advert it fills with
// already has its strip built hidden and named for the drawing: its poster
// and headline are made at the sizes the banner shows them, not on the
// frame that first shows it.
TEST_F(AdSdkTest, ALoadingBannersStripsWaitHiddenForItsPosterAndHeadlineToBeMadeAhead) {
    // Describes the items with a picture or text as "picture|text|x,y,wxh". Two descriptions match
    // only if content, place and size all agree, so a poster made at another size counts as a
    // different one.
    auto drawn = [](SceneObject& root) {
        std::vector<std::string> out;
        for (const UiItem& u : screen_ui_list(root))
            if (!u.picture.empty() || !u.text.empty())
                out.push_back(u.picture + "|" + u.text + "|" + std::to_string(u.rect.x) + "," +
                              std::to_string(u.rect.y) + "," + std::to_string(u.rect.w) + "x" +
                              std::to_string(u.rect.h));
        return out;
    };
    auto banner = std::make_shared<BannerView>("b", AdSize::SmartBanner, AdPosition::Top);
    banner->load({});
    // Read straight after load, with no frame between: the strips must be there before it is known
    // what will fill.
    const std::vector<SceneObject*> ahead = engine.scenes().expected_screens();
    ASSERT_EQ(ahead.size(), 1u) << "named while it loads";
    EXPECT_EQ(ahead[0]->name, "AdBannersAhead");
    EXPECT_FALSE(ahead[0]->active_in_hierarchy()) << "nothing shows early";
    // Noted down before the load ends, since the hidden strips need not stay as they are once the
    // banner shows.
    const std::vector<std::string> made = drawn(*ahead[0]);

    advance(AdSdk::instance().settings.load_seconds);
    ASSERT_TRUE(AdSdk::instance().banner_on_screen());
    const std::vector<std::string> shown = drawn(sdk_part("AdBanner"));
    // With an empty list the loop below would pass without having compared anything.
    ASSERT_FALSE(shown.empty());
    // Checked one way only: the hidden strips may hold more than is shown, as they cover other
    // adverts too.
    for (const std::string& item : shown)
        EXPECT_NE(std::find(made.begin(), made.end(), item), made.end()) << item << " was not made ahead";

    // A full-screen advert loaded meanwhile comes first; the strips stay named.
    auto full = loaded<InterstitialAd>("i");
    std::vector<std::string> names;
    for (SceneObject* s : engine.scenes().expected_screens()) names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"AdScreen", "AdBannersAhead"}));
}

TEST_F(AdSdkTest, TheRewardedPosterCountsDownThenRewards) {
    struct Case {
        const char* name;
        // Seconds watched before the close button is tapped; the value must be shorter than the
        // reward time for the early case to mean anything.
        double close_after;  // < 0: watched to the end
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"watched", -1, {"r loaded", "r opening", "r reward star", "r closed"}},
        {"closed early", 2.0, {"r loaded", "r opening", "r closed"}},
    };
    for (const Case& c : cases) {
        // Both cases write to the same list, so it is emptied before the advert loads.
        events.clear();
        auto ad = loaded<RewardedAd>("r");
        ad->show();
        frame();
        if (c.close_after >= 0) {
            advance(c.close_after);
            driver.tap("AdClose");
        } else {
            // About one second is left here, and the countdown must read 1. The 1.1 s that follow
            // carry it past the end, where it closes without a tap.
            advance(AdSdk::instance().settings.reward_seconds - 1.0);
            EXPECT_EQ(driver.find("AdCountdown")->get<UiText>().text, "A star for you in 1") << c.name;
            advance(1.1);
        }
        frame();
        // The whole list is compared, so the reward has to come before the closing, and an early
        // close must bring none.
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_FALSE(engine.covered()) << c.name;
    }

    events.clear();
    // Built directly rather than with the loaded helper, which would have loaded it.
    auto used = std::make_shared<RewardedAd>("u");
    used->set_listener(recorder("u"));
    used->show();  // never loaded
    frame();
    // The refusal arrives as an event in the next frame, and no "opening" comes with it.
    EXPECT_EQ(events, std::vector<std::string>{"u failed to show: The rewarded ad is not loaded"});
}

}  // namespace
