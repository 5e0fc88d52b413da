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

#include "levels/factory/chocolate/alpha_freeze.h"
#include "levels/heating/heating_seeds/choc_splash.h"
#include "levels/heating/heating_seeds/drag_rotation.h"
#include "levels/heating/heating_seeds/heating_seeds_obj.h"
#include "platform/input/input.h"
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

}  // namespace
