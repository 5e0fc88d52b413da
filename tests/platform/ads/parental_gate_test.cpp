// The parental gate: a grown-up who reads it passes in a few seconds; a
// child tapping at random never does.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/ads/parental_gate.h"
#include "platform/core/time.h"
#include "platform/render/ui.h"
#include "tests/platform/driver/driver_fixture.h"

using namespace eng;

namespace {

struct ParentalGateTest : ::testing::Test, test::DriverFixture {
    int passed = 0;
    void ask() {
        ParentalGate::ask([this] { ++passed; });
    }
    ParentalGate& gate() { return *ParentalGate::current(); }
    bool gate_showing() const { return ParentalGate::current() && ParentalGate::current()->showing(); }
    void tap_screen(Vec2 at) {
        engine.input().push({InputEvent::Type::MouseDown, at});
        advance(0.1);
        engine.input().push({InputEvent::Type::MouseUp, at});
        advance(0.2);
    }
};

TEST(ParentalGateWords, NumbersAreWrittenOut) {
    EXPECT_EQ(numbers_in_words({7, 2, 9, 4}), "seven, two, nine, four");
}

TEST_F(ParentalGateTest, AGrownUpWhoReadsItPassesInAFewSeconds) {
    ask();
    EXPECT_TRUE(gate().showing());
    EXPECT_TRUE(engine.covered());
    const std::vector<int> answer = gate().answer();
    ASSERT_EQ(answer.size(), size_t(ParentalGate::kNumbers));
    EXPECT_EQ(driver.find("GateQuestion")->get<UiText>().text, "Tap " + numbers_in_words(answer) + ".");

    double began = time::real();
    for (int n : answer) driver.tap("GateKey" + std::to_string(n));
    EXPECT_EQ(passed, 1);
    EXPECT_LT(time::real() - began, 3.0);
    EXPECT_FALSE(gate().showing());
    EXPECT_FALSE(engine.covered());
}

TEST_F(ParentalGateTest, AWrongNumberEndsTheTryAndThreeRestTheGate) {
    for (int attempt = 0; attempt < ParentalGate::kTriesBeforeRest; ++attempt) {
        ask();
        int wrong = gate().answer()[0] % 9 + 1;
        driver.tap("GateKey" + std::to_string(wrong));
        EXPECT_FALSE(gate().showing());
    }
    ask();
    EXPECT_TRUE(gate().resting());
    EXPECT_FALSE(driver.find("GateKey1")->active_self());  // no keys while it rests
    driver.tap("GateClose");
    advance(ParentalGate::kFirstRestSeconds);
    ask();
    EXPECT_FALSE(gate().resting());
    for (int n : gate().answer()) driver.tap("GateKey" + std::to_string(n));
    EXPECT_EQ(passed, 1);
}

TEST_F(ParentalGateTest, RandomTappingNeverGetsThrough) {
    // A child taps about three times a second anywhere on the screen for
    // half an hour, and opens the gate again each time it closes.
    std::mt19937 monkey(20240611);
    std::uniform_real_distribution<float> x(0, 960), y(0, 640);
    int tries = 0;
    for (int tap = 0; tap < 6000; ++tap) {
        if (!gate_showing()) ask(), ++tries;
        tap_screen({x(monkey), y(monkey)});
    }
    EXPECT_EQ(passed, 0);
    EXPECT_GT(tries, 10);
}

}  // namespace
