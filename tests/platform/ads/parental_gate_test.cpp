// The parental gate: a grown-up who reads it passes in a few seconds; a
// child tapping at random never does, nor one who copied a grown-up's taps
// on an earlier launch, nor one who closes and opens the game again.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "platform/ads/parental_gate.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/render/ui.h"
#include "tests/platform/driver/driver_fixture.h"

using namespace eng;

namespace {

// One launch of the game, with the gate asked for by the tests.
struct GateLaunch : test::DriverFixture {
    ~GateLaunch() {
        ParentalGate::numbers_from_seed = false;
        ParentalGate::wall_clock = {};
    }
    int passed = 0;
    void ask() {
        ParentalGate::ask([this] { ++passed; });
    }
    ParentalGate& gate() { return *ParentalGate::current(); }
    bool gate_showing() const { return ParentalGate::current() && ParentalGate::current()->showing(); }
    // A try that fails for sure: the four numbers differ, so the same key
    // twice is wrong at the first tap or the second.
    void fail_a_try() {
        ask();
        driver.tap("GateKey1");
        if (gate_showing()) driver.tap("GateKey1");
    }
    void tap_screen(Vec2 at) {
        engine.input().push({InputEvent::Type::MouseDown, at});
        advance(0.1);
        engine.input().push({InputEvent::Type::MouseUp, at});
        advance(0.2);
    }
};

struct ParentalGateTest : ::testing::Test, GateLaunch {};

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

// Each launch starts the game's generator from the same seed; the gate's
// numbers come from the operating system, so launches ask different ones.
// Given a seed on the command line, they follow it, so a script can type them.
TEST(ParentalGateNumbers, EveryLaunchAsksNewOnesUnlessASeedIsGiven) {
    auto first_question = [](bool from_seed) {
        test::DriverFixture launch;
        random::seed(12345);
        ParentalGate::numbers_from_seed = from_seed;
        ParentalGate::ask({});
        std::vector<int> answer = ParentalGate::current()->answer();
        ParentalGate::numbers_from_seed = false;
        return answer;
    };
    std::vector<std::vector<int>> unseeded, seeded;
    for (int launch = 0; launch < 5; ++launch) {
        unseeded.push_back(first_question(false));
        seeded.push_back(first_question(true));
    }
    // Five launches asking the same four numbers by chance: once in 3024^4.
    EXPECT_NE(std::count(unseeded.begin(), unseeded.end(), unseeded[0]), 5);
    EXPECT_EQ(std::count(seeded.begin(), seeded.end(), seeded[0]), 5);
}

// A relaunch finds the shut where the last run left it, by the device's
// clock, whatever became of that clock in between.
TEST(ParentalGateShut, OutlivesARelaunchWhateverTheClockDid) {
    const int64_t shut_at = 1'800'000'000;  // the first run's clock (2027)
    struct Case {
        const char* what;
        int64_t relaunch_clock;
        double shut_left;  // seconds, when the second run asks
    };
    const Case cases[] = {
        {"at once", shut_at, 60},
        {"half a minute later", shut_at + 30, 30},
        {"after the minute", shut_at + 61, 0},
        {"the clock set back a year", shut_at - 365 * 86400, 60},
        {"the clock set forward a day", shut_at + 86400, 0},
    };
    const char* keys[] = {ParentalGate::kFailuresKey, ParentalGate::kShutsKey, ParentalGate::kShutUntilKey};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, int> stored;
        {
            GateLaunch first;
            ParentalGate::wall_clock = [&] { return shut_at; };
            for (int i = 0; i < ParentalGate::kTriesBeforeRest; ++i) first.fail_a_try();
            first.ask();
            ASSERT_TRUE(first.gate().resting());
            for (const char* k : keys)
                if (first.engine.prefs().has_key(k)) stored[k] = first.engine.prefs().get_int(k);
        }
        GateLaunch second;
        for (const auto& [k, v] : stored) second.engine.prefs().set_int(k, v);
        ParentalGate::wall_clock = [&] { return c.relaunch_clock; };
        second.ask();
        EXPECT_EQ(second.gate().resting(), c.shut_left > 0);
        if (c.shut_left > 0) {
            second.advance(c.shut_left - 0.5);
            EXPECT_TRUE(second.gate().resting());
            second.advance(1.0);
            EXPECT_FALSE(second.gate().resting());
        }
        // The next shut is the second in a row: it doubles.
        second.driver.tap("GateClose");
        for (int i = 0; i < ParentalGate::kTriesBeforeRest; ++i) second.fail_a_try();
        second.advance(ParentalGate::kFirstRestSeconds * 2 - 0.5);
        second.ask();
        EXPECT_TRUE(second.gate().resting());
    }
}

TEST(ParentalGateTries, FailedOnesOutliveARelaunchAndAPassForgetsThem) {
    int failures = 0;
    {
        GateLaunch first;
        first.fail_a_try();
        first.fail_a_try();
        failures = first.engine.prefs().get_int(ParentalGate::kFailuresKey);
    }
    EXPECT_EQ(failures, 2);
    GateLaunch relaunched;
    relaunched.engine.prefs().set_int(ParentalGate::kFailuresKey, failures);
    relaunched.fail_a_try();  // the third in a row
    relaunched.ask();
    EXPECT_TRUE(relaunched.gate().resting());
    relaunched.driver.tap("GateClose");
    relaunched.advance(ParentalGate::kFirstRestSeconds);
    relaunched.ask();
    for (int n : relaunched.gate().answer()) relaunched.driver.tap("GateKey" + std::to_string(n));
    EXPECT_EQ(relaunched.passed, 1);
    for (const char* k : {ParentalGate::kFailuresKey, ParentalGate::kShutsKey, ParentalGate::kShutUntilKey})
        EXPECT_FALSE(relaunched.engine.prefs().has_key(k)) << k;
}

// A damaged or hand-edited preferences file never shuts the gate for longer
// than its longest rest, nor breaks it.
TEST_F(ParentalGateTest, StoredValuesOutOfAnyRangeAreHeldToIt) {
    ParentalGate::wall_clock = [] { return int64_t(1'800'000'000); };
    engine.prefs().set_int(ParentalGate::kFailuresKey, -7);
    engine.prefs().set_int(ParentalGate::kShutsKey, 2147483647);
    engine.prefs().set_int(ParentalGate::kShutUntilKey, 2147483647);
    ask();
    EXPECT_TRUE(gate().resting());
    advance(ParentalGate::kLongestRestSeconds + 0.5);
    EXPECT_FALSE(gate().resting());
    driver.tap("GateClose");
    ask();
    for (int n : gate().answer()) driver.tap("GateKey" + std::to_string(n));
    EXPECT_EQ(passed, 1);
}

}  // namespace
