// The rate popup facility: one instance a run that counts a launch, its
// display conditions, at most once a run and never again after a rating or
// a "Never ask", and its rate button going out through the game's link.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "platform/ads/rate_popup.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "tests/platform/driver/driver_fixture.h"

using namespace eng;

namespace {

constexpr int kToday = 20000;

struct RatePopupTest : ::testing::Test, test::DriverFixture {
    std::function<void(std::function<void()>)> saved_action = RatePopup::rate_action;
    int rate_asked = 0;
    std::function<void()> rated;

    RatePopupTest() {
        RatePopup::today = [] { return kToday; };
        RatePopup::rate_action = [this](std::function<void()> opened) {
            ++rate_asked;
            rated = std::move(opened);
        };
    }
    ~RatePopupTest() override {
        RatePopup::today = nullptr;
        RatePopup::rate_action = saved_action;
    }
    // A player who has come back often enough.
    RatePopup& returning_player() {
        Prefs& p = engine.prefs();
        p.set_int(RatePopup::kLaunchesKey, 4);
        p.set_int(RatePopup::kEventsKey, 2);
        p.set_int(RatePopup::kFirstDayKey, kToday - 3);
        RatePopup& popup = RatePopup::Instance();
        frame();
        return popup;
    }
};

TEST(RateConditions, LaunchesEventsAndDaysAllCount) {
    struct Case {
        RateCounters counters;
        bool met;
    };
    const RateConditions need;  // 3 launches, 2 events, 1 day
    const Case cases[] = {
        {{3, 2, kToday - 1, 0}, true},
        {{2, 2, kToday - 1, 0}, false},  // too few launches
        {{3, 1, kToday - 1, 0}, false},  // too few events
        {{3, 2, kToday, 0}, false},      // first launched today
        {{9, 9, kToday - 9, 1}, false},  // rated already
        {{9, 9, kToday - 9, 2}, false},  // "Never ask"
    };
    for (const Case& c : cases)
        EXPECT_EQ(RatePopup::conditions_met(c.counters, kToday, need), c.met)
            << c.counters.launches << " launches, " << c.counters.events << " events, day " << c.counters.first_day
            << ", done " << c.counters.done;
}

// The counters as a hand-edited preferences file may leave them: counts at
// the end of the int range stay there, and a first day no launch can have
// had is taken as today, so the day's wait starts again.
TEST_F(RatePopupTest, CountersAtTheEndsOfTheIntRangeHold) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        int launches, events, first_day;
        int first_day_after;
    } cases[] = {
        {kMax, kMax, kToday - 3, kToday - 3},
        {kMin, kMin, kMin, kToday},
        {5, 5, kMax, kToday},
        {5, 5, -1, kToday},
        {5, 5, kToday + 100000, kToday},
        {5, 5, kToday - 100000, kToday},
        {5, 5, kToday + 1, kToday + 1},  // a clock a day behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_day);
        Prefs& p = engine.prefs();
        p.set_int(RatePopup::kLaunchesKey, c.launches);
        p.set_int(RatePopup::kEventsKey, c.events);
        p.set_int(RatePopup::kFirstDayKey, c.first_day);
        RatePopup& popup = RatePopup::Instance();
        popup.IncrementCustomEventCount();
        RateCounters now = popup.counters();
        EXPECT_EQ(now.launches, c.launches == kMax ? kMax : c.launches + 1);
        EXPECT_EQ(now.events, c.events == kMax ? kMax : c.events + 1);
        EXPECT_EQ(now.first_day, c.first_day_after);
        popup.ShowIfConditionsMet();
        EXPECT_EQ(popup.showing(), c.first_day_after < kToday);
        popup.Close();
        popup.object().destroy();
        frame();
        ASSERT_EQ(RatePopup::Current(), nullptr);
    }
    const RateConditions need;
    for (int day : {kMin, kMax})
        EXPECT_FALSE(RatePopup::conditions_met({kMax, kMax, day, 0}, kToday, need)) << day;
}

TEST_F(RatePopupTest, OneInstanceARunCountsALaunchAndItsEvents) {
    RatePopup& first = RatePopup::Instance();
    EXPECT_EQ(&RatePopup::Instance(), &first);
    EXPECT_EQ(engine.prefs().get_int(RatePopup::kLaunchesKey), 1);
    EXPECT_EQ(engine.prefs().get_int(RatePopup::kFirstDayKey), kToday);
    first.ShowIfConditionsMet();
    EXPECT_FALSE(first.showing());  // a first launch

    engine.scenes().load_now("next");
    frame();
    ASSERT_EQ(RatePopup::Current(), &first);
    RatePopup::Instance().IncrementCustomEventCount();
    RatePopup::Instance().IncrementCustomEventCount();
    EXPECT_EQ(engine.prefs().get_int(RatePopup::kEventsKey), 2);
    EXPECT_EQ(engine.prefs().get_int(RatePopup::kLaunchesKey), 1);
}

TEST_F(RatePopupTest, ShownOnceARunOverTheGame) {
    RatePopup& popup = returning_player();
    popup.ShowIfConditionsMet();
    EXPECT_TRUE(popup.showing());
    EXPECT_TRUE(engine.covered());
    driver.tap("RateClose");
    EXPECT_FALSE(popup.showing());
    EXPECT_FALSE(engine.covered());
    popup.ShowIfConditionsMet();
    EXPECT_FALSE(popup.showing());  // not twice in a run
    EXPECT_EQ(engine.prefs().get_int(RatePopup::kDoneKey), 0);  // it asks again another day
}

TEST_F(RatePopupTest, NeverAgainAfterARatingOrANever) {
    struct Case {
        const char* button;
        bool page_opened;  // a grown-up got through to the store page
        int done;
    };
    for (const Case& c : {Case{"RateNow", true, 1}, Case{"RateNow", false, 0}, Case{"RateNever", false, 2}}) {
        test::DriverFixture run;
        RatePopup::today = [] { return kToday; };
        Prefs& p = run.engine.prefs();
        p.set_int(RatePopup::kEventsKey, 2);
        p.set_int(RatePopup::kLaunchesKey, 3);
        p.set_int(RatePopup::kFirstDayKey, kToday - 1);
        rated = nullptr;
        RatePopup::Instance().ShowIfConditionsMet();
        run.driver.tap(c.button);
        EXPECT_FALSE(RatePopup::Instance().showing());
        if (c.page_opened && rated) rated();
        EXPECT_EQ(p.get_int(RatePopup::kDoneKey), c.done) << c.button;
        EXPECT_EQ(RatePopup::conditions_met(RatePopup::Instance().counters(), kToday, RatePopup::conditions),
                  c.done == 0)
            << c.button;
    }
    EXPECT_EQ(rate_asked, 2);
}

}  // namespace
