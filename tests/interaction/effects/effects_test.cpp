// The highlight pulses, the motions, the knob, the blink and the finger trigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "interaction/effects/finger_detect.h"
#include "interaction/effects/highlights.h"
#include "interaction/effects/motions.h"
#include "interaction/effects/ready_effect.h"
#include "interaction/effects/rotate_axix.h"
#include "platform/core/time.h"
#include "platform/physics/colliders.h"
#include "platform/render/toolkit_sprite.h"
#include "platform/tween/tween.h"
#include "tests/support/stage.h"

using namespace eng;

namespace {

// Checks small effect components by what they leave behind: the tween they request, the transform
// or colour they change, or the static flag they set. A test builds objects through the Stage
// base, attaches a component, and runs frames so that the component can act before anything is
// read. Tween effects are compared with a table of expected requests, and motions by the angle or
// scale they reach. The knob and the finger trigger are driven by calling their handlers directly.
// The finger trigger's flag is static, so its tests put it back to false at the end.
struct EffectsTest : ::testing::Test, test::Stage {
    // A fresh object at (1, 0.5) with scale (sx, sy) carrying the component.
    SceneObject& with(const std::string& type, float sx = 1, float sy = 1) {
        auto& o = make("Thing");
        // Position and scale are set before the component is attached, so a component that reads
        // them at its start works from these values and not from the defaults.
        o.set_local_position({1, 0.5f, 0});
        o.set_local_scale({sx, sy, 1});
        o.add(type);
        return o;
    }
    // Throws instead of asserting, because gtest's ASSERT macros cannot be used in a function that
    // returns a value. The exception fails the test and its text gives the count found.
    const Tween& only_tween(const SceneObject& o) {
        auto tweens = scene().tweens().tweens_of(o);
        if (tweens.size() != 1) throw std::runtime_error(std::to_string(tweens.size()) + " tweens");
        return *tweens[0];
    }
};

// Reads a numeric argument whichever of the three number types it was stored as. A missing key or
// another type gives NAN, which equals nothing, so a comparison with the expected number fails
// instead of passing by accident.
float number(const TweenArgs& args, const char* key) {
    const TweenValue* v = args.get(key);
    if (!v) return NAN;
    if (auto* d = std::get_if<double>(v)) return float(*d);
    if (auto* f = std::get_if<float>(v)) return *f;
    if (auto* i = std::get_if<int>(v)) return float(*i);
    return NAN;
}

struct RequestCase {
    const char* component;
    TweenKind kind;
    const char* axis1;
    float value1;
    const char* axis2;  // nullptr: one axis only
    float value2;
    const char* timing;  // "time" or "speed"
    float timing_value;
    Ease ease;
    LoopType loop;
    bool local;
    float from_z;  // rotations: the angle the turn starts from
};

// The scale and move targets follow from the starting state: selectEffect adds 0.1 to each axis
// (0.5 to 0.6, 2 to 2.1), ScaleBtnEffect adds 0.08 (0.58 and 2.08), and HandRight goes 0.1 to the
// left of x = 1.
TEST_F(EffectsTest, EachTweenEffectAsksForItsOwnTween) {
    // Started on an object at (1, 0.5), scale (0.5, 2), no rotation.
    const RequestCase cases[] = {
        {"selectEffect", TweenKind::Scale, "x", 0.6f, "y", 2.1f, "time", 0.7f, Ease::EaseInOutSine, LoopType::PingPong, false, 0},
        {"ScaleBtnEffect", TweenKind::Scale, "x", 0.58f, "y", 2.08f, "time", 0.4f, Ease::EaseOutElastic, LoopType::PingPong, false, 0},
        {"HandRight", TweenKind::Move, "x", 0.9f, nullptr, 0, "speed", 0.15f, Ease::Linear, LoopType::PingPong, true, 0},
        {"LoopRotate", TweenKind::Rotate, "z", -1080, nullptr, 0, "speed", 45, Ease::Linear, LoopType::Loop, false, 0},
        {"Rotation", TweenKind::Rotate, "z", -15000, nullptr, 0, "speed", 20, Ease::Linear, LoopType::None, false, 5},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.component);
        SceneObject& o = with(c.component, 0.5f, 2);
        // The tween is looked up only after a frame, which gives the component its chance to start
        // it.
        frame();
        const Tween& t = only_tween(o);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_FLOAT_EQ(number(t.args, c.axis1), c.value1);
        // Counting the axis flags catches a tween that also drives an axis the row does not name,
        // such as z in a scale.
        int axes = int(t.axis[0]) + int(t.axis[1]) + int(t.axis[2]);
        EXPECT_EQ(axes, c.axis2 ? 2 : 1);
        if (c.axis2) {
            EXPECT_FLOAT_EQ(number(t.args, c.axis2), c.value2);
        }
        EXPECT_FLOAT_EQ(number(t.args, c.timing), c.timing_value);
        EXPECT_EQ(t.use_speed, std::string(c.timing) == "speed");
        EXPECT_EQ(t.ease, c.ease);
        EXPECT_EQ(t.loop, c.loop);
        EXPECT_EQ(t.is_local, c.local);
        // Only rotations have a starting angle to compare. Rotation's turn is expected to begin at
        // 5 although the object was placed with no rotation.
        if (c.kind == TweenKind::Rotate) {
            EXPECT_FLOAT_EQ(t.from.z, c.from_z);
        }
        EXPECT_FALSE(t.delay > 0);
        // Removed before the next row builds its own object; t is not read after this.
        o.destroy();
        frame();
    }
}

TEST_F(EffectsTest, SelectEffectBreathesByATenthWhateverTheScale) {
    for (float s : {1.0f, 0.5f}) {
        SCOPED_TRACE(s);
        SceneObject& o = with("selectEffect", s, s);
        // Both start outside the range the scale can reach here, so the first frame replaces them.
        float lo = 10, hi = -10;
        for (int i = 0; i < 90; ++i) {  // 1.5 s: out and back, and on again
            frame();
            lo = std::min(lo, o.local_scale().x);
            hi = std::max(hi, o.local_scale().x);
            // Holds because x and y start at the same s and get the same addition. The growth is a
            // fixed 0.1, not a share of the scale: 0.5 peaks at 0.6, not 0.55.
            EXPECT_FLOAT_EQ(o.local_scale().y, o.local_scale().x);
        }
        EXPECT_NEAR(lo, s, 1e-3f);
        EXPECT_NEAR(hi, s + 0.1f, 1e-3f);

        // Taking the highlight off alone leaves the object breathing.
        o.destroy_component(o.get<selectEffect>());
        frame();
        float before = o.local_scale().x;
        // The tween belongs to the object and not to the component that asked for it, so the scale
        // goes on changing.
        advance(0.2);
        EXPECT_NE(o.local_scale().x, before);
        o.destroy();
        frame();
    }
}

TEST_F(EffectsTest, TruckWheelsSpinOnlyWhileTheTruckMoves) {
    auto& truck = make("Truck");
    // The wheel hangs under the truck, and its turning is tied to the parent's tween. PlainWheel
    // has no parent and turns from the first frame.
    auto& wheel = make("Wheel", &truck);
    wheel.add<TyreRotateDelivery>();
    auto& plain = make("PlainWheel");
    plain.add<TyreRotate>();
    frame();
    EXPECT_EQ(wheel.local_euler().z, 0);
    // A small negative turn reads back as an angle in the normalized range, so the expected value
    // goes through the same function.
    EXPECT_NEAR(plain.local_euler().z, normalize_degrees(-25 * time::delta()), 1e-3f);

    tween::move(truck, {{"x", 1}, {"time", 0.5}, {"easetype", "linear"}});
    float z = wheel.local_euler().z;
    // The tween is tested before the frame runs, so the frame in which it ends is still checked
    // for a turn. The limit of 60 is twice the roughly 30 frames that 0.5 s needs, and stops a
    // tween that never ends from hanging the test.
    for (int frames = 0; tween::is_tweening(truck); ++frames) {
        ASSERT_LT(frames, 60);
        frame();
        // Turned in every frame the truck moved, the last one included.
        EXPECT_NEAR(normalize_degrees(wheel.local_euler().z - z), normalize_degrees(-250 * time::delta()), 1e-2f);
        z = wheel.local_euler().z;
    }
    // With the tween over, one more frame must leave the angle exactly where it was.
    frame();
    EXPECT_EQ(wheel.local_euler().z, z);

    // A second move shows that the stop was not final.
    tween::move(truck, {{"x", 0}, {"time", 0.5}});
    frame();
    EXPECT_NE(wheel.local_euler().z, z);
}

TEST_F(EffectsTest, TheKnobFollowsThePointerAndComesBackWithIt) {
    SceneObject& knob = with("RotateAxix");
    knob.set_local_euler({0, 0, 30});
    frame();
    auto& axix = knob.get<RotateAxix>();

    point(2, 0.5f);  // right of the knob's centre
    axix.on_pointer_down();
    EXPECT_TRUE(log.contains("123"));
    // The knob stores the pointer's angle minus its own: the pointer is at 0 degrees and the knob
    // at 30, which gives -30.
    EXPECT_NEAR(axix.baseAngle, -30, 1e-3f);

    point(1, 1.5f);  // above it: a quarter turn on
    axix.on_pointer_drag();
    // The pointer is now at 90 degrees, and 90 - (-30) = 120. Back at 0 degrees the same sum gives
    // 30 again, so dragging builds up no drift.
    EXPECT_NEAR(knob.euler().z, 120, 1e-3f);

    point(2, 0.5f);
    axix.on_pointer_drag();
    EXPECT_NEAR(knob.euler().z, 30, 1e-3f);
}

TEST_F(EffectsTest, ReadyEffectBlinksEveryFifthOfASecond) {
    SceneObject& o = make("Ready");
    // An alpha of 0.5 is neither of the blink's two values, so the first sample shows that nothing
    // has changed yet.
    o.add<ToolkitSprite>().color = {0.2f, 0.2f, 0.2f, 0.5f};
    o.add<ReadyEffect>();
    // Samples fall midway between the changes at 0.2, 0.4, 0.6 and 0.8 s, so a frame more or less
    // does not alter the result.
    const std::pair<double, float> timeline[] = {{0.1, 0.5f}, {0.3, 1}, {0.5, 0}, {0.7, 1}, {0.9, 0}};
    double at = 0;
    for (auto [time, alpha] : timeline) {
        // The timeline holds absolute times, so only the difference is advanced, for example 0.3 -
        // 0.1 = 0.2.
        advance(time - at);
        at = time;
        EXPECT_FLOAT_EQ(o.get<ToolkitSprite>().color.a, alpha) << "at " << time;
    }
}

TEST_F(EffectsTest, FingerDetectTellsThePlateFromTheRest) {
    auto& finger = make("Finger");
    finger.add<BoxCollider>().is_trigger = true;
    auto& detect = finger.add<fingerDetect>();
    // Both values are tried, since an empty trigger must leave the flag alone and not reset it to
    // one of them.
    for (bool before : {true, false}) {
        fingerDetect::ColOk = before;
        advance(0.1);  // nothing in the trigger
        EXPECT_EQ(fingerDetect::ColOk, before);
    }
    // The tag is compared with its case: "Plate" does not count as the plate.
    const std::pair<const char*, bool> cases[] = {{"plate", false}, {"Plate", true}, {"Untagged", true}};
    for (auto [tag, ok] : cases) {
        auto& other = make("Other");
        other.tag = tag;
        other.set_local_position({50, 0, 0});  // out of the trigger's way: only the call below counts
        // Starts a new frame for each tag; otherwise the plate of the first row would still win
        // over the tags after it.
        frame();
        // Set to the opposite of the expected value, so a call that writes nothing fails.
        fingerDetect::ColOk = !ok;
        detect.on_trigger_stay(other.add<BoxCollider>());
        EXPECT_EQ(fingerDetect::ColOk, ok) << tag;
    }
    // The flag is static and outlives this test's stage.
    fingerDetect::ColOk = false;
}

// On the plate and the glass at once, the plate wins in either order; the
// next frame starts afresh.
TEST_F(EffectsTest, FingerDetectOnThePlateAndTheGlassAtOnceSaysPlate) {
    auto& finger = make("Finger");
    finger.add<BoxCollider>().is_trigger = true;
    auto& detect = finger.add<fingerDetect>();
    auto collider = [&](const char* name, const char* tag) -> Collider& {
        auto& o = make(name);
        o.tag = tag;
        o.set_local_position({50, 0, 0});  // out of the trigger's way: only the calls below count
        return o.add<BoxCollider>();
    };
    Collider& plate = collider("Plate", "plate");
    Collider& glass = collider("Glass", "Untagged");
    for (bool plate_first : {true, false}) {
        SCOPED_TRACE(plate_first ? "plate first" : "glass first");
        // Clears what the previous round reported, so the second order starts from the same state
        // as the first.
        frame();
        detect.on_trigger_stay(plate_first ? plate : glass);
        detect.on_trigger_stay(plate_first ? glass : plate);
        EXPECT_FALSE(fingerDetect::ColOk);
        frame();
        // Only the glass is reported in this frame, so a true flag shows that the plate's verdict
        // did not carry over.
        detect.on_trigger_stay(glass);
        EXPECT_TRUE(fingerDetect::ColOk);
    }
    fingerDetect::ColOk = false;
}

}  // namespace
