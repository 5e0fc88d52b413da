#include "interaction/steps/routine_steps.h"

#include "frame/skeleton/tap_button.h"
#include "interaction/effects/highlights.h"
#include "platform/tween/tween.h"

using namespace eng;

namespace {
void move(SceneObject& o, TweenArgs axes, Pace pace, const char* ease) {
    axes.add({{pace.key, pace.value}, {"delay", 0}, {"islocal", true}, {"easetype", ease}});
    tween::move(o, axes);
}
}  // namespace

void move_local(SceneObject& o, Vec2 to, Pace pace, const char* ease) { move(o, {{"x", to.x}, {"y", to.y}}, pace, ease); }
void move_local_x(SceneObject& o, float x, Pace pace, const char* ease) { move(o, {{"x", x}}, pace, ease); }
void move_local_y(SceneObject& o, float y, Pace pace, const char* ease) { move(o, {{"y", y}}, pace, ease); }

void scale_xy(SceneObject& o, float to, float speed) {
    tween::scale(o, {{"x", to}, {"y", to}, {"speed", speed}, {"easetype", "linear"}});
}

void rotate_z(SceneObject& o, float z, float speed) {
    tween::rotate(o, {{"z", z}, {"speed", speed}, {"easetype", "linear"}});
}

void arm_tap(SceneObject& target) {
    target.get<TapButton>().set_enabled(true);
    target.add<selectEffect>();
}

void disarm_tap(SceneObject& target) {
    target.get<TapButton>().set_enabled(false);
    auto& pulse = target.get<selectEffect>();
    pulse.set_enabled(false);
    target.destroy_component(pulse);
    tween::stop(target);
}
