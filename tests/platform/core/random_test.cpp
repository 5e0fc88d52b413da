// The game's random numbers: a seed gives the same numbers on every build
// (the desktop's libstdc++ and the browser's libc++ map a generator's draws
// to numbers differently; the game maps them itself), and they stay in range.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/core/random.h"

namespace {

namespace random = eng::random;

// Numbers of seed 7, as every build must pick them; the standard library's
// distributions give other ones on at least one of the two.
TEST(Random, ASeedPicksTheSameNumbersOnEveryBuild) {
    random::seed(7);
    std::vector<int> picks;
    for (int i = 0; i < 12; ++i) picks.push_back(random::range(0, 3));
    std::vector<float> reals;
    for (int i = 0; i < 4; ++i) reals.push_back(random::range(-1.0f, 1.0f));
    EXPECT_EQ(picks, (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 1, 0, 2, 1, 0}));
    EXPECT_EQ(reals, (std::vector<float>{-0.20510906f, -0.382942617f, 0.664336801f, -0.391989648f}));
}

TEST(Random, WholeNumbersStayBelowTheEndAndReachEveryValue) {
    struct Case {
        int min, end;
    };
    for (Case c : {Case{0, 3}, Case{-5, -1}, Case{10, 11}, Case{-2, 2}}) {
        random::seed(1);
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            int v = random::range(c.min, c.end);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.end);
            seen.insert(v);
        }
        EXPECT_EQ(int(seen.size()), c.end - c.min) << c.min << ".." << c.end;
    }
    // The widest range does not overflow.
    for (int i = 0; i < 100; ++i) EXPECT_LT(random::range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, RealsStayWithinBothEnds) {
    random::seed(3);
    float low = 1, high = 0;
    for (int i = 0; i < 2000; ++i) {
        float v = random::range(0.25f, 0.75f);
        ASSERT_GE(v, 0.25f);
        ASSERT_LE(v, 0.75f);
        low = std::min(low, v), high = std::max(high, v);
    }
    EXPECT_LT(low, 0.26f);
    EXPECT_GT(high, 0.74f);
}

TEST(Random, AnEmptyRangeGivesItsStart) {
    EXPECT_EQ(random::range(4, 4), 4);
    EXPECT_EQ(random::range(4, 2), 4);
    EXPECT_EQ(random::range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(random::range(1.5f, -1.0f), 1.5f);
}

}  // namespace
