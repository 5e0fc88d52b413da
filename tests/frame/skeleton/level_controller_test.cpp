// The level controller bases, on small controllers built on them the way the
// levels are: a chain level with a start bar (like farming), one with no bar
// that slides some entries in first (the heating seeds' variant) and counts
// with an extra step (the chocolate factory's), and a start bar with no task
// chain (the final scene's shape).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/skeleton/level_controller.h"
#include "platform/audio/audio.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

// Empty on purpose. The tests only look at whether an entry has received this component and
// `FixtureHighlight`, which the rows name by text; those names have to match the ones registered
// in `SkeletonStage`.
struct FixtureTool : Component {
    static void describe(Describer<FixtureTool>&) {}
};
struct FixtureHighlight : Component {
    static void describe(Describer<FixtureHighlight>&) {}
};

constexpr LevelRow kBarRow{.tool = "FixtureTool", .highlight = "FixtureHighlight",
                           .aspect = Aspect::StartAndEveryFrame,
                           .reveal = Reveal{.x = 3.44f, .y = -2.23f, .delay = 2}};
// Gives no reveal, so this level has no Next button to slide in.
constexpr LevelRow kSlideRow{.tool = "FixtureTool", .highlight = "FixtureHighlight", .aspect = Aspect::Never};
constexpr LevelRow kFinalRow{.aspect = Aspect::StartOnly, .bar_log = "progress bar working.."};

// A chain level that opens with the start bar.
struct BarLevel : ChainController<BarLevel, kBarRow>, StartBar {
    // Stays -1 until the bar is full, which lets a test tell "never finished" from any real frame
    // number.
    int bar_done_frame = -1;
    int level_frames = 0;
    static void describe(Describer<BarLevel>& d) { describe_level(d); }
    void bar_full() override { bar_done_frame = int(eng::time::frame()); }
    void level_update() override { ++level_frames; }
};

// Entries tagged "Slices" slide in before they get their tools; the second
// entry shows an arrow.
struct SlideLevel : ChainController<SlideLevel, kSlideRow> {
    std::vector<int> counted;
    static void describe(Describer<SlideLevel>& d) {
        describe_level(d);
        // The tween knows its completion method only by the text "CompAnim", so the method has to
        // be described here to be found.
        d.method("CompAnim", &SlideLevel::CompAnim);
    }
    // Equips whichever entry `c` points at when the slide ends, so the chain must not move on
    // while an entry is still sliding.
    void CompAnim() { attach_tools(entry(c)); }
    // Receives the counter as it was before the step: -1 for the first entry, 0 for the second.
    void after_count(int old_c) override { counted.push_back(old_c); }
    void equip_entry(SceneObject& e) override {
        if (e.tag != "Slices") return attach_tools(e);
        // The speed is in units per second, so from y = 0 the slide takes 0.58/5, about 0.12 s,
        // after its 1 s delay.
        tween::move(e, {{"y", -0.58f}, {"speed", 5}, {"delay", 1}, {"islocal", true}, {"easetype", "linear"},
                        {"oncomplete", "CompAnim"}, {"oncompletetarget", object_ref()}});
    }
};

// A start bar and the flag, nothing else.
struct BarOnly : LevelController<BarOnly, kFinalRow>, StartBar {
    int bar_full_calls = 0;
    static void describe(Describer<BarOnly>& d) { describe_level(d); }
    void bar_full() override { ++bar_full_calls; }
};

// The objects every level scene has for the skeleton.
struct SkeletonStage : test::EngineFixture {
    std::vector<SceneObject*> cheers, bursts;

    SkeletonStage() {
        // The registry lives as long as the process while a stage is made for each test, so the
        // types are added only the first time.
        static bool registered = false;
        if (!registered) {
            auto& r = Registry::instance();
            r.add<FixtureTool>("FixtureTool");
            r.add<FixtureHighlight>("FixtureHighlight");
            r.add<BarLevel>("BarLevel");
            r.add<SlideLevel>("SlideLevel");
            r.add<BarOnly>("BarOnly");
            registered = true;
        }
        // The flags are static and outlast a stage. One left raised by an earlier test would set
        // off a reveal in the first frame of the next.
        BarLevel::next = SlideLevel::next = BarOnly::next = false;
        auto& cam = make("Camera");
        cam.set_local_position({0, 0, -10});
        // Deliberately not the 1.5 that the level code sets, so a change can be seen.
        cam.add<Camera>().aspect = 1.2f;
        auto& particles = make("FinalParticles");
        for (int i = 0; i < 3; ++i) {
            auto& p = make("Burst" + std::to_string(i), &particles);
            // Kept from starting by itself; otherwise `bursts_playing` would count bursts that no
            // controller started.
            p.add<ParticleSystem>().play_on_awake = false;
            bursts.push_back(&p);
        }
        make("ParSound").add<AudioSource>().clip = {"celebration.ogg"};
        auto& sounds = make("TaskSounds");
        for (int i = 0; i < 4; ++i) {
            auto& s = make("Cheer" + std::to_string(i), &sounds);
            s.add<AudioSource>().clip = {"cheer_" + std::to_string(i + 1) + ".ogg"};
            cheers.push_back(&s);
        }
        // Already at the reveal's height but further right, at x = 7 against 3.44.
        make("NextBtn").set_local_position({7, -2.23f, 0});
        make("Overlay").set_active(false);
        // The bar starts with no width. Its height of 0.28 has to survive the growing, which the
        // start bar test checks.
        make("Bar").add<SpriteRenderer>().set_size({0, 0.28f});
    }

    // The controller on "Controller", with the start bar and three inactive
    // entries where it has them.
    template <class C>
    C& controller(const char* tag = "") {
        // Call this before the first frame: the references are filled in after the component is
        // added, and the controller needs them once it starts.
        C& ctl = make("Controller").add<C>();
        if constexpr (std::derived_from<C, StartBar>) {
            ctl.Obj = ObjectRef(find("Overlay"));
            ctl.bar = ObjectRef(find("Bar"));
        }
        // Asks whether the class has a `Drag` list at all, so the same helper also serves
        // `BarOnly`.
        if constexpr (requires { ctl.Drag; }) {
            for (int i = 0; i < 3; ++i) {
                auto& tool = make("Tool" + std::to_string(i));
                // Inactive at first, so that an active entry proves that `Adding` reached it.
                tool.set_active(false);
                tool.tag = tag;
                ctl.Drag.push_back(ObjectRef(tool));
            }
        }
        return ctl;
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
    size_t next_button_tweens() { return scene().tweens().tweens_of(find("NextBtn")).size(); }
};

struct LevelControllerTest : ::testing::Test, SkeletonStage {};

TEST_F(LevelControllerTest, AddingActivatesTheNextEntryAndCheersFromTheSecondOn) {
    auto& ctl = controller<BarLevel>();
    frame();
    // The counter starts at -1, so the first call makes it 0 and brings in entry 0. One of the
    // three bursts plays.
    ctl.Adding();
    EXPECT_EQ(ctl.c, 0);
    EXPECT_TRUE(ctl.Drag[0]->active_self());
    EXPECT_TRUE(ctl.Drag[0]->try_get<FixtureTool>());
    EXPECT_TRUE(ctl.Drag[0]->try_get<FixtureHighlight>());
    EXPECT_FALSE(ctl.Drag[1]->active_self());
    EXPECT_EQ(bursts_playing(), 1);
    EXPECT_TRUE(find("ParSound").get<AudioSource>().is_playing());
    EXPECT_EQ(cheers_playing(), 0);  // the first entry gets no cheer

    ctl.Adding();
    EXPECT_EQ(ctl.c, 1);
    // Exactly one of the four cheers, although each of them could be picked.
    EXPECT_EQ(cheers_playing(), 1);
}

TEST_F(LevelControllerTest, AddingPastTheEndFailsAndIsLogged) {
    auto& ctl = controller<BarLevel>();
    frame();
    // Three entries, four calls: the last one asks for entry 3 and fails. `guarded` keeps the
    // failure from ending the test and puts it in the log under this controller.
    for (int i = 0; i < 4; ++i) guarded(&ctl, "test", [&] { ctl.Adding(); });
    EXPECT_TRUE(log.contains("the task chain has no entry 3"));
}

TEST_F(LevelControllerTest, NextRaisedTwiceGivesOneRevealWithItsTweenValues) {
    auto& ctl = controller<BarLevel>();
    frame();
    // The flag is a plain bool, so raising it twice before a frame is the same as raising it once.
    BarLevel::next = true;
    BarLevel::next = true;
    frame();
    EXPECT_FALSE(BarLevel::next);
    auto tweens = scene().tweens().tweens_of(find("NextBtn"));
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
    EXPECT_EQ(ctl.level_frames, 2);
    frame();
    // The flag was lowered with the reveal, so a further frame must not add a second tween to the
    // button.
    EXPECT_EQ(next_button_tweens(), 1u);
}

TEST_F(LevelControllerTest, TheFlagIsPerControllerClass) {
    controller<BarLevel>();
    frame();
    SlideLevel::next = true;
    frame();
    EXPECT_TRUE(SlideLevel::next);  // no SlideLevel in the scene clears it
    EXPECT_EQ(next_button_tweens(), 0u);
    SlideLevel::next = false;
    // The registry's static "next" is the class's own flag.
    Registry::instance().find("BarLevel")->static_field("next")->set(true);
    EXPECT_TRUE(BarLevel::next);
}

TEST_F(LevelControllerTest, StartBarFromWidthZeroEndsAfterAbout3Point6Seconds) {
    auto& ctl = controller<BarLevel>();
    // The bar starts in the frame about to run, so the time is counted from there and the frames
    // already passed are left out.
    uint64_t first = engine.frame_count() + 1;
    // Just short of the expected 3.6 s: the overlay is still up and `isOk` still true. Half a
    // second later both have to be off.
    advance(3.5);
    EXPECT_TRUE(ctl.isOk);
    EXPECT_TRUE(find("Overlay").active_self());
    advance(0.5);
    ASSERT_GE(ctl.bar_done_frame, 0);
    // The fixture runs 60 frames a second, so the frame difference divided by 60 gives seconds.
    double seconds = (ctl.bar_done_frame - first) / 60.0;
    EXPECT_NEAR(seconds, 3.6, 0.05);
    EXPECT_FALSE(ctl.isOk);
    EXPECT_FALSE(find("Overlay").active_self());
    EXPECT_TRUE(log.contains("in else"));
    EXPECT_FALSE(log.contains("progress bar working.."));  // only where the row says
    EXPECT_FLOAT_EQ(find("Bar").get<SpriteRenderer>().size().y, 0.28f);
}

TEST_F(LevelControllerTest, EveryFrameSetsLandscapeAndTheAspect) {
    controller<BarLevel>();
    frame();
    EXPECT_EQ(engine.platform().orientation, Orientation::LandscapeLeft);
    EXPECT_FLOAT_EQ(scene().main_camera()->aspect, 1.5f);
}

TEST_F(LevelControllerTest, AStartBarWithoutATaskChain) {
    auto& ctl = controller<BarOnly>();
    const TypeInfo& type = *Registry::instance().find("BarOnly");
    EXPECT_TRUE(type.static_field("next"));
    for (const char* f : {"Obj", "bar", "isOk"}) EXPECT_TRUE(type.field(f)) << f;
    EXPECT_FALSE(type.field("Drag"));
    EXPECT_FALSE(type.method("Adding", ArgKind::None));

    frame();
    EXPECT_FLOAT_EQ(scene().main_camera()->aspect, 1.5f);  // set when it starts
    // Put back by hand, because after the start the value is 1.5 either way; only a frame that
    // leaves 1.2 alone shows that the row isn't applied every frame.
    scene().main_camera()->aspect = 1.2f;
    BarOnly::next = true;
    frame();
    EXPECT_FALSE(BarOnly::next);
    EXPECT_EQ(next_button_tweens(), 0u);  // no Next button
    EXPECT_FLOAT_EQ(scene().main_camera()->aspect, 1.2f);  // not every frame
    advance(4);
    EXPECT_EQ(ctl.bar_full_calls, 1);
    EXPECT_FALSE(ctl.isOk);
    // A progress line every frame the bar ran (about 3.6 s of them), none after.
    int lines = log.count("progress bar working..");
    // One line a frame for 3.6 s makes 216, give or take 2 for the first and last frames.
    EXPECT_NEAR(lines, 3.6 * 60, 2);
    advance(1);
    EXPECT_EQ(log.count("progress bar working.."), lines);
}

TEST_F(LevelControllerTest, AnEntryCanBeBroughtInBeforeItGetsItsTools) {
    auto& ctl = controller<SlideLevel>("Slices");
    // Only the second entry loses the "Slices" tag, so one run goes through both ways of
    // equipping.
    ctl.Drag[1]->tag = "Untagged";
    frame();
    ctl.Adding();
    EXPECT_TRUE(ctl.Drag[0]->active_self());
    EXPECT_FALSE(ctl.Drag[0]->try_get<FixtureTool>());  // sliding in
    // Here the 1 s delay is barely over. The slide needs about 0.12 s more, which the next second
    // covers.
    advance(1.0);
    EXPECT_FALSE(ctl.Drag[0]->try_get<FixtureTool>());  // still waiting its delay
    advance(1.0);  // 0.58 at speed 5 after the 1 s delay
    EXPECT_TRUE(ctl.Drag[0]->try_get<FixtureTool>());
    EXPECT_TRUE(ctl.Drag[0]->try_get<FixtureHighlight>());

    ctl.Adding();  // an untagged entry is equipped at once
    EXPECT_TRUE(ctl.Drag[1]->try_get<FixtureTool>());
    // The extra step ran once for each `Adding`, the sliding entry included, and not again when
    // its slide ended.
    EXPECT_EQ(ctl.counted, (std::vector<int>{-1, 0}));
}

struct AspectCase {
    Aspect aspect;
    bool at_start, every_frame;
};

TEST_F(LevelControllerTest, AspectRules) {
    const AspectCase cases[] = {
        {Aspect::StartAndEveryFrame, true, true},
        {Aspect::EveryFrameOnly, false, true},
        {Aspect::StartOnly, true, false},
        {Aspect::Never, false, false},
    };
    Camera& cam = *scene().main_camera();
    for (const AspectCase& c : cases) {
        SCOPED_TRACE(int(c.aspect));
        LevelRow row{.aspect = c.aspect};
        cam.aspect = 1.2f;
        // Calls the two steps directly, without a controller, so each is measured alone. The
        // aspect goes back to 1.2 in between; otherwise the result of the first would pass for
        // that of the second.
        level_steps::screen_at_start(row);
        EXPECT_EQ(cam.aspect == 1.5f, c.at_start);
        cam.aspect = 1.2f;
        level_steps::screen_every_frame(row);
        EXPECT_EQ(cam.aspect == 1.5f, c.every_frame);
    }
}

// `slides` stands for the whole reveal: the tween, one cheer, one burst and the celebration sound
// are expected together or not at all.
struct RevealCase {
    const char* what;
    std::optional<Reveal> reveal;
    bool slides, fire_stopped;
};

TEST(LevelReveal, WhatEachRowDoes) {
    const RevealCase cases[] = {
        {"no Next button", std::nullopt, false, false},
        {"the usual order", Reveal{.x = 3.44f, .y = -2.23f, .delay = 2}, true, false},
        {"fire silenced first", Reveal{.x = 2.3698f, .y = 0.1123f, .delay = 2, .stops_fire_sound = true}, true, true},
        {"slide first",
         Reveal{.x = 33.39f, .y = -2.2f, .delay = 3, .order = RevealOrder::SlideParticlesCheerSound}, true, false},
    };
    for (const RevealCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new stage for each row, as the tween and the playing sounds of one reveal would be
        // counted in the next.
        SkeletonStage s;
        auto& fire = s.make("FireSound").add<AudioSource>();
        fire.clip = {"pour.ogg"};
        // Looped, so the sound can't run out by itself, and silence means that the reveal stopped
        // it.
        fire.loop = true;
        fire.play();
        s.frame();
        // The end state is what gets checked, so a row with another order must give the same
        // tween, cheer, burst and sound as the usual one.
        level_steps::reveal(LevelRow{.reveal = c.reveal});
        EXPECT_EQ(s.next_button_tweens(), c.slides ? 1u : 0u);
        EXPECT_EQ(s.cheers_playing(), c.slides ? 1 : 0);
        EXPECT_EQ(s.bursts_playing(), c.slides ? 1 : 0);
        EXPECT_EQ(find("ParSound").get<AudioSource>().is_playing(), c.slides);
        EXPECT_EQ(fire.is_playing(), !c.fire_stopped);
        // The row without a reveal has `slides` false, so `c.reveal` is read only where it holds a
        // value.
        if (c.slides) {
            const Tween& t = *s.scene().tweens().tweens_of(find("NextBtn"))[0];
            EXPECT_EQ(Vec2(t.to), Vec2(c.reveal->x, c.reveal->y));
            EXPECT_FLOAT_EQ(t.delay, c.reveal->delay);
        }
    }
}

}  // namespace
