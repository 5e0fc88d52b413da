#include "levels/heating/heating_seeds/drag_rotation.h"

#include <cmath>

#include "frame/skeleton/celebration.h"
#include "frame/state/assist_mode.h"
#include "interaction/steps/routine_steps.h"
#include "levels/heating/heating_seeds/heating_seeds_obj.h"
#include "levels/heating/heating_seeds/heating_steps.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"

using namespace eng;

namespace {

constexpr float kDegrees = 57.29578f;

// The small wheels spin along while the big one turns, and stop with it.
// Either may be missing from the scene: it is looked up safely.
const char* const kSmallWheels[] = {"Pipe_wheel", "Milk_Wall"};
void stop_small_wheels() {
    for (const char* name : kSmallWheels)
        if (SceneObject* w = try_find(name))
            if (tween::is_tweening(*w)) tween::stop(*w);
}
void spin(const char* small_wheel) {
    tween::rotate(find(small_wheel), {{"z", 1080}, {"speed", 250}, {"easetype", "linear"}});
}

void close_panel() {
    tween::scale(find("WallWork"), {{"x", 0}, {"y", 0}, {"time", 0.4f}, {"delay", 0}, {"easetype", "easeInBounce"}});
}

// Signed shortest turn from one angle to another, in (-180, 180].
float turn_between(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace

void DragRotation::describe(Describer<DragRotation>& d) {
    d.field("screenPoint", &DragRotation::screenPoint);
    d.field("offset", &DragRotation::offset);
    d.field("baseAngle", &DragRotation::baseAngle);
    d.field("flag1", &DragRotation::flag1);
    d.field("flag2", &DragRotation::flag2);
    d.field("vpos", &DragRotation::vpos);
    d.field("flagb", &DragRotation::flagb);
    d.field("oldEulerAngles", &DragRotation::oldEulerAngles);
    d.field("previous", &DragRotation::previous);
    d.field("screenPos", &DragRotation::screenPos);
    d.field("angleOffset", &DragRotation::angleOffset);
    d.field("rotationSpeed", &DragRotation::rotationSpeed);
    d.static_field("count", &count);
    d.method("MilkWait", &DragRotation::MilkWait);
}

namespace {
void raise(const DragRotation::Event& e) {
    DragRotation::Event callbacks = e;  // a callback may change the list
    for (auto& f : callbacks)
        if (f) f();
}
}  // namespace

float DragRotation::pointer_angle() const {
    Camera* cam = object().scene().main_camera();
    if (!cam) throw SceneError("no main camera to find the wheel on the screen");
    Vec2 centre(cam->world_to_screen(object().position()));
    Vec2 v = input::get().pointer_position() - centre;
    return std::atan2(v.y, v.x) * kDegrees;
}

void DragRotation::on_pointer_down() {
    Vec3 right = object().right();
    last_pointer_ = pointer_angle();
    baseAngle = last_pointer_ - std::atan2(right.y, right.x) * kDegrees;
    wheel_ = finger_ = object().euler().z;
    turning_.press();
    turned_ = false;
    raise(ActionDownEvent);
}

void DragRotation::on_pointer_drag() {
    float now = pointer_angle();
    finger_ += turn_between(last_pointer_, now);
    last_pointer_ = now;
    turning_.frame(time::delta());
    if (finger_ > wheel_) {
        // Forward: the wheel comes along, and the time it took counts.
        wheel_ = finger_;
        turned_ = true;
        count = count + steps_.steps(turning_.moved());
        object().set_euler({0, 0, wheel_});
        AudioSource& ratchet = find("WallSound").get<AudioSource>();
        if (!ratchet.is_playing()) ratchet.play();
        if (HeatingSeedsObj::pipeBool) spin("Pipe_wheel");
        if (HeatingSeedsObj::milkBool) spin("Milk_Wall");
    } else if (finger_ < wheel_ || turning_.resting()) {
        // Backwards, or held still: the wheel stays, the small one stops. (A
        // frame without news from a finger that is turning is neither.)
        stop_small_wheels();
    }
    end_task_when_turned();
    raise(ActionMoveEvent);
}

void DragRotation::end_task_when_turned() {
    // Several steps may come in one frame: the task ends on reaching 90.
    if (count >= kTaskSteps && HeatingSeedsObj::pipeBool)
        end_pipe_task();
    else if (count >= kTaskSteps && HeatingSeedsObj::milkBool)
        end_milk_task();
}

// The sugar pours into the pot; the stove is due again.
void DragRotation::end_pipe_task() {
    find("WallSound").get<AudioSource>().stop();
    close_panel();
    pan_camera(0.6f, 6, 3);
    find("Powderpar").get<ParticleSystem>().play();
    HeatingSeedsObj::pipeBool = false;
    stove_is_due();
    count = 0;
}

// The milk pours; its pipe rises once it has, and 6 s on the mixer's turn comes.
void DragRotation::end_milk_task() {
    find("WallSound").get<AudioSource>().stop();
    close_panel();
    play_sound("PourSound");
    find("Milkpar").get<ParticleSystem>().play();
    find("SpalshPar").child(0).set_active(true);
    HeatingSeedsObj::milkBool = false;
    count = 0;
    move_local_y(find("PMilkPipe"), 11, 4, {.delay = 5.5f});
    invoke("MilkWait", 6);
}

void DragRotation::MilkWait() {
    pan_camera(-4.75f, 7);
    find("PourSound").get<AudioSource>().stop();
    find("Heating_Seeds").get<HeatingSeedsObj>().Adding();
}

void DragRotation::on_pointer_up() {
    let_go();
    if (assist_mode::on() && !turned_) turn_by_tap();
}

// Cut off by a cover: the finger lets go, and it was no tap.
void DragRotation::on_pointer_cancel() { let_go(); }

void DragRotation::let_go() {
    Engine::current().platform().cursor_visible = true;
    find("WallSound").get<AudioSource>().stop();
    stop_small_wheels();
    raise(ActionUpEvent);
}

// Assist mode: a tap that did not turn the wheel turns it forward by half a
// second of turning, with its ratchet and the small wheel spinning along;
// taps in a row add up.
void DragRotation::turn_by_tap() {
    if (!(HeatingSeedsObj::pipeBool || HeatingSeedsObj::milkBool)) return;
    tap_steps_ += kTapSteps;
    if (!tap_turn_ || !object().scene().routines().running(tap_turn_)) tap_turn_ = start_routine(tap_turn(), "tap_turn");
}

Routine DragRotation::tap_turn() {
    SixtyHertz clock;
    AudioSource& ratchet = find("WallSound").get<AudioSource>();
    while (tap_steps_ > 0 && (HeatingSeedsObj::pipeBool || HeatingSeedsObj::milkBool)) {
        // (A release meanwhile stops the ratchet; the taps' turn goes on.)
        if (!ratchet.is_playing()) ratchet.play();
        co_await next_frame();
        int n = std::min(clock.steps(time::delta()), tap_steps_);
        tap_steps_ -= n;
        count = count + n;
        object().set_euler({0, 0, object().euler().z + kTapDegreesPerStep * float(n)});
        if (HeatingSeedsObj::pipeBool) spin("Pipe_wheel");
        if (HeatingSeedsObj::milkBool) spin("Milk_Wall");
        end_task_when_turned();
    }
    tap_steps_ = 0;
    ratchet.stop();
    stop_small_wheels();
}

std::optional<GuideGesture> DragRotation::guide_gesture() const {
    if (!is_live() || !(HeatingSeedsObj::pipeBool || HeatingSeedsObj::milkBool)) return std::nullopt;
    // Only once the panel has opened; a closing or closed one turns nothing.
    SceneObject* panel = try_find("WallWork");
    if (!panel || panel->local_scale().x < 0.9f || tween::is_tweening(*panel)) return std::nullopt;
    float radius = 0.5f;
    if (auto* box = object().try_get<BoxCollider>())
        radius = 0.35f * std::fabs(box->size.x) * glm::length(Vec3(object().world_matrix()[0]));
    return GuideGesture{.kind = GestureKind::Turn, .from = object().position(), .to = object().position(),
                        .radius = radius};
}
