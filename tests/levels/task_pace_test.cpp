// The tasks that count while the child turns or rubs take the same time on
// every screen: phones run at 60 to 144 Hz and slow machines lower, and a
// finger's events need not come every frame (a touch screen reporting at
// 60 Hz under a 144 Hz display). Each task is played here in its own scene
// with a finger that keeps moving, at each rate, and must end after its time
// in seconds, give or take a frame or two.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "frame/state/assist_mode.h"
#include "levels/factory/chocolate/alpha_freeze.h"
#include "levels/heating/heating_seeds/choc_splash.h"
#include "levels/heating/heating_seeds/drag_rotation.h"
#include "levels/heating/heating_seeds/heating_seeds_obj.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

struct PaceCase {
    const char* task;
    const char* scene;
    std::function<void(Scene&)> ready;
    // Where the finger is after t seconds, and the centre it moves about.
    const char* about;
    float radius, turns_per_second;
    std::function<bool(Scene&)> done;
    double seconds;
};

const PaceCase kCases[] = {
    {"the wheel: ninety steps of turning", "2HeatingSeeds",
     [](Scene& s) {
         HeatingSeedsObj::pipeBool = true;
         DragRotation::count = 0;
         s.find("WallWork").set_local_scale({1, 1, 1});
     },
     "BigWheel", 1.0f, 0.2f, [](Scene&) { return !HeatingSeedsObj::pipeBool; }, 1.5},
    {"the splash: rubbed until a tenth is left", "2HeatingSeeds",
     [](Scene& s) {
         SceneObject& splash = s.find("ChocSplash");
         splash.set_local_position({0, 0, 5});
         splash.set_local_scale({1, 1, 1});
     },
     "ChocSplash", 0.5f, 2.5f, [](Scene& s) { return !s.find("ChocSplash").active_self(); }, 3.6},
    {"the frost: 201 steps of rubbing", "7Factory",
     [](Scene& s) {
         s.find("FreezerLid").set_local_position({11.2f, -1.48f, 0});
         SceneObject& frost = s.find("FreezeTexture");
         frost.set_active(true);
         frost.get<SpriteRenderer>().color = {1, 1, 1, 1};
         frost.get<Alpha_Freeze>().set_enabled(true);
     },
     "FreezeTexture", 0.25f, 2.5f, [](Scene& s) { return !s.find("FreezeTexture").active_self(); }, 3.35},
};

// Game seconds from the finger's touch to the end of the task.
double play(const PaceCase& c, int fps, bool finger_every_frame) {
    test::EngineFixture f;
    f.engine.scenes().set_loader(make_scene_loader(std::string(COCOA_BUILD_DATA_DIR) + "/scenes"));
    EXPECT_TRUE(f.engine.scenes().load_now(c.scene));
    const double dt = 1.0 / fps;
    f.engine.frame(dt, dt);
    c.ready(f.scene());
    f.engine.frame(dt, dt);

    Camera& cam = *f.scene().main_camera();
    Vec3 centre = f.scene().find(c.about).position();
    auto finger = [&](double t) {
        double a = 2 * M_PI * c.turns_per_second * t;
        return Vec2(cam.world_to_screen(centre + Vec3(std::cos(a), std::sin(a), 0) * c.radius));
    };
    f.engine.input().push({InputEvent::Type::TouchDown, finger(0), 1});
    long reported = 0;  // the touch screen's 60 Hz reports so far
    for (long frame = 1; frame <= 10 * fps; ++frame) {
        double t = frame * dt;
        if (finger_every_frame) {
            f.engine.input().push({InputEvent::Type::TouchMove, finger(t), 1});
        } else {
            for (long due = long(t * 60); reported < due;) {
                ++reported;
                f.engine.input().push({InputEvent::Type::TouchMove, finger(reported / 60.0), 1});
            }
        }
        f.engine.frame(dt, dt);
        if (c.done(f.scene())) return t;
    }
    return -1;
}

TEST(TaskPace, TurningAndRubbingTakeTheSameTimeOnEveryScreen) {
    for (const PaceCase& c : kCases)
        for (int fps : {15, 30, 60, 90, 120, 144})
            for (bool every_frame : {true, false}) {
                SCOPED_TRACE(std::string(c.task) + " at " + std::to_string(fps) + " Hz, the finger's events " +
                             (every_frame ? "every frame" : "at 60 Hz"));
                EXPECT_NEAR(play(c, fps, every_frame), c.seconds, 2.0 / fps + 1.0 / 60);
            }
}

// Assist mode: a tap on the wheel or a sheet is half a second of turning or
// rubbing (30 of the 60 Hz steps), on every screen; a finger held still on
// a sheet rubs for as long as it is held.
struct TapCase {
    const char* task;
    size_t pace;  // its scene and readying, from kCases
    std::function<float(Scene&)> steps;  // the 60 Hz steps turned or rubbed so far
};

const TapCase kTapCases[] = {
    {"the wheel", 0, [](Scene&) { return float(DragRotation::count); }},
    {"the splash", 1, [](Scene& s) { return (1 - s.find("ChocSplash").get<ChocSplash>().Val) * 60 / 0.25f; }},
    {"the frost", 2, [](Scene& s) { return float(s.find("FreezeTexture").get<Alpha_Freeze>().count); }},
};

// The steps done a second after a touch held for `hold` seconds without moving.
float after_a_touch(const TapCase& c, int fps, double hold) {
    const PaceCase& p = kCases[c.pace];
    test::EngineFixture f;
    f.engine.scenes().set_loader(make_scene_loader(std::string(COCOA_BUILD_DATA_DIR) + "/scenes"));
    EXPECT_TRUE(f.engine.scenes().load_now(p.scene));
    f.engine.prefs().set_int(assist_mode::kKey, 1);
    const double dt = 1.0 / fps;
    f.engine.frame(dt, dt);
    p.ready(f.scene());
    f.engine.frame(dt, dt);
    Vec2 at(f.scene().main_camera()->world_to_screen(f.scene().find(p.about).position()));
    f.engine.input().push({InputEvent::Type::TouchDown, at, 1});
    long frames = std::lround(hold * fps);
    for (long i = 0; i < frames; ++i) f.engine.frame(dt, dt);
    f.engine.input().push({InputEvent::Type::TouchUp, at, 1});
    for (long i = 0; i < fps + 1; ++i) f.engine.frame(dt, dt);
    return c.steps(f.scene());
}

TEST(TaskPace, InAssistModeATapIsHalfASecondOfTurningOrRubbingOnEveryScreen) {
    for (const TapCase& c : kTapCases)
        for (int fps : {15, 30, 60, 90, 144}) {
            SCOPED_TRACE(std::string(c.task) + " at " + std::to_string(fps) + " Hz");
            EXPECT_NEAR(after_a_touch(c, fps, 0.1), 30, 0.01f);
        }
    // Held still for a second, a sheet rubs a second (the wheel turns only by taps and turning).
    for (size_t k : {1u, 2u}) {
        SCOPED_TRACE(kTapCases[k].task);
        EXPECT_NEAR(after_a_touch(kTapCases[k], 60, 1.0), 60, 1.01f);
    }
}

}  // namespace
