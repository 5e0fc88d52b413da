#include <gtest/gtest.h>

#include "platform/ads/rate_popup.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

struct RatePopupTest : ::testing::Test, test::EngineFixture {
    RatePopupTest() {
        engine.scenes().set_loader([](const std::string&, Scene&, std::string&) { return true; });
    }
};

TEST_F(RatePopupTest, OneInstanceKeptAcrossLoadsCountsEventsAndDoesNotShowYet) {
    RatePopup& first = RatePopup::Instance();
    EXPECT_EQ(&RatePopup::Instance(), &first);
    first.ShowIfConditionsMet();
    EXPECT_FALSE(first.showing());

    engine.scenes().load_now("next");
    frame();
    ASSERT_EQ(RatePopup::Current(), &first);
    RatePopup::Instance().IncrementCustomEventCount();
    RatePopup::Instance().IncrementCustomEventCount();
    EXPECT_EQ(engine.prefs().get_int(RatePopup::kEventsKey), 2);
    EXPECT_FALSE(first.showing());
}

}  // namespace
