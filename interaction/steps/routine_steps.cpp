/*
 * Turns short step calls into tween requests. The local moves differ only in their axes and share
 * one helper that adds the rest, while scaling and rotating build their own lists. arm_tap and
 * disarm_tap are a pair: the second looks up the selectEffect that the first added.
 */
#include "interaction/steps/routine_steps.h"

#include "frame/skeleton/tap_button.h"
#include "interaction/effects/highlights.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween.h"

using namespace eng;

namespace {
// Takes the axes by value and adds to its own list. move_local_x(o, 3, Pace::seconds(2)) ends up
// as x 3, time 2, delay 0, islocal true, easetype linear; loop and completion keys are left out
// when not given.
void move(SceneObject& o, TweenArgs axes, Pace pace, const Move& how) {
    axes.add({{pace.key, pace.value}, {"delay", how.delay}, {"islocal", true}, {"easetype", how.ease}});
    if (how.loop) axes.add({{"loopType", how.loop}});
    if (const Then& then = how.then; then.method) {
        axes.add({{"oncomplete", then.method}});
        if (then.on) axes.add({{"oncompletetarget", ObjectRef(then.on)}});
        if (auto* n = std::get_if<int>(&then.with)) axes.add({{"oncompleteparams", *n}});
        if (auto* r = std::get_if<ObjectRef>(&then.with)) axes.add({{"oncompleteparams", *r}});
    }
    tween::move(o, axes);
}
}  // namespace

void move_local(SceneObject& o, Vec2 to, Pace pace, const Move& how) { move(o, {{"x", to.x}, {"y", to.y}}, pace, how); }
void move_local_x(SceneObject& o, float x, Pace pace, const Move& how) { move(o, {{"x", x}}, pace, how); }
void move_local_y(SceneObject& o, float y, Pace pace, const Move& how) { move(o, {{"y", y}}, pace, how); }

void keep_shade_passing() { move_local_x(find("Shade"), 13.23f, 9, {.loop = "loop"}); }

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
    // A reference to the component itself, so it must not be used after destroy_component.
    auto& pulse = target.get<selectEffect>();
    pulse.set_enabled(false);
    target.destroy_component(pulse);
    tween::stop(target);
}
