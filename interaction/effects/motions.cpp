/*
 * Starts its tweened motions once and leaves them to the tween library, while the wheels turn a
 * little every frame, scaled by the frame time.
 */
#include "interaction/effects/motions.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"

using namespace eng;

void HandRight::start() {
    float lx = object().local_position().x;
    tween::move(object(), {{"x", lx - 0.1f}, {"speed", 0.15f}, {"islocal", true}, {"easetype", "linear"},
                           {"loopType", "pingPong"}});
}

void LoopRotate::start() {
    object().rotate({0, 0, 0});
    // 1080 degrees are three whole turns, 24 s at this speed, so from z 0 a restart shows no jump.
    tween::rotate(object(), {{"z", -1080}, {"loopType", "loop"}, {"speed", 45}, {"easeType", "linear"}});
}

void Rotation::start() {
    object().rotate({0, 0, 5});
    tween::rotate(object(), {{"z", -15000}, {"speed", 20}, {"easeType", "linear"}});
}

void TyreRotate::update() { object().rotate({0, 0, -25 * time::delta()}); }

void TyreRotateDelivery::update() {
    SceneObject* truck = object().parent();
    if (truck && tween::is_tweening(*truck)) object().rotate({0, 0, -25 * 10 * time::delta()});
}
