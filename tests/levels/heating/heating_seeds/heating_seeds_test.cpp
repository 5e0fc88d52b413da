// What the heating-seeds play script cannot show: a tray without portions,
// the fill bars' step at other frame rates, and what each of the level's
// own gestures tells the guide hand, and when.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "interaction/steps/routine_steps.h"
#include "levels/heating/heating_seeds/choc_splash.h"
#include "levels/heating/heating_seeds/drag_rotation.h"
#include "levels/heating/heating_seeds/heating_seeds_drag.h"
#include "levels/heating/heating_seeds/heating_seeds_obj.h"
#include "interaction/steps/sixty_hertz.h"
#include "platform/core/log.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

// The level's own scene, started.
struct HeatingScene : test::EngineFixture {
    // Borrowed from the loaded scene, so it is valid only while this fixture lives.
    HeatingSeedsObj* level = nullptr;

    HeatingScene() {
        // The loader has to be in place before load_now, which asks it for the scene by name.
        engine.scenes().set_loader(make_scene_loader(std::string(COCOA_BUILD_DATA_DIR) + "/scenes"));
        EXPECT_TRUE(engine.scenes().load_now("2HeatingSeeds"));
        frame();
        level = &scene().find("Heating_Seeds").get<HeatingSeedsObj>();
        // These flags are static and outlive a scene, so one left set by an earlier test would
        // open the wheel panel here too.
        HeatingSeedsObj::pipeBool = HeatingSeedsObj::milkBool = false;
    }
    SceneObject& find(const std::string& name) { return scene().find(name); }
    // True as soon as one logged line has the error level; warnings and lower levels do not count.
    bool errors() const {
        for (const LogLine& l : log.lines())
            if (l.level == LogLevel::Error) return true;
        return false;
    }
};

TEST(HeatingSeedsFiller, ATrayWithoutPortionsIsStillFilledAndBecomesTheNextTask) {
    HeatingScene s;
    SceneObject& tray = s.find("Tray1");
    // The count is read again only after a frame has passed, so the loop does not depend on
    // destroy taking effect at once.
    while (tray.child_count() > 0) {
        tray.child(0).destroy();
        s.frame();
    }
    // The filler is due, the full jug was the last entry.
    arm_tap(s.find("Filler"));
    s.level->c = 6;
    s.frame();
    s.level->start_routine("FillerClick");
    // The two waits bracket the 4.5 s: at 4.4 s nothing may have moved on, at 4.6 s the step must
    // be over.
    s.advance(4.4);
    EXPECT_EQ(s.level->c, 6) << "the filling takes 4.5 s";
    s.advance(0.2);
    EXPECT_EQ(s.level->c, 7);
    EXPECT_EQ(s.level->TrayCount, 2);
    // The tray becomes draggable by gaining this component, which is how it turns into the next
    // task.
    EXPECT_NE(tray.try_get<HeatingSeedsDrag>(), nullptr);
    EXPECT_FALSE(s.errors());
}

TEST(HeatingSeedsFillBars, GrowOneStepPerSixtiethOfASecondAtAnyFrameRate) {
    // Ten seconds must give 600 steps whatever the rate: 1440 frames at 144 a second, so most
    // frames add none, and 240 frames at 24 a second, so a frame adds 2.5 on average. The clock
    // therefore has to carry the remainder from frame to frame.
    for (int fps : {60, 120, 144, 30, 24}) {
        SixtyHertz clock;
        int steps = 0;
        for (int f = 0; f < 10 * fps; ++f) steps += clock.steps(1.0f / float(fps));
        EXPECT_EQ(steps, 600) << fps << " frames a second";
    }
    // At the game's step every frame is one step, from the first.
    SixtyHertz clock;
    // The total alone would accept a frame of no steps followed by one of two, so this looks at
    // single frames and stops at the first uneven one.
    for (int f = 0; f < 1000; ++f) ASSERT_EQ(clock.steps(1.0f / 60), 1) << "frame " << f;
}

// The guide's answer for one component, in one state of the scene.
struct GuideCase {
    const char* what;
    // Brings the scene into the state and returns the component to ask. The pointer belongs to
    // that scene and must not be kept beyond it.
    std::function<const Guided*(HeatingScene&)> set_up;
    // Empty when the guide must show nothing.
    std::optional<GestureKind> shows;
    // Looks closer at the gesture's places; left null where the kind says enough.
    std::function<void(HeatingScene&, const GuideGesture&)> check = nullptr;
};

// Changes nothing in the scene, so it can stand as a set_up by itself for the untouched state.
const Guided* wheel(HeatingScene& s) { return &s.find("BigWheel").get<DragRotation>(); }
const Guided* splash(HeatingScene& s) { return &s.find("ChocSplash").get<ChocSplash>(); }
// The task is one of the level's static flags, passed by reference. Setting the scale outright
// skips the pop-open animation, so the panel counts as fully open at once.
void open_panel(HeatingScene& s, bool& task) {
    task = true;
    s.find("WallWork").set_local_scale({1, 1, 1});
}

TEST(HeatingSeedsGuide, EachGestureShowsOnlyWhileItIsDue) {
    const GuideCase cases[] = {
        {"the stove hint that opens the chain is not carried anywhere",
         [](HeatingScene& s) -> const Guided* { return &s.find("StoveHint").get<HeatingSeedsDrag>(); }, std::nullopt},
        {"a closed wheel panel", wheel, std::nullopt},
        {"the panel open for the sugar wheel",
         [](HeatingScene& s) { open_panel(s, HeatingSeedsObj::pipeBool); return wheel(s); }, GestureKind::Turn,
         [](HeatingScene& s, const GuideGesture& g) {
             EXPECT_EQ(g.from, s.find("BigWheel").position());
             EXPECT_GT(g.radius, 1.0f);
         }},
        {"the panel open for the milk wheel",
         [](HeatingScene& s) { open_panel(s, HeatingSeedsObj::milkBool); return wheel(s); }, GestureKind::Turn},
        {"the panel still popping open",
         [](HeatingScene& s) {
             arm_tap(s.find("Pipe_wheel"));
             s.frame();
             // Opens the panel by the level's own click, unlike open_panel. One frame later it is
             // still growing, and the hand must wait.
             s.level->Pipe_WallClick();
             s.frame();
             return wheel(s);
         },
         std::nullopt},
        {"the splash waiting below the view", splash, std::nullopt},
        {"the splash on the view",
         [](HeatingScene& s) {
             s.find("ChocSplash").set_local_position({0, 0, 5});
             return splash(s);
         },
         GestureKind::Rub,
         [](HeatingScene& s, const GuideGesture& g) { EXPECT_NEAR(g.from.x, s.find("Camera").position().x, 1e-4); }},
        {"a splash rubbed clear",
         [](HeatingScene& s) {
             s.find("ChocSplash").set_local_position({0, 0, 5});
             s.find("ChocSplash").get<ChocSplash>().Val = 0;
             return splash(s);
         },
         std::nullopt},
        {"a filled tray: pushed past its line",
         [](HeatingScene& s) -> const Guided* {
             SceneObject& tray = s.find("Tray1");
             tray.set_local_position({6.85f, -2.03f, 0});
             auto& tool = tray.add<HeatingSeedsDrag>();
             // Gives the newly added component a frame in the scene before it is asked for its
             // gesture.
             s.frame();
             return &tool;
         },
         GestureKind::Drag,
         [](HeatingScene&, const GuideGesture& g) {
             // The drag has to end beyond the line that completes the task, and at the tray's own
             // height, so the hand moves level.
             EXPECT_GT(g.to.x, HeatingSeedsDrag::kTrayDoneX);
             EXPECT_FLOAT_EQ(g.to.y, -2.03f);
         }},
    };
    for (const GuideCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so that no position, scale or flag carries over.
        HeatingScene s;
        const Guided* guided = c.set_up(s);
        std::optional<GuideGesture> g = guided->guide_gesture();
        // Both sides must agree on whether there is a gesture; this also makes it sound to read
        // the expected kind below.
        ASSERT_EQ(g.has_value(), c.shows.has_value());
        if (!g) continue;
        EXPECT_EQ(g->kind, *c.shows);
        if (c.check) c.check(s, *g);
    }
    // The last cases leave static state behind that other tests in this program could see.
    HeatingSeedsObj::pipeBool = HeatingSeedsObj::milkBool = false;
}

}  // namespace
