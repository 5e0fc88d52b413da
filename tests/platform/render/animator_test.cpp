/*
 * Tests keyframe clips by themselves, through sampling and JSON reading, and then an animator that
 * plays them on a knife with a child blade. Named flags decide which clip is active, the choice is
 * made as a frame runs, and the sampled pose goes to the clip's target or, without one, to the
 * animator's own object. Angles read back from an object lie in [0, 360), while clips may use
 * negative ones.
 */
#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include "tests/support/fixture.h"

using namespace eng;

namespace {

// Resolves every name to an empty reference, which is enough because the clips here refer to no
// objects.
const RefResolver no_refs = [](const std::string&) -> ObjectRef { return {}; };

AnimClip clip_from(const char* json) {
    AnimClip c;
    read_value(Json::parse(json), c, no_refs);
    return c;
}

// The knife: rests at rotation 0, chops to -40 and back in 0.4 s.
const char* kChop = R"({"name": "chop", "when": {"Cutting": true}, "loop": true, "target": "Blade",
    "keys": [{"time": 0, "rotation": 0, "position": [0, 1]},
             {"time": 0.2, "rotation": -40, "position": [0, 0]},
             {"time": 0.4, "rotation": 0, "position": [0, 1]}]})";

TEST(AnimClipTest, SamplesInterpolateEachValueOverTheKeysThatSetIt) {
    // The middle key sets only scale, so position and rotation must run straight from time 0 to
    // time 2 as if it were not there.
    AnimClip c = clip_from(R"({"name": "c", "loop": false, "keys": [
        {"time": 0, "position": [0, 0, 0], "rotation": 0},
        {"time": 1, "scale": [2, 2]},
        {"time": 2, "position": [4, 2, 0], "rotation": 90, "scale": [4, 4]}]})");
    struct Case {
        float t;
        Vec3 position;
        float rotation;
        Vec3 scale;
    };
    // At 1.5 the position is three quarters of the way from 0 to 2, so x is 4 * 0.75 = 3. Scale
    // has its first key at 1, so it is only halfway from 2 to 4, which is 3. A scale of two
    // numbers gets a z of 1.
    const Case cases[] = {
        {-1, {0, 0, 0}, 0, {2, 2, 1}},   // before the start: first values
        {0, {0, 0, 0}, 0, {2, 2, 1}},
        {0.5f, {1, 0.5f, 0}, 22.5f, {2, 2, 1}},
        {1.5f, {3, 1.5f, 0}, 67.5f, {3, 3, 1}},
        {5, {4, 2, 0}, 90, {4, 4, 1}},   // a clip that does not loop holds its end
    };
    for (const Case& k : cases) {
        AnimPose p = sample_clip(c, k.t);
        ASSERT_TRUE(p.position && p.rotation && p.scale);
        EXPECT_NEAR(glm::length(*p.position - k.position), 0, 1e-4) << k.t;
        EXPECT_NEAR(*p.rotation, k.rotation, 1e-4) << k.t;
        EXPECT_NEAR(glm::length(*p.scale - k.scale), 0, 1e-4) << k.t;
    }
    AnimClip loop = clip_from(kChop);
    // Time 0.1 is halfway to the key at 0.2, hence half of -40.
    EXPECT_NEAR(*sample_clip(loop, 0.5f).rotation, -20, 1e-3);  // wrapped to 0.1
    // No key of this clip sets a scale, so the pose leaves it empty instead of offering a default.
    EXPECT_FALSE(sample_clip(loop, 0.1f).scale);
}

TEST(AnimClipTest, BadClipsAreRejected) {
    // In turn: no name, a condition that is a number and not a boolean, key times that run
    // backwards, and an unknown field in a key.
    const char* bad[] = {
        R"({"keys": []})",
        R"({"name": "x", "when": {"Cutting": 1}})",
        R"({"name": "x", "keys": [{"time": 1}, {"time": 0}]})",
        R"({"name": "x", "keys": [{"time": 0, "angle": 3}]})",
    };
    for (const char* j : bad) {
        AnimClip c;
        EXPECT_THROW(read_value(Json::parse(j), c, no_refs), SceneError) << j;
    }
    AnimClip c = clip_from(kChop);
    AnimClip back;
    // Reading back what was written must give an equal clip, so a field lost on either side shows
    // up here.
    read_value(write_value(c), back, no_refs);
    EXPECT_EQ(back, c);
}

struct AnimatorTest : ::testing::Test, test::EngineFixture {
    // These initialise in the order they are declared, after the fixture bases: the blade needs
    // the knife as its parent, and the animator is added to the knife.
    SceneObject& knife = make("Knife");
    SceneObject& blade = make("Blade", &knife);
    Animator& anim = knife.add<Animator>();
    AnimatorTest() { anim.clips = {clip_from(kChop)}; }
};

TEST_F(AnimatorTest, KnifeChopsWhileCuttingAndRestsAfter) {
    frame();
    EXPECT_EQ(anim.current_clip(), "");
    EXPECT_FLOAT_EQ(blade.local_euler().z, 0);

    anim.set_bool("Cutting", true);
    frame();  // becomes active at time 0
    EXPECT_EQ(anim.current_clip(), "chop");
    EXPECT_NEAR(blade.local_position().y, 1, 1e-4);
    advance(0.2);
    EXPECT_NEAR(blade.local_euler().z, 320, 1e-2);  // -40 read back in [0, 360)
    EXPECT_NEAR(blade.local_position().y, 0, 1e-4);
    advance(0.1);
    // Now at 0.3, halfway back from -40 to 0, so -20 reads as 340.
    EXPECT_NEAR(blade.local_euler().z, 340, 1e-2);
    advance(0.4);  // one whole loop later, the same place
    EXPECT_NEAR(blade.local_euler().z, 340, 1e-2);

    anim.set_bool("Cutting", false);
    // The flag drops at 0.7, which wraps to 0.3, with the blade in mid-swing. One frame later it
    // must be in the pose of the clip's first key, not frozen where it was.
    frame();
    EXPECT_EQ(anim.current_clip(), "");
    EXPECT_NEAR(blade.local_euler().z, 0, 1e-3);
    EXPECT_NEAR(blade.local_position().y, 1, 1e-4);
    advance(0.5);
    EXPECT_NEAR(blade.local_euler().z, 0, 1e-3);

    // Becoming active again starts the clip over.
    anim.set_bool("Cutting", true);
    frame();
    EXPECT_FLOAT_EQ(anim.clip_time(), 0);
}

TEST_F(AnimatorTest, FirstHoldingClipWinsElseTheDefault) {
    anim.clips.push_back(clip_from(R"({"name": "fast", "when": {"Cutting": true, "Hurry": true},
        "keys": [{"time": 0, "rotation": 10}]})"));
    anim.clips.push_back(clip_from(R"({"name": "idle", "keys": [{"time": 0, "scale": [1.5, 1.5]}]})"));
    anim.default_clip = "idle";
    struct Case {
        bool cutting, hurry;
        const char* clip;
    };
    // With both flags on, "fast" holds too, but "chop" stands earlier in the list and asks only
    // for Cutting, so it wins. The order of the clips is their priority.
    const Case cases[] = {{false, false, "idle"}, {true, true, "chop"}, {false, true, "idle"}, {true, false, "chop"}};
    for (const Case& c : cases) {
        anim.set_bool("Cutting", c.cutting);
        anim.set_bool("Hurry", c.hurry);
        frame();
        EXPECT_EQ(anim.current_clip(), c.clip) << c.cutting << c.hurry;
    }
    anim.set_bool("Cutting", false);
    frame();
    EXPECT_NEAR(knife.local_scale().x, 1.5f, 1e-4);  // the default clip moves the knife itself
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndMissingTargetsAreHarmless) {
    anim.set_bool("Cuting", true);
    anim.set_bool("Cuting", false);
    EXPECT_EQ(log.count("unknown parameter \"Cuting\""), 1);
    EXPECT_FALSE(anim.get_bool("Cuting"));
    // Listing a name here makes it known although no clip's condition uses it, so setting it gives
    // no warning.
    anim.parameters = {"Declared"};
    anim.set_bool("Declared", true);
    EXPECT_TRUE(anim.get_bool("Declared"));
    EXPECT_FALSE(log.contains("\"Declared\""));

    anim.clips[0].target = "Blade/Tip";
    anim.set_bool("Cutting", true);
    // Plays past the clip's 0.4 s with nothing to move; the missing target may be reported once,
    // not once per frame.
    advance(0.5);
    EXPECT_EQ(log.count("no target \"Blade/Tip\""), 1);
}

}  // namespace
