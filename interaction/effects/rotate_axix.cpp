/*
 * Turns a knob with the pointer: the press stores the angle between pointer and knob, and each
 * drag subtracts it from the pointer's current angle.
 */
#include "interaction/effects/rotate_axix.h"

#include <cmath>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

using namespace eng;

float RotateAxix::pointer_angle() const {
    Camera* cam = object().scene().main_camera();
    if (!cam) throw SceneError("no main camera to place the knob on the screen");
    Vec3 p = cam->world_to_screen(object().position());
    Vec2 v = input::get().pointer_position() - Vec2(p.x, p.y);
    return std::atan2(v.y, v.x) * kRadToDeg;
}

void RotateAxix::on_pointer_down() {
    log::info("123");
    float angle = pointer_angle();
    Vec3 r = object().right();
    // Pointer at 50 and knob at 30 store 20; a drag to 90 then sets the knob to 70.
    baseAngle = angle - std::atan2(r.y, r.x) * kRadToDeg;
}

void RotateAxix::on_pointer_drag() {
    float angle = pointer_angle() - baseAngle;
    object().set_rotation(glm::angleAxis(angle * kDegToRad, Vec3(0, 0, 1)));
}
