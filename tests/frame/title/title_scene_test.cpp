// The title scene as the game ships it: the policy panel's stored answer,
// the logo's timeline, the star's way to the store page and the exit
// dialog's Yes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame/ads/mob_ads_network.h"
#include "frame/skeleton/tap_button.h"
#include "frame/title/exit_dialog.h"
#include "platform/ads/ad_sdk.h"
#include "platform/ads/parental_gate.h"
#include "platform/audio/audio.h"
#include "platform/backend/sdl/offscreen.h"
#include "platform/core/scene_object.h"
#include "platform/render/frame_animator.h"
#include "platform/tween/tween.h"
#include "tests/support/game_stage.h"

using namespace eng;

namespace {

struct Title : test::GameStage {
    explicit Title(std::optional<int> policy_off = std::nullopt) {
        ExitDialog::exitcheck = false;  // as at program start
        if (policy_off) prefs().set_int("PolicyOff", *policy_off);
        open("0");
    }
    bool taps(const char* name) { return find(name).get<TapButton>().enabled(); }
    bool ads_started() const { return MobAdsNetwork::instance && MobAdsNetwork::instance->initialized; }
    int plays_of(const std::string& clip) {
        auto& h = dynamic_cast<HeadlessAudio&>(engine.audio()).history;
        return int(std::count(h.begin(), h.end(), clip));
    }
};

// What the panel, the menu and the advertising manager show for each stored
// "PolicyOff", at start and after the panel's button.
struct PolicyCase {
    const char* what;
    std::optional<int> stored;
    bool panel_up;           // at start
    bool panel_up_after_ok;  // after the button
    int stored_after_ok;
};

TEST(TitlePolicyPanel, StoredAnswerDecidesThePanelTheMenuAndAdvertising) {
    const PolicyCase cases[] = {
        {"first run", std::nullopt, true, false, 100},
        {"confirmed on an earlier run", 100, false, false, 100},
        // A damaged or hand-edited file: not yet confirmed, and OK works.
        {"a value the game never writes", 7, true, false, 100},
        {"a negative value", -100, true, false, 100},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.what);
        Title t(c.stored);
        EXPECT_EQ(t.prefs().get_int("ConsentSet", -1), 0);  // the notice asks for no consent
        auto check = [&](bool up) {
            t.driver.wait(1);  // the advertising SDK answers its start a moment later
            EXPECT_EQ(find("PolicyPanel").active_self(), up);
            EXPECT_EQ(t.taps("Play"), !up);
            EXPECT_EQ(t.taps("privacybtn"), !up);
            EXPECT_TRUE(t.taps("RateUs"));  // the panel never switches the rate button
            EXPECT_EQ(ExitDialog::exitcheck, !up);
            EXPECT_EQ(t.ads_started(), !up);
        };
        check(c.panel_up);
        if (!c.panel_up) continue;
        t.driver.tap("PolicyOk");
        check(c.panel_up_after_ok);
        EXPECT_EQ(t.prefs().get_int("PolicyOff"), c.stored_after_ok);
        // Confirming the notice is no consent: non-personalised requests only.
        EXPECT_FALSE(AdSdk::instance().mediation_consent());
        ASSERT_FALSE(AdSdk::instance().requests().empty());
        for (const AdRequestRecord& r : AdSdk::instance().requests()) EXPECT_EQ(r.request.extras.at("npa"), "1");
    }
}

// The star on the menu, tapped as a child or a grown-up would: the gate
// first, and only its answer opens the store page.
TEST(TitleRateButton, TheStarOpensTheStorePageOnlyPastTheGate) {
    Title t(100);
    t.driver.wait(4);  // the menu has come down
    t.driver.tap("RateUs");
    t.driver.wait(0.3);
    ParentalGate* gate = ParentalGate::current();
    ASSERT_TRUE(gate && gate->showing());
    EXPECT_TRUE(t.engine.platform().opened_urls.empty());
    for (int n : gate->answer()) t.driver.tap("GateKey" + std::to_string(n));
    EXPECT_EQ(t.engine.platform().opened_urls, std::vector<std::string>{"market://details?id=com.cocoaroad.game"});
}

// Words pop one after another (0.5 s each, from the cue at 0.4 s), the hat
// plays after all three, the menu reaches the origin 1 s after the hat's
// clip (1 s) ends, and then the menu's entrance runs a second time.
TEST(TitleLogo, WordsHatAndMenuFollowEachOther) {
    Title t(100);
    enum Size { Small, Popping, Full };
    struct Moment {
        double at;
        Size wimbo, zeppit, quillory;
        bool hat_playing;
        float menu_y;  // < 0: somewhere between its start and the origin
        int whooshes;
    };
    const Moment moments[] = {
        {0.35, Small, Small, Small, false, 9.2f, 1},
        {0.8, Popping, Small, Small, false, 9.2f, 1},
        {1.0, Full, Popping, Small, false, 9.2f, 1},
        {1.5, Full, Full, Popping, false, 9.2f, 1},
        {2.0, Full, Full, Full, true, 9.2f, 1},
        {2.85, Full, Full, Full, true, 9.2f, 1},
        {3.4, Full, Full, Full, false, -1, 1},
        {4.0, Full, Full, Full, false, 0, 2},
    };
    auto size = [](const char* word) {
        float s = find(word).local_scale().x;
        return s == 0 ? Small : s == 1 ? Full : Popping;
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE("at " + std::to_string(m.at) + " s");
        t.driver.wait(m.at - t.driver.game_time());
        EXPECT_EQ(size("Wimbo"), m.wimbo);
        EXPECT_EQ(size("Zeppit"), m.zeppit);
        EXPECT_EQ(size("Quillory"), m.quillory);
        EXPECT_EQ(find("HatAnim").get<FrameAnimator>().is_playing(), m.hat_playing);
        float y = find("MainMenu").position().y;
        if (m.menu_y < 0)
            EXPECT_TRUE(y > 0.01f && y < 9.19f) << y;
        else
            EXPECT_NEAR(y, m.menu_y, 1e-4);
        EXPECT_EQ(t.plays_of("menu_whoosh.ogg"), m.whooshes);
    }
}

TEST(TitleExitDialog, YesQuitsTheGame) {
    Title t(100);
    t.driver.back();
    t.driver.wait(0.4);
    EXPECT_FALSE(t.engine.platform().quit_requested);
    t.driver.tap("BtnYes");
    t.driver.wait(0.2);
    EXPECT_TRUE(t.engine.platform().quit_requested);
}

}  // namespace

// Under the grown-ups' notice the menu comes down and its logo and Play
// button go on moving, all under the notice's board: the screen stands
// still, so a window draws nothing. Once a grown-up confirms, the menu
// shows and moves on screen.
TEST(TitleStillScreen, UnderTheNoticeNothingShownChangesWhileTheMenuMovesUnderIt) {
    Title t;
    OffscreenCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    t.driver.wait(6);  // the logo's words, its hat and the menu's slide down
    canvas.draw(t.engine);
    t.driver.frame();
    uint64_t still = canvas.draw(t.engine);
    for (int i = 0; i < 30; ++i) {
        t.driver.frame();
        ASSERT_EQ(canvas.draw(t.engine), still) << "frame " << i;
    }
    EXPECT_TRUE(tween::is_tweening(find("Logo")));
    EXPECT_GT(canvas.stats().under_panels, 0);

    t.driver.tap("PolicyOk");
    uint64_t shown = canvas.draw(t.engine);
    EXPECT_NE(shown, still);
    t.driver.frame();
    EXPECT_NE(canvas.draw(t.engine), shown);  // the logo turns on screen
    EXPECT_EQ(canvas.stats().under_panels, 0);
}
