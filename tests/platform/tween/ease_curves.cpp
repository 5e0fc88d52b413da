// The ease curves as a table: each name finds its curve in any case, starts
// at 0, ends at 1 and passes one point worked out by hand from its equation.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "platform/tween/tween.h"

namespace {

using eng::Ease;

// One row: the curve is sampled at t, and want is its value there. The ends at 0 and 1 need no
// fields because they are the same for each row.
struct EaseCase {
    const char* name;
    Ease ease;
    float t;
    float want;
};

// The in-out rows sample at 0.25 because those curves pass through 0.5 at the middle whatever
// their power, so a point there would not tell quad from cubic. At 0.25 they differ: 2 * 0.25^2 =
// 0.125 against 4 * 0.25^3 = 0.0625.
const EaseCase kEases[] = {
    {"linear", Ease::Linear, 0.3f, 0.3f},
    {"spring", Ease::Spring, 0.5f, 1.0510158f},
    {"easeInQuad", Ease::EaseInQuad, 0.5f, 0.25f},
    {"easeOutQuad", Ease::EaseOutQuad, 0.5f, 0.75f},
    {"easeInOutQuad", Ease::EaseInOutQuad, 0.25f, 0.125f},
    {"easeInCubic", Ease::EaseInCubic, 0.5f, 0.125f},
    {"easeOutCubic", Ease::EaseOutCubic, 0.5f, 0.875f},
    {"easeInOutCubic", Ease::EaseInOutCubic, 0.25f, 0.0625f},
    {"easeInQuart", Ease::EaseInQuart, 0.5f, 0.0625f},
    {"easeOutQuart", Ease::EaseOutQuart, 0.5f, 0.9375f},
    {"easeInOutQuart", Ease::EaseInOutQuart, 0.25f, 0.03125f},
    {"easeInQuint", Ease::EaseInQuint, 0.5f, 0.03125f},
    {"easeOutQuint", Ease::EaseOutQuint, 0.5f, 0.96875f},
    {"easeInOutQuint", Ease::EaseInOutQuint, 0.25f, 0.015625f},
    {"easeInSine", Ease::EaseInSine, 0.5f, 0.29289322f},    // 1 - cos(pi/4)
    {"easeOutSine", Ease::EaseOutSine, 0.5f, 0.70710678f},  // sin(pi/4)
    {"easeInOutSine", Ease::EaseInOutSine, 0.25f, 0.14644661f},
    {"easeInExpo", Ease::EaseInExpo, 0.5f, 0.03125f},  // 2^-5
    {"easeOutExpo", Ease::EaseOutExpo, 0.5f, 0.96875f},
    {"easeInOutExpo", Ease::EaseInOutExpo, 0.25f, 0.015625f},
    {"easeInCirc", Ease::EaseInCirc, 0.5f, 0.13397460f},  // 1 - sqrt(3/4)
    {"easeOutCirc", Ease::EaseOutCirc, 0.5f, 0.86602540f},
    {"easeInOutCirc", Ease::EaseInOutCirc, 0.25f, 0.06698730f},
    {"easeInBounce", Ease::EaseInBounce, 0.5f, 0.234375f},
    {"easeOutBounce", Ease::EaseOutBounce, 0.5f, 0.765625f},  // 7.5625 (1/22)^2 + 3/4
    {"easeInOutBounce", Ease::EaseInOutBounce, 0.25f, 0.1171875f},
    {"easeInBack", Ease::EaseInBack, 0.5f, -0.0876975f},  // below the start, s = 1.70158
    {"easeOutBack", Ease::EaseOutBack, 0.5f, 1.0876975f},  // past the target
    {"easeInOutBack", Ease::EaseInOutBack, 0.25f, -0.0996818f},
    {"easeInElastic", Ease::EaseInElastic, 0.5f, -0.015625f},  // -2^-5 sin(pi/6)
    {"easeOutElastic", Ease::EaseOutElastic, 0.5f, 1.015625f},
    {"easeInOutElastic", Ease::EaseInOutElastic, 0.25f, 0.0119694f},
};

// GoogleTest finds this overload by the argument's type and shows the curve's name in failure
// output instead of the struct's raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurves, NameEndsAndPoint) {
    const EaseCase& c = GetParam();
    std::string upper = c.name;
    // The cast keeps toupper defined: a plain char may be negative, and toupper accepts only EOF
    // or values that fit an unsigned char.
    for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    for (const std::string& name : {std::string(c.name), upper}) {
        Ease found = Ease::Linear;
        // Fatal on a miss, so found is compared below only after a lookup that reported success.
        ASSERT_TRUE(eng::ease_from_name(name, found)) << name;
        EXPECT_EQ(found, c.ease) << name;
    }
    EXPECT_NEAR(eng::ease_value(c.ease, 0), 0, 1e-6);
    EXPECT_NEAR(eng::ease_value(c.ease, 1), 1, 1e-6);
    EXPECT_NEAR(eng::ease_value(c.ease, c.t), c.want, 1e-5) << "at " << c.t;
}

INSTANTIATE_TEST_SUITE_P(Table, EaseCurves, ::testing::ValuesIn(kEases),
                         [](const auto& info) { return std::string(info.param.name); });

// spring: (sin(v pi (0.2 + 2.5 v^3)) (1 - v)^2.2 + v) (1 + 1.2 (1 - v)), v clamped to 0..1.
struct SpringPoint {
    float v;
    float want;
};
// The points at -0.5 and 1.5 test the clamp. At 0.5 the sine term is sin(0.5 pi * 0.5125) *
// 0.5^2.2, about 0.157; adding 0.5 and multiplying by 1.6 gives 1.051, already past the target.
const SpringPoint kSpring[] = {
    {-0.5f, 0}, {0, 0}, {0.25f, 0.66333671f}, {0.5f, 1.0510158f}, {0.75f, 0.98634514f},
    {0.9f, 1.0042181f}, {1, 1}, {1.5f, 1},
};

TEST(SpringEase, FormulaValues) {
    for (const SpringPoint& p : kSpring)
        EXPECT_NEAR(eng::ease_value(Ease::Spring, p.v), p.want, 1e-5) << "v = " << p.v;
}

// The bounce is four arcs; one point on each.
TEST(BounceEase, EveryArc) {
    // The arcs meet at 1/2.75, 2/2.75 and 2.5/2.75, about 0.364, 0.727 and 0.909, so these times
    // fall one in each. The first gives 7.5625 * 0.2^2 = 0.3025.
    const float t[] = {0.2f, 0.5f, 0.8f, 0.95f};
    const float want[] = {0.3025f, 0.765625f, 0.94f, 0.98453125f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(eng::ease_value(Ease::EaseOutBounce, t[i]), want[i], 1e-5) << "t = " << t[i];
}

TEST(EaseNames, UnknownNameIsRefused) {
    // Starts at a value other than the first curve so that the last check can show a refused
    // lookup leaves the output as it was.
    Ease e = Ease::EaseOutExpo;
    EXPECT_FALSE(eng::ease_from_name("wobbly", e));
    EXPECT_FALSE(eng::ease_from_name("", e));
    // One letter short of a real name: a prefix must not match.
    EXPECT_FALSE(eng::ease_from_name("easeOutExp", e));
    EXPECT_EQ(e, Ease::EaseOutExpo);
}

}  // namespace
