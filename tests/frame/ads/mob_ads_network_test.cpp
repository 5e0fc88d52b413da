// The advertising manager on the SDK stand-in: its start, the consent-aware
// requests, the interstitial rotation, the back-off after failures, the gap
// between full-screen adverts, the rewarded outcomes, its log lines and the
// store page behind the parental gate.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/ads/links.h"
#include "frame/ads/mob_ads_network.h"
#include "platform/ads/ad_sdk.h"
#include "platform/ads/parental_gate.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/prefs.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/platform/driver/driver_fixture.h"

using namespace eng;

namespace {

// Three names, so that the fourth interstitial asked for shows the rotation going back to the
// first; the tests index this list with `i % 3`.
const std::vector<std::string> kThreeUnits{"inter-0", "inter-1", "inter-2"};

// A run of the game with a manager in its scene; `prepare` sets its fields
// and the stored preferences before it starts.
struct GameRun : test::DriverFixture {
    MobAdsNetwork* manager;
    // The default fields are set first, then `prepare`, so a test can still empty the identifiers
    // or change the package name. The first frame comes last because the manager writes its
    // start-up line from these fields.
    explicit GameRun(const std::function<void(MobAdsNetwork&, Prefs&)>& prepare = {}) {
        manager = &make("AdsManager").add<MobAdsNetwork>();
        manager->PackageName = "com.cocoaroad.game";
        manager->InterstitialIds = kThreeUnits;
        if (prepare) prepare(*manager, engine.prefs());
        frame();
    }
    // Starts the ads and waits until every first load has come back.
    void start_ads() {
        // Requests go out once the SDK has initialised, and each answer takes `load_seconds` more.
        // The extra 0.1 s keeps the last answer from falling just past the final frame.
        manager->InitializeAds();
        advance(AdSdk::instance().settings.init_seconds + AdSdk::instance().settings.load_seconds + 0.1);
    }
    // Keeps the order in which the requests were made. The result is a copy, so a test that lets
    // more time pass has to call this again to see the newer requests.
    std::vector<AdRequestRecord> requests(AdKind kind) const {
        std::vector<AdRequestRecord> out;
        for (const auto& r : AdSdk::instance().requests())
            if (r.kind == kind) out.push_back(r);
        return out;
    }
};

// The SDK's default settings are shared by the whole process. They are copied before each test and
// put back after it, otherwise the `AdFill::Never` of the back-off test would reach the tests that
// need a loaded advert.
struct MobAdsNetworkTest : ::testing::Test {
    AdSettings saved = AdSdk::defaults();
    ~MobAdsNetworkTest() override { AdSdk::defaults() = saved; }
};

TEST_F(MobAdsNetworkTest, ThreeInterstitialsAreUsedInTurn) {
    // Without a gap of 0 the second interstitial would be held back, since the four shows here are
    // only seconds apart.
    GameRun run([](MobAdsNetwork& m, Prefs&) { m.FullScreenAdGap = 0; });
    run.start_ads();
    std::vector<std::string> shown;
    std::vector<int> counters;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(MobAdsNetwork::interstitial->is_loaded());
        shown.push_back(MobAdsNetwork::interstitial->unit_id());
        // Read before the show, while the counter still belongs to the loaded advert: 0 goes with
        // "inter-0", 1 with "inter-1". Reading it after the close would give the next one's place.
        counters.push_back(run.manager->interstitialCounter);
        ads::ShowInterstitial();
        run.frame();
        run.driver.tap("AdClose");
        // Closing starts the load of the next interstitial, which takes one second. The 1.1 s lets
        // it arrive before the next pass asserts that it is loaded.
        run.advance(1.1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"inter-0", "inter-1", "inter-2", "inter-0"}));
    EXPECT_EQ(counters, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(run.log.count("HandleInterstitialClosed event received"), 4);
}

TEST_F(MobAdsNetworkTest, TheConsentAnswerDecidesRequestsAndTheMediationFlag) {
    struct Case {
        const char* stored;  // "ConsentSet", or "missing"
        bool npa;
        bool consent;
    };
    // No stored answer has to act just like a stored 0: "npa" goes out and the mediation flag
    // stays false. Only a stored 1 turns both round.
    for (const Case& c : {Case{"missing", true, false}, Case{"0", true, false}, Case{"1", false, true}}) {
        GameRun run([&](MobAdsNetwork&, Prefs& p) {
            if (std::string(c.stored) != "missing") p.set_int("ConsentSet", std::stoi(c.stored));
        });
        run.start_ads();
        EXPECT_EQ(AdSdk::instance().mediation_consent(), c.consent) << c.stored;
        // An assertion on the count, because the loop below would pass without checking anything
        // if no request had been made.
        ASSERT_EQ(AdSdk::instance().requests().size(), 3u) << c.stored;  // interstitial, banner, rewarded
        for (const auto& r : AdSdk::instance().requests()) {
            EXPECT_EQ(r.request.keywords, std::vector<std::string>{"game"}) << c.stored;
            // With consent the key has to be absent altogether, not present with another value, so
            // its presence is compared before its text.
            EXPECT_EQ(r.request.extras.count("npa") == 1, c.npa) << c.stored;
            if (c.npa) { EXPECT_EQ(r.request.extras.at("npa"), "1"); }
        }
    }
}

// With no fill, a minute of play asks for each kind a handful of times: a
// failed load waits 2 s, then 4, 8, 16, 32 (each load takes the network's
// second), the banner 30 s, then 60.
TEST_F(MobAdsNetworkTest, FailedLoadsBackOffWhileNothingFills) {
    // Set on the defaults, and before the run is made, so that the very first loads already come
    // back empty.
    AdSdk::defaults().fill = AdFill::Never;
    GameRun run;
    run.manager->InitializeAds();
    run.advance(AdSdk::instance().settings.init_seconds + 0.1);
    ASSERT_FALSE(AdSdk::instance().requests().empty());
    // The time of the first request is the zero point for all the times below, which leaves the
    // SDK's own start-up out of the numbers.
    const double first = AdSdk::instance().requests().front().time;
    // Stops a millisecond short of 60 s after the first request. An interstitial load made at 0
    // fails at 1 and waits 2, so the next is at 3; then 3+1+4=8, 8+1+8=17 and 17+1+16=34. The one
    // after would be at 34+1+32=67, outside the minute. The banner asks at 0 and at 1+30=31, and
    // next at 92.
    run.advance(60.0 - (AdSdk::instance().clock() - first) - 1e-3);
    std::vector<double> inter, rewarded, banner;
    for (const AdRequestRecord& r : AdSdk::instance().requests()) {
        std::vector<double>& into =
            r.kind == AdKind::Interstitial ? inter : r.kind == AdKind::Rewarded ? rewarded : banner;
        into.push_back(r.time - first);
    }
    // The lengths are compared first, so one request too many or too few fails the check and the
    // loop never reads past the shorter list.
    auto near = [](const std::vector<double>& got, const std::vector<double>& want) {
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (std::abs(got[i] - want[i]) > 1e-3) return false;
        return true;
    };
    EXPECT_TRUE(near(inter, {0, 3, 8, 17, 34})) << ::testing::PrintToString(inter);
    EXPECT_TRUE(near(rewarded, {0, 3, 8, 17, 34})) << ::testing::PrintToString(rewarded);
    EXPECT_TRUE(near(banner, {0, 31})) << ::testing::PrintToString(banner);
    // Five interstitial, five rewarded and two banner requests. The total would also catch a
    // request that the sorting above put in the wrong list.
    EXPECT_EQ(AdSdk::instance().requests().size(), 12u);
    // Each waiting load asks for the next identifier of the rotation.
    auto loads = run.requests(AdKind::Interstitial);
    // A failed load moves the rotation on as well: the five requests ask for inter-0, inter-1,
    // inter-2, inter-0 and inter-1.
    for (size_t i = 0; i < loads.size(); ++i) EXPECT_EQ(loads[i].unit, kThreeUnits[i % 3]);
    EXPECT_TRUE(run.log.contains("HandleInterstitialFailedToLoad event received with message: No fill"));
    EXPECT_TRUE(run.log.contains("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_TRUE(run.log.contains("RewardedAdFailedToLoad event received with message: No fill"));

    // The waits grow to two minutes and stay there.
    run.advance(600);
    loads = run.requests(AdKind::Interstitial);
    // Between two requests lie the second the load takes and the longest wait, 1+120=121 s. The
    // last two requests are compared, as the earlier ones belong to the growing waits.
    EXPECT_NEAR(loads.back().time - loads[loads.size() - 2].time, 1 + MobAdsNetwork::kLongestReloadSeconds, 1e-3);

    // A fill starts them over: the next failure waits 2 s again.
    AdSdk::instance().settings.fill = AdFill::Always;
    // At worst a full longest wait has just begun. Waiting that long plus one load is enough for a
    // request to be made and filled, whatever the moment.
    run.advance(MobAdsNetwork::kLongestReloadSeconds + 1.1);
    ASSERT_TRUE(MobAdsNetwork::interstitial->is_loaded());
    AdSdk::instance().settings.fill = AdFill::Never;
    run.manager->LoadInterstitial();
    // The load asked for by hand fails after 1 s and is tried again 2 s later, so the two newest
    // requests are 3 s apart. Had the fill not reset the back-off, no second request would come in
    // this time.
    run.advance(1.0 + 2.0 + 0.05);
    loads = run.requests(AdKind::Interstitial);
    EXPECT_NEAR(loads.back().time - loads[loads.size() - 2].time, 3.0, 1e-3);
}

// Once a full-screen advert has shown, the levels' calls show none for the
// next two minutes of play, however many start bars end in between; the
// time under an advert is not play. A rewarded advert is asked for by the
// child and always shows, but starts the gap too.
TEST_F(MobAdsNetworkTest, FullScreenAdvertsAreTwoMinutesOfPlayApart) {
    GameRun run;
    run.start_ads();
    // Tries an interstitial and tells whether it covered the game. One that did is closed again,
    // and the 1.1 s lets the next load, so that a later refusal comes from the gap and not from an
    // advert that isn't ready.
    auto show = [&] {
        ads::ShowInterstitial();
        run.frame();
        bool shown = run.engine.covered();
        if (shown) run.driver.tap("AdClose"), run.advance(1.1);
        return shown;
    };
    // Written out instead of using `show`, because this advert has to stay up for 30 s to prove
    // that such time isn't counted.
    ads::ShowInterstitial();
    run.frame();
    ASSERT_TRUE(run.engine.covered());
    run.advance(30);  // under the advert: no play
    run.driver.tap("AdClose");
    run.advance(1.1);
    std::vector<bool> shown;
    // The 1.1 s after the close already count as play. The tries come at about 11.1 s, 118.6 s and
    // 121.1 s, on both sides of the 120 s limit. If the 30 s under the advert counted, the second
    // try would be near 149 s and would show.
    for (double play : {10.0, 107.5, 2.5}) run.advance(play), shown.push_back(show());
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(run.log.contains("ShowInterstitial: none, 11 s after the last full-screen advert"));

    // Puts the gap of the last interstitial behind, so the refusal after the rewarded advert can
    // only be that advert's doing.
    run.advance(130);
    run.manager->ShowRewardedAd({}, {});
    run.advance(6.0);  // watched to its end
    EXPECT_FALSE(show());
    run.advance(120);
    EXPECT_TRUE(show());
}

TEST_F(MobAdsNetworkTest, NoInterstitialIdsIsAnErrorAndNothingIsLoaded) {
    GameRun run([](MobAdsNetwork& m, Prefs&) { m.InterstitialIds.clear(); });
    run.start_ads();
    EXPECT_TRUE(run.log.contains("InterstitialIds is empty while intersitialUsed is on"));
    // Loading directly, with and without an argument, has to cope with the empty list too, not
    // just the load made at the start.
    run.manager->LoadInterstitial();
    run.manager->LoadInterstitial(5);
    ads::ShowInterstitial();
    run.advance(2.0);
    EXPECT_TRUE(run.requests(AdKind::Interstitial).empty());
    // The static pointer stays empty, so `ShowInterstitial` above ran with no advert object at
    // all.
    EXPECT_FALSE(MobAdsNetwork::interstitial);
    EXPECT_FALSE(run.engine.covered());
}

TEST_F(MobAdsNetworkTest, ARewardedRequestEndsInExactlyOneCallback) {
    using Outcomes = std::vector<std::string>;
    struct Case {
        const char* name;
        // Plays out one case. Each call of `ask` makes a new numbered request, so a case can ask
        // twice and still tell the answers apart.
        std::function<void(GameRun&, const std::function<void()>& ask)> play;
        Outcomes outcomes;  // "N success" / "N fail" for request N, in order
        const char* line;   // a line the log must hold, or ""
    };
    // An advert closed early calls neither callback, hence its empty outcome list. When a second
    // request comes during the first, its failure is reported at once, so "2 fail" stands before
    // "1 success".
    const std::vector<Case> cases = {
        {"watched to the end", [](GameRun& r, auto& ask) { ask(), r.advance(6.0); }, {"1 success"},
         "RewardedAdClosed event received"},
        {"closed early",
         [](GameRun& r, auto& ask) { ask(), r.advance(2.0), r.driver.tap("AdClose"), r.advance(0.1); }, {},
         "RewardedAdClosed event received"},
        {"asked before it loaded",
         [](GameRun& r, auto& ask) {
             // `start_ads` has already loaded a rewarded advert. Turning the fill off and then
             // making a new one replaces it with one that can't become ready.
             AdSdk::instance().settings.fill = AdFill::Never;
             r.manager->CreateAndLoadRewardedAd();
             ask();
         },
         {"1 fail"}, "Rewarded ad is not ready yet"},
        {"asked again while it shows", [](GameRun& r, auto& ask) { ask(), ask(), r.advance(6.0); },
         {"2 fail", "1 success"}, ""},
        {"none made", [](GameRun&, auto& ask) { MobAdsNetwork::rewardedAd.reset(), ask(); }, {"1 fail"}, ""},
    };
    for (const Case& c : cases) {
        GameRun run;
        run.start_ads();
        Outcomes got;
        int asked = 0;
        auto ask = [&] {
            // The number is copied into both callbacks when the request is made. An answer that
            // comes late therefore still carries its own request's number, even after another
            // `ask`.
            std::string n = std::to_string(++asked);
            run.manager->ShowRewardedAd([&got, n] { got.push_back(n + " success"); },
                                        [&got, n] { got.push_back(n + " fail"); });
        };
        c.play(run, ask);
        // A second or delayed callback would arrive in this time and lengthen the list, which is
        // compared as a whole.
        run.advance(1.5);  // nothing more comes later
        EXPECT_EQ(got, c.outcomes) << c.name;
        if (*c.line) { EXPECT_TRUE(run.log.contains(c.line)) << c.name; }
    }
}

TEST_F(MobAdsNetworkTest, EveryAdvertEventWritesItsLine) {
    GameRun run;
    run.start_ads();
    // The listeners are copied and called directly, without the network. Closing an interstitial
    // makes way for the next one, so a copy also stays callable when its advert is replaced during
    // the call.
    const AdListener banner = MobAdsNetwork::bannerView->listener();
    const AdListener inter = MobAdsNetwork::interstitial->listener();
    const AdListener rewarded = MobAdsNetwork::rewardedAd->listener();
    struct Case {
        std::function<void()> event;
        const char* line;
    };
    const std::vector<Case> cases = {
        {banner.loaded, "HandleAdLoaded event received"},
        {[&] { banner.failed_to_load("boom"); }, "HandleFailedToReceiveAd event received with message: boom"},
        {banner.opening, "HandleAdOpened event received"},
        {banner.closed, "HandleAdClosed event received"},
        {banner.leaving_application, "HandleAdLeftApplication event received"},
        {inter.loaded, "HandleInterstitialLoaded event received"},
        {inter.opening, "HandleInterstitialOpened event received"},
        {inter.leaving_application, "HandleInterstitialLeftApplication event received"},
        {[&] { inter.failed_to_load("boom"); }, "HandleInterstitialFailedToLoad event received with message: boom"},
        {inter.closed, "HandleInterstitialClosed event received"},
        {rewarded.loaded, "RewardedAdLoaded event received"},
        {rewarded.opening, "RewardedAdOpening event received"},
        {[&] { rewarded.failed_to_show("boom"); }, "RewardedAdFailedToShow event received with message: boom"},
        {[&] { rewarded.failed_to_load("boom"); }, "RewardedAdFailedToLoad event received with message: boom"},
        {rewarded.closed, "RewardedAdClosed event received"},
    };
    for (const Case& c : cases) {
        // A new capture for each event, begun just before it, so that a line written by the start
        // or by an earlier event can't satisfy this one.
        LogCapture lines;
        c.event();
        bool found = false;
        for (const LogLine& l : lines.lines()) found = found || l.text == c.line;
        EXPECT_TRUE(found) << c.line;
    }
}

TEST_F(MobAdsNetworkTest, OneManagerForTheRunWithItsStartUpLine) {
    for (const char* package : {"com.cocoaroad.game", ""}) {
        GameRun run([&](MobAdsNetwork& m, Prefs&) { m.PackageName = package; });
        if (*package)
            EXPECT_TRUE(run.log.contains("Package Name IS :com.cocoaroad.game"));
        else
            EXPECT_TRUE(run.log.contains("Enter a valid package name in inspector view!"));

        // Nothing shows before the ads start, with or without a manager.
        ads::showBanner();
        ads::ShowInterstitial();
        EXPECT_FALSE(run.engine.covered());

        // The second manager gives way as soon as it is added: it marks its own object for
        // destruction and leaves `instance` alone.
        MobAdsNetwork& second = run.make("AdsManager2").add<MobAdsNetwork>();
        EXPECT_EQ(MobAdsNetwork::instance, run.manager);
        EXPECT_TRUE(second.object().destroy_pending());
        // The manager has to outlive the scene it was made in, so the pointer is compared again
        // after a change of scene and a frame.
        run.engine.scenes().load_now("next");
        run.frame();
        EXPECT_EQ(MobAdsNetwork::instance, run.manager);
    }
    // The run ended with the loop body, and its manager took the static pointer with it. A stale
    // pointer here would reach the call below.
    EXPECT_EQ(MobAdsNetwork::instance, nullptr);
    ads::ShowInterstitial();  // no manager at all: nothing happens
}

TEST_F(MobAdsNetworkTest, TheTitleSceneCarriesTheManagerThePanelsStart) {
    // The plain engine fixture, not `GameRun`: here the manager must come out of the shipped scene
    // data.
    test::EngineFixture run;
    run.engine.scenes().set_loader(make_scene_loader(std::string(COCOA_BUILD_DATA_DIR) + "/scenes"));
    ASSERT_TRUE(run.engine.scenes().load_now("0Title"));
    run.frame();
    ASSERT_NE(MobAdsNetwork::instance, nullptr);
    MobAdsNetwork* manager = MobAdsNetwork::instance;
    // What a consent panel does once the answer is known.
    MobAdsNetwork::instance->InitializeAds();
    run.advance(2.0);
    EXPECT_TRUE(manager->initialized);
    EXPECT_TRUE(AdSdk::instance().banner_on_screen());
    EXPECT_FALSE(run.engine.covered());  // never an interstitial at launch
    // Remembered so that the second visit can be shown to send no request at all, not merely to
    // keep the same manager.
    size_t asked = AdSdk::instance().requests().size();

    // Home again later: the same manager, started once.
    ASSERT_TRUE(run.engine.scenes().load_now("0Title"));
    run.frame();
    MobAdsNetwork::instance->InitializeAds();
    run.advance(2.0);
    EXPECT_EQ(MobAdsNetwork::instance, manager);
    EXPECT_EQ(AdSdk::instance().requests().size(), asked);
}

TEST_F(MobAdsNetworkTest, TheStorePageOpensOnlyPastTheGateAndOnlyForAPackageName) {
    struct Case {
        const char* package;
        const char* opened;  // "" = nothing may open, and no gate is asked
    };
    // A name needs at least two parts joined by dots, none empty and none beginning with a digit.
    // Spaces and other signs are refused too: "com.x&id=other" would otherwise add a second `id`
    // to the store address.
    const std::vector<Case> cases = {
        {"com.cocoaroad.game", "market://details?id=com.cocoaroad.game"},
        {"", ""},
        {"game", ""},
        {"com.cocoa road", ""},
        {"com.x&id=other", ""},
        {"com..game", ""},
        {"com.9lives", ""},
        {"https://elsewhere.example/", ""},
    };
    for (const Case& c : cases) {
        GameRun run([&](MobAdsNetwork& m, Prefs&) { m.PackageName = c.package; });
        run.manager->RateUs();
        run.frame();
        // There may be no gate at all, so the pointer is tested before it is asked whether it
        // shows.
        ParentalGate* gate = ParentalGate::current();
        bool asked = gate && gate->showing();
        EXPECT_EQ(asked, *c.opened != 0) << c.package;
        // Checked before the gate is answered: even for a valid name, nothing may have opened yet.
        EXPECT_TRUE(run.engine.platform().opened_urls.empty()) << c.package;
        if (!asked) continue;
        // Taps the keys of the right answer in order; the address may open only after that.
        for (int n : gate->answer()) run.driver.tap("GateKey" + std::to_string(n));
        EXPECT_EQ(run.engine.platform().opened_urls, std::vector<std::string>{c.opened}) << c.package;
    }
    // The accepted side of the rule: more than two parts, an underscore, and a digit that doesn't
    // begin its part.
    EXPECT_TRUE(links::is_package_name("org.example.app_2"));
    EXPECT_EQ(links::store_address("a.b"), "market://details?id=a.b");
}

}  // namespace
