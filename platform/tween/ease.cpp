// The standard (Penner) easing equations on t in 0..1, each exact at both
// ends, plus the spring curve of the game's Next buttons.
#include <cmath>
#include <numbers>

#include "platform/tween/detail/requests.h"

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;          // overshoot of the back curves (10%)
// About 2.595; the larger overshoot makes up for each half of the in-out curve being drawn at half
// height.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;    // period 0.3
// The curve multiplies t by 20, so 0.45 is the period in the doubled time of one half; measured in
// t it is 0.225.
constexpr float kElasticInOut = 2 * kPi / 4.5f;  // period 0.45

// Four arcs of the same parabola, each shifted so that neighbours meet at 1. This works because n
// = d * d: at t = 1 / d the first arc gives 1, and the second gives 0.25 + 0.75 = 1. Changing one
// constant alone opens a jump between arcs.
float out_bounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    // The comma operator moves t to the arc's lowest point first, then returns the right-hand
    // value computed from the moved t.
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// easeIn as a power, its mirror easeOut and the two halves of easeInOut.
float in_pow(float t, int n) { return std::pow(t, float(n)); }
float out_pow(float t, int n) { return 1 - std::pow(1 - t, float(n)); }
// The factor 2^(n-1) makes the first half end at 0.5, where the second begins: for n = 3 and t =
// 0.5 that is 4 * 0.125 = 0.5, and 1 - 1 / 2 = 0.5.
float in_out_pow(float t, int n) {
    return t < 0.5f ? std::pow(2.0f, float(n - 1)) * std::pow(t, float(n))
                    : 1 - std::pow(-2 * t + 2, float(n)) / 2;
}

struct EaseName {
    const char* name;
    Ease ease;
};
// An ease without a row here cannot be found by ease_from_name.
constexpr EaseName kNames[] = {
    {"linear", Ease::Linear},
    {"spring", Ease::Spring},
    {"easeInQuad", Ease::EaseInQuad},
    {"easeOutQuad", Ease::EaseOutQuad},
    {"easeInOutQuad", Ease::EaseInOutQuad},
    {"easeInCubic", Ease::EaseInCubic},
    {"easeOutCubic", Ease::EaseOutCubic},
    {"easeInOutCubic", Ease::EaseInOutCubic},
    {"easeInQuart", Ease::EaseInQuart},
    {"easeOutQuart", Ease::EaseOutQuart},
    {"easeInOutQuart", Ease::EaseInOutQuart},
    {"easeInQuint", Ease::EaseInQuint},
    {"easeOutQuint", Ease::EaseOutQuint},
    {"easeInOutQuint", Ease::EaseInOutQuint},
    {"easeInSine", Ease::EaseInSine},
    {"easeOutSine", Ease::EaseOutSine},
    {"easeInOutSine", Ease::EaseInOutSine},
    {"easeInExpo", Ease::EaseInExpo},
    {"easeOutExpo", Ease::EaseOutExpo},
    {"easeInOutExpo", Ease::EaseInOutExpo},
    {"easeInCirc", Ease::EaseInCirc},
    {"easeOutCirc", Ease::EaseOutCirc},
    {"easeInOutCirc", Ease::EaseInOutCirc},
    {"easeInBounce", Ease::EaseInBounce},
    {"easeOutBounce", Ease::EaseOutBounce},
    {"easeInOutBounce", Ease::EaseInOutBounce},
    {"easeInBack", Ease::EaseInBack},
    {"easeOutBack", Ease::EaseOutBack},
    {"easeInOutBack", Ease::EaseInOutBack},
    {"easeInElastic", Ease::EaseInElastic},
    {"easeOutElastic", Ease::EaseOutElastic},
    {"easeInOutElastic", Ease::EaseInOutElastic},
};

}  // namespace

// Leaves out untouched when the name is unknown, so a default set beforehand survives.
bool ease_from_name(std::string_view name, Ease& out) {
    for (const EaseName& e : kNames)
        if (tween_detail::equals_ignore_case(name, e.name)) {
            out = e.ease;
            return true;
        }
    return false;
}

// Maps progress t to eased progress. The spring, back and elastic curves leave 0..1 on the way, so
// callers must not rely on a bounded result.
float ease_value(Ease e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::Spring: {
            // Without the clamp, t above 1 would give std::pow a negative base with a fractional
            // exponent, which is NaN.
            float v = std::fmin(1.0f, std::fmax(0.0f, t));
            // At v = 0 the sine and v are both 0; at v = 1 the power is 0 and the last factor is
            // 1, giving exactly 1. In between it overshoots: v = 0.5 gives about 1.05.
            return (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1 - v, 2.2f) + v) *
                   (1 + 1.2f * (1 - v));
        }
        case Ease::EaseInQuad: return in_pow(t, 2);
        case Ease::EaseOutQuad: return out_pow(t, 2);
        case Ease::EaseInOutQuad: return in_out_pow(t, 2);
        case Ease::EaseInCubic: return in_pow(t, 3);
        case Ease::EaseOutCubic: return out_pow(t, 3);
        case Ease::EaseInOutCubic: return in_out_pow(t, 3);
        case Ease::EaseInQuart: return in_pow(t, 4);
        case Ease::EaseOutQuart: return out_pow(t, 4);
        case Ease::EaseInOutQuart: return in_out_pow(t, 4);
        case Ease::EaseInQuint: return in_pow(t, 5);
        case Ease::EaseOutQuint: return out_pow(t, 5);
        case Ease::EaseInOutQuint: return in_out_pow(t, 5);
        case Ease::EaseInSine: return 1 - std::cos(t * kPi / 2);
        case Ease::EaseOutSine: return std::sin(t * kPi / 2);
        case Ease::EaseInOutSine: return -(std::cos(kPi * t) - 1) / 2;
        // The bare formula would start at 2^-10, about 0.001, instead of 0. easeOutExpo has the
        // same gap at its end.
        case Ease::EaseInExpo: return t <= 0 ? 0 : std::exp2(10 * t - 10);
        case Ease::EaseOutExpo: return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::EaseInOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        // fmax keeps the root's argument from going negative, which would yield NaN; the other two
        // circ curves do the same.
        case Ease::EaseInCirc: return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
        case Ease::EaseOutCirc: return std::sqrt(std::fmax(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::EaseInOutCirc:
            return t < 0.5f ? (1 - std::sqrt(std::fmax(0.0f, 1 - 4 * t * t))) / 2
                            : (std::sqrt(std::fmax(0.0f, 1 - (2 - 2 * t) * (2 - 2 * t))) + 1) / 2;
        // The out curve turned around in time and value: t = 0 gives 1 - out_bounce(1) = 0.
        case Ease::EaseInBounce: return 1 - out_bounce(1 - t);
        case Ease::EaseOutBounce: return out_bounce(t);
        case Ease::EaseInOutBounce:
            // Each half runs a whole bounce at double speed and half height; both give 0.5 at the
            // middle.
            return t < 0.5f ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
        // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088.
        case Ease::EaseInBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::EaseOutBack: {
            // u runs from -1 to 0, so t = 0 gives 1 - 2.70158 + 1.70158 = 0.
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::EaseInOutBack: {
            float u = 2 * t;
            return t < 0.5f ? u * u * ((kBackInOut + 1) * u - kBackInOut) / 2
                            : ((u - 2) * (u - 2) * ((kBackInOut + 1) * (u - 2) + kBackInOut) + 2) / 2;
        }
        case Ease::EaseInElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // The offset 10.75 puts the sine at -1 when t = 1, so the curve arrives at 1. At t = 0
            // a small remainder is left, hence the early return.
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
        case Ease::EaseOutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
        case Ease::EaseInOutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // At t = 0.5 the angle is -1.125 * kElasticInOut, a quarter turn back, so the sine is
            // -1 and both halves give 0.5.
            return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                            : std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut) / 2 + 1;
    }
    // Reached for an Ease value without a case above, which then behaves as linear.
    return t;
}

}  // namespace eng
