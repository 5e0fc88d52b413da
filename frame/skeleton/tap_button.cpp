#include "frame/skeleton/tap_button.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/toolkit_sprite.h"

using namespace eng;

void TapButton::describe(Describer<TapButton>& d) {
    d.field("viewCamera", &TapButton::viewCamera);
    d.field("ObjectNumber", &TapButton::ObjectNumber);
    d.field("buttonDownSprite", &TapButton::buttonDownSprite);
    d.field("buttonUpSprite", &TapButton::buttonUpSprite);
    d.field("buttonPressedSprite", &TapButton::buttonPressedSprite);
    d.field("buttonDownSound", &TapButton::buttonDownSound);
    d.field("buttonUpSound", &TapButton::buttonUpSound);
    d.field("buttonPressedSound", &TapButton::buttonPressedSound);
    d.field("targetObject", &TapButton::targetObject);
    d.message_field("TouchDown", &TapButton::TouchDown, "targetObject", "ObjectNumber");
    d.message_field("TouchUp", &TapButton::TouchUp, "targetObject", "ObjectNumber");
    d.field("targetScale", &TapButton::targetScale, range::scale);
    d.field("scaleTime", &TapButton::scaleTime, range::seconds);
    d.field("pressedWaitTime", &TapButton::pressedWaitTime, range::seconds);
    d.field("buttonDown", &TapButton::buttonDown);
}

Vec2 TapButton::picture_size(const SceneObject& o) {
    if (auto* s = o.try_get<ToolkitSprite>()) return s->drawn_size();
    if (auto* r = o.try_get<SpriteRenderer>()) return r->size();
    return {1, 1};
}

// If a press was cut short with the flag still set, update() would ignore every later tap, so
// enabling clears it.
void TapButton::on_enable() { buttonDown = false; }

void TapButton::start() {
    // 1. The camera: our own object or a parent first, else the main camera.
    if (!viewCamera) {
        for (SceneObject* o = &object(); o; o = o->parent())
            if (o->try_get<Camera>()) {
                viewCamera = ObjectRef(o);
                break;
            }
        if (!viewCamera)
            if (Camera* main = object().scene().main_camera()) viewCamera = main->object_ref();
    }
    // 2. The toolkit sprite's ids for the three looks.
    if (auto* s = object().try_get<ToolkitSprite>()) {
        auto id = [&](const std::string& n) { return n.empty() ? -1 : s->sprite_id_by_name(n); };
        buttonDownSpriteId = id(buttonDownSprite);
        buttonUpSpriteId = id(buttonUpSprite);
        buttonPressedSpriteId = id(buttonPressedSprite);
    }
    // 3. A collider the size of the picture when the scene gave none.
    if (!object().try_get<Collider>()) object().add<BoxCollider>().size = Vec3(picture_size(object()), 0.2f);
    // 4. Somewhere to play the sounds.
    bool has_sound = !buttonDownSound.empty() || !buttonUpSound.empty() || !buttonPressedSound.empty();
    if (has_sound && !object().try_get<AudioSource>()) object().add<AudioSource>().play_on_awake = false;
}

bool TapButton::following() const { return press_run_ && object().scene().routines().running(press_run_); }

void TapButton::update() {
    // While a press is followed only one that has slid off may be replaced
    // (even when the button was switched off and on meanwhile); otherwise a
    // new press is looked for while buttonDown is false.
    if (following() ? !away_ : buttonDown) return;
    // A press counts where it went down, though it may have moved on since;
    // one a claimer took (a tool held by taps) is not ours.
    Input& in = input::get();
    if (in.multi_touch_enabled)
        for (const Touch& t : in.touches())
            if (t.down_this_frame && !in.press_claimed(t.finger_id) && pressed_by(t.down_position)) {
                press_run_ = start_routine(press(t.finger_id), "press");
                return;
            }
    if (in.mouse_down_this_frame() && !in.press_claimed(-1) && pressed_by(in.mouse_down_position()))
        press_run_ = start_routine(press(-1), "press");
}

namespace {
// Gives false when the camera object is gone or carries no Camera; origin and dir are then left
// unset and must not be read.
bool ray_through(const ObjectRef& camera_object, Vec2 screen, Vec3& origin, Vec3& dir) {
    SceneObject* o = camera_object.get();
    Camera* cam = o ? o->try_get<Camera>() : nullptr;
    if (!cam) return false;
    cam->screen_ray(screen, origin, dir);
    return true;
}
}  // namespace

bool TapButton::pressed_by(Vec2 screen) const {
    Vec3 origin, dir;
    auto* collider = object().try_get<Collider>();
    if (!collider || !ray_through(viewCamera, screen, origin, dir)) return false;
    auto mine = raycast_one(*collider, origin, dir, 100000000.0f);
    // The ray has to meet this button's own collider first; its distance then limits the search
    // for obstacles.
    if (!mine) return false;
    // Nothing may lie in front of the button.
    auto front = raycast(object().scene(), origin, dir, mine->distance - 0.01f);
    // The search stops 0.01 short so that the button does not block itself: with the button at
    // distance 10, only something within 9.99 counts as in front.
    return !front;
}

// Used while a press is being followed, so an object that moves in front of the button does not
// count as the pointer leaving it.
bool TapButton::hit(Vec2 screen) const {
    Vec3 origin, dir;
    auto* collider = object().try_get<Collider>();
    if (!collider || !ray_through(viewCamera, screen, origin, dir)) return false;
    return raycast_one(*collider, origin, dir).has_value();
}

void TapButton::play(const AudioClipRef& clip) {
    if (clip.empty()) return;
    if (auto* source = object().try_get<AudioSource>()) source->play_one_shot(clip, 1.0f);
}

void TapButton::show(int sprite_id) {
    if (sprite_id == -1) return;
    if (auto* s = object().try_get<ToolkitSprite>()) s->set_sprite(sprite_id);
}

void TapButton::raise(const Event& e) {
    auto callbacks = e;  // a callback may change the list
    for (auto& f : callbacks) f(*this);
}

void TapButton::send(const std::string& message) {
    // Returning here first means that a button with no message needs no target.
    if (message.empty()) return;
    SceneObject& target = *targetObject;  // a missing target fails this step
    // ObjectNumber 0 sends the message without an argument; 3, for example, sends it with 3.
    send_message(target, message, ObjectNumber != 0 ? MessageArg(ObjectNumber) : MessageArg{});
}

// Moves the size linearly between two factors of default_scale_. With 1 to 1.1 over 0.05 s, the
// factor at 0.025 s is 1.05.
Routine TapButton::scale(float from, float to) {
    double t0 = eng::time::real();
    for (;;) {
        double t = eng::time::real() - t0;
        // Leaving before the division also covers a scaleTime of 0, which goes straight to the
        // final size.
        if (t >= scaleTime) break;
        object().set_local_scale(default_scale_ * float(from + (to - from) * t / scaleTime));
        co_await next_frame();
    }
    // The last step in the loop falls short of the end, so the exact final size is set here.
    object().set_local_scale(default_scale_ * to);
}

Routine TapButton::press(int finger) {
    const uint64_t mine = ++press_serial_;
    // A newer press has taken this one's place.
    auto replaced = [&] { return mine != press_serial_; };
    // A cover that came up meanwhile cut the press off: it ends as one that
    // slid off does, without a tap.
    const uint64_t held = input::get().press_id(finger);
    buttonDown = true;
    away_ = false;
    bool over = true;
    default_scale_ = object().local_scale();
    if (targetScale != 1) co_await wait_for(start_routine(scale(1, targetScale), "scale"));
    play(buttonDownSound);
    show(buttonDownSpriteId);
    send(TouchDown);
    raise(ButtonDownEvent);

    // Follow the pointer until it is lifted.
    for (;;) {
        Input& in = input::get();
        bool active;
        Vec2 position;
        if (finger == -1) {
            active = in.mouse_held();
            position = in.mouse_position();
        } else {
            const Touch* t = in.touch(finger);
            active = t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
            position = t ? t->position : Vec2(0);
        }
        bool cut = in.cut_off(held);
        if (!active && !cut) break;
        bool on = !cut && hit(position);
        if (over && on) {
            raise(ButtonAutoFireEvent);
        } else if (over && !on) {
            // The pointer left: this press is still followed and counts if
            // it comes back, unless a new press takes its place meanwhile.
            if (targetScale != 1) co_await wait_for(start_routine(scale(targetScale, 1), "scale"));
            play(buttonUpSound);
            show(buttonUpSpriteId);
            raise(ButtonUpEvent);
            over = false;
            away_ = true;
        } else if (!over && on) {
            away_ = false;
            if (targetScale != 1) co_await wait_for(start_routine(scale(1, targetScale), "scale"));
            play(buttonDownSound);
            show(buttonDownSpriteId);
            raise(ButtonDownEvent);
            over = true;
            raise(ButtonAutoFireEvent);
        }
        if (cut) break;
        co_await next_frame();
        if (replaced()) co_return;
    }

    if (over) {
        if (targetScale != 1) co_await wait_for(start_routine(scale(targetScale, 1), "scale"));
        play(buttonPressedSound);
        show(buttonPressedSpriteId);
        if (targetObject && !TouchUp.empty()) send(TouchUp);
        raise(ButtonUpEvent);
        raise(ButtonPressedEvent);
        if (object().active_in_hierarchy()) co_await wait_real(pressedWaitTime);
        show(buttonUpSpriteId);
    }
    buttonDown = false;
    away_ = false;
}
