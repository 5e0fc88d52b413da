/*
 * Runs a small level controller built on LevelSkeleton in a test engine and checks its task chain,
 * the reveal of the next button, the start bar and the per-frame screen settings. The fixture's
 * constructor builds the scene objects and wires them to the controller before any frame runs. The
 * tests then call Adding(), raise the next flag or let time pass, and read the results from the
 * objects, the tween list and the log. The next flag is static and outlives a test, so the
 * constructor clears it each time.
 */
#include <gtest/gtest.h>

#include "frame/skeleton/level_skeleton.h"
#include "frame/skeleton/start_bar.h"
#include "platform/audio/audio.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

// Has no behaviour of its own; its presence on a tool shows that Adding() attached the component
// named in the config.
struct FixtureTool : Component {
    static void describe(Describer<FixtureTool>&) {}
};
struct FixtureHighlight : Component {
    static void describe(Describer<FixtureHighlight>&) {}
};

// The two component names must equal those registered in the LevelSkeletonTest constructor. The
// reveal numbers come back in the tween test as t.to and t.delay.
constexpr LevelConfig kFixture{.tool = "FixtureTool", .highlight = "FixtureHighlight",
                               .aspect_every_frame = true, .aspect_at_start = true,
                               .has_reveal = true, .reveal_x = 3.44f, .reveal_y = -2.23f, .reveal_delay = 2,
                               .stops_fire_sound = false, .chocolate_order = false};

// A level controller with a start bar, like the farming one.
struct FixtureController : LevelSkeleton {
    static inline bool next = false;
    ObjectRef Obj, bar;
    bool isOk = false;
    // Stays -1 until the bar is full, which lets the test tell "not finished" from a frame number.
    int bar_done_frame = -1;
    int level_frames = 0;
    static void describe(Describer<FixtureController>& d) { describe_skeleton(d); }
    const LevelConfig& config() const override { return kFixture; }
    bool& next_flag() override { return next; }
    void level_start() override { StartBar::begin(Obj, isOk); }
    // Counts every call, also those before and after the bar runs. The bar grows only while isOk
    // is set, and finish() gets isOk along with the overlay to end that phase.
    void level_update() override {
        ++level_frames;
        if (isOk && StartBar::grow(bar)) {
            bar_done_frame = int(eng::time::frame());
            StartBar::finish(Obj, isOk);
        }
    }
};

struct LevelSkeletonTest : ::testing::Test, test::EngineFixture {
    FixtureController* controller = nullptr;
    std::vector<SceneObject*> cheers;
    std::vector<SceneObject*> bursts;

    LevelSkeletonTest() {
        // The registry is a single instance that outlives the fixture, while this constructor runs
        // for each test, so the types are added only once.
        static bool registered = false;
        if (!registered) {
            auto& r = Registry::instance();
            r.add<FixtureTool>("FixtureTool");
            r.add<FixtureHighlight>("FixtureHighlight");
            r.add<FixtureController>("FixtureController");
            registered = true;
        }
        FixtureController::next = false;
        auto& cam = make("Camera");
        cam.set_local_position({0, 0, -10});
        // Differs from the 1.5 that the aspect test expects, so that test fails if nothing writes
        // the aspect.
        cam.add<Camera>().aspect = 1.2f;
        auto& particles = make("FinalParticles");
        for (int i = 0; i < 3; ++i) {
            auto& p = make("Burst" + std::to_string(i), &particles);
            // Keeps the bursts silent on their own, so bursts_playing() counts only those that
            // were started on purpose.
            p.add<ParticleSystem>().play_on_awake = false;
            bursts.push_back(&p);
        }
        make("ParSound").add<AudioSource>().clip = {"celebration.wav"};
        auto& sounds = make("TaskSounds");
        for (int i = 0; i < 4; ++i) {
            auto& s = make("Cheer" + std::to_string(i), &sounds);
            s.add<AudioSource>().clip = {"cheer_" + std::to_string(i + 1) + ".wav"};
            cheers.push_back(&s);
        }
        // Already at the reveal's y of -2.23, so the reveal only has to bring x from 7 to 3.44.
        make("NextBtn").set_local_position({7, -2.23f, 0});
        auto& overlay = make("Overlay");
        overlay.set_active(false);
        auto& bar = make("Bar");
        auto& sr = bar.add<SpriteRenderer>();
        // The bar grows from width 0; the height of 0.28 must still be there at the end.
        sr.set_size({0, 0.28f});
        auto& ctl = make("Controller");
        controller = &ctl.add<FixtureController>();
        // The references are filled in before the first frame(), since level_start and
        // level_update use them.
        controller->Obj = ObjectRef(overlay);
        controller->bar = ObjectRef(bar);
        for (int i = 0; i < 3; ++i) {
            auto& tool = make("Tool" + std::to_string(i));
            // Inactive at first, so that an active tool can be put down to Adding().
            tool.set_active(false);
            controller->Drag.push_back(ObjectRef(tool));
        }
    }
    int cheers_playing() const {
        int n = 0;
        for (auto* s : cheers) n += s->get<AudioSource>().is_playing();
        return n;
    }
    int bursts_playing() const {
        int n = 0;
        for (auto* b : bursts) n += b->get<ParticleSystem>().is_playing();
        return n;
    }
};

TEST_F(LevelSkeletonTest, AddingActivatesTheNextEntryAndCheersFromTheSecondOn) {
    frame();
    controller->Adding();
    EXPECT_EQ(controller->c, 0);
    EXPECT_TRUE(controller->Drag[0]->active_self());
    EXPECT_TRUE(controller->Drag[0]->try_get<FixtureTool>());
    EXPECT_TRUE(controller->Drag[0]->try_get<FixtureHighlight>());
    EXPECT_FALSE(controller->Drag[1]->active_self());
    EXPECT_EQ(bursts_playing(), 1);
    EXPECT_TRUE(find("ParSound").get<AudioSource>().is_playing());
    EXPECT_EQ(cheers_playing(), 0);  // the first entry gets no cheer

    controller->Adding();
    EXPECT_EQ(controller->c, 1);
    EXPECT_EQ(cheers_playing(), 1);
}

TEST_F(LevelSkeletonTest, AddingPastTheEndFailsAndIsLogged) {
    frame();
    // The chain holds entries 0 to 2, so the fourth call asks for entry 3, the number in the
    // expected message.
    for (int i = 0; i < 4; ++i) guarded(controller, "test", [&] { controller->Adding(); });
    EXPECT_TRUE(log.contains("the task chain has no entry 3"));
}

TEST_F(LevelSkeletonTest, NextRaisedTwiceGivesOneRevealWithItsTweenValues) {
    frame();
    FixtureController::next = true;
    FixtureController::next = true;
    frame();
    EXPECT_FALSE(FixtureController::next);
    auto tweens = scene().tweens().tweens_of(find("NextBtn"));
    // An ASSERT, because tweens[0] below must not be read from an empty list.
    ASSERT_EQ(tweens.size(), 1u);
    const Tween& t = *tweens[0];
    EXPECT_EQ(t.kind, TweenKind::Move);
    EXPECT_TRUE(t.is_local);
    EXPECT_FLOAT_EQ(t.to.x, 3.44f);
    EXPECT_FLOAT_EQ(t.to.y, -2.23f);
    EXPECT_FALSE(t.axis[2]);  // the local z does not change
    EXPECT_FLOAT_EQ(t.delay, 2);
    EXPECT_EQ(t.ease, Ease::Spring);
    EXPECT_EQ(cheers_playing(), 1);
    EXPECT_EQ(bursts_playing(), 1);
    // The reveal does not stop the level's own work in that frame.
    EXPECT_EQ(controller->level_frames, 2);
    // The flag is down now, so no second reveal may be requested. One would show up here: a
    // request with a delay is listed at once, and repeats are dropped only in begin(), after the
    // delay.
    frame();
    EXPECT_EQ(scene().tweens().tweens_of(find("NextBtn")).size(), 1u);
}

TEST_F(LevelSkeletonTest, StartBarFromWidthZeroEndsAfterAbout3Point6Seconds) {
    // The number of the first frame that advance() will run, from which the bar's time is counted.
    uint64_t first = engine.frame_count() + 1;
    advance(3.5);
    EXPECT_TRUE(controller->isOk);
    EXPECT_TRUE(find("Overlay").active_self());
    advance(0.5);
    // Has to stop the test while the value is -1, since the subtraction below is unsigned and
    // would wrap to a huge number.
    ASSERT_GE(controller->bar_done_frame, 0);
    double seconds = (controller->bar_done_frame - first) / 60.0;
    // At 60 frames a second 3.6 s is 216 frames, and the tolerance of 0.05 s allows 3 frames
    // either way.
    EXPECT_NEAR(seconds, 3.6, 0.05);
    EXPECT_FALSE(controller->isOk);
    EXPECT_FALSE(find("Overlay").active_self());
    EXPECT_TRUE(log.contains("in else"));
    EXPECT_FLOAT_EQ(find("Bar").get<SpriteRenderer>().size().y, 0.28f);
}

TEST_F(LevelSkeletonTest, EveryFrameSetsLandscapeAndTheAspect) {
    frame();
    EXPECT_EQ(engine.platform().orientation, Orientation::LandscapeLeft);
    EXPECT_FLOAT_EQ(scene().main_camera()->aspect, 1.5f);
}

}  // namespace
