#include "platform/input/input.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/services.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"

namespace eng {

Input& input::get() { return *services().input; }

namespace {
// Live components of the object, for one pointer phase.
template <class F>
void each_live(SceneObject& o, const char* phase, F f) {
    for (Component* c : o.components())
        if (c->is_live()) guarded(c, phase, [&] { f(*c); });
}
}  // namespace

const Touch* Input::touch(int finger_id) const {
    for (auto& t : touches_)
        if (t.finger_id == finger_id) return &t;
    return nullptr;
}

Vec2 Input::pointer_position() const {
    if (pressing_) return press_at_;
    if (target_ && target_is_touch_)
        if (const Touch* t = touch(target_finger_)) return t->position;
    if (!mouse_held_ && !mouse_up_ && !touches_.empty()) return touches_.front().position;
    return mouse_;
}

void Input::held_points(std::vector<Vec2>& out) const {
    out.clear();
    if (mouse_held_ && !cut_off(mouse_press_)) out.push_back(mouse_);
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled && !cut_off(t.press))
            out.push_back(t.position);
}

uint64_t Input::press_id(int finger) const {
    if (finger < 0) return mouse_press_;
    const Touch* t = touch(finger);
    return t ? t->press : 0;
}

void Input::cut_off_presses() {
    cut_through_ = presses_;
    claimed_ = false;
    if (ui::pointer_active()) ui::pointer_cancel();
    ui_finger_ = -1;
    SceneObject* t = target_.get();
    target_ = {};
    target_finger_ = -1;
    if (t && t->active_in_hierarchy()) each_live(*t, "pointer cancel", [](Component& c) { c.on_pointer_cancel(); });
}

void Input::reset() {
    queue_.clear();
    touches_.clear();
    mouse_held_ = mouse_down_ = mouse_up_ = back_ = pressing_ = false;
    target_ = {};
    target_finger_ = -1;
    ui_finger_ = -1;
    claimer_ = {};
    claim_ = {};
    claimed_ = false;
}

void Input::claim_presses(const SceneObject& owner, PressClaim take) {
    claimer_ = ObjectRef(const_cast<SceneObject*>(&owner));
    claim_ = std::move(take);
}

void Input::stop_claiming(const SceneObject& owner) {
    if (claimer_.get() != &owner) return;
    claimer_ = {};
    claim_ = {};
}

SceneObject* Input::offer(Vec2 press, int finger) {
    SceneObject* owner = claimer_.get();
    if (!owner || !claim_ || !owner->active_in_hierarchy()) return nullptr;
    PressClaim take = claim_;  // the claim may end itself
    bool taken = false;
    guarded(owner, "press claim", [&] { taken = take(press); });
    if (!taken) return nullptr;
    claimed_ = true;
    claimed_finger_ = finger;
    return owner;
}

void Input::begin_frame() {
    mouse_down_ = mouse_up_ = back_ = claimed_ = false;
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.down_this_frame = false;
    }
    // Several events may have come since the last frame (a quick flick is a
    // press, moves and a release): a press keeps where it went down, while
    // positions end on the latest point.
    for (const InputEvent& e : queue_) {
        switch (e.type) {
            case InputEvent::Type::MouseDown:
                mouse_ = e.position;
                if (!mouse_down_) mouse_down_at_ = e.position;
                if (!mouse_held_) mouse_press_ = ++presses_;
                mouse_held_ = mouse_down_ = true;
                break;
            case InputEvent::Type::MouseUp:
                mouse_ = e.position;
                mouse_held_ = false;
                mouse_up_ = true;
                break;
            case InputEvent::Type::MouseMove: mouse_ = e.position; break;
            case InputEvent::Type::TouchDown: {
                std::erase_if(touches_, [&](const Touch& t) { return t.finger_id == e.finger_id; });
                touches_.push_back(Touch{e.finger_id, e.position, e.position, TouchPhase::Began, true, ++presses_});
                break;
            }
            case InputEvent::Type::TouchMove:
                for (auto& t : touches_)
                    if (t.finger_id == e.finger_id) {
                        t.position = e.position;
                        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                    }
                break;
            case InputEvent::Type::TouchUp:
                for (auto& t : touches_)
                    if (t.finger_id == e.finger_id) {
                        t.position = e.position;
                        t.phase = TouchPhase::Ended;
                    }
                break;
            case InputEvent::Type::Back: back_ = true; break;
        }
    }
    queue_.clear();
}

namespace {

// Takes the first hit of the ray, and gives null without a main camera or a hit.
SceneObject* pick(Scene& scene, Vec2 screen) {
    Camera* cam = scene.main_camera();
    if (!cam) return nullptr;
    Vec3 origin, dir;
    cam->screen_ray(screen, origin, dir);
    auto hits = raycast_all(scene, origin, dir);
    return hits.empty() ? nullptr : &hits.front().collider->object();
}

}  // namespace

void Input::run_pointer_phases(Scene& scene, const std::vector<SceneObject*>* only) {
    // Where is the pointer, and did it go down or up this frame? `pos` is
    // its latest point; a press of this frame is aimed where it went down.
    bool down = false, held = false, up = false;
    Vec2 pos = mouse_, press = mouse_down_at_;
    int finger = -1;
    if (!ui::pointer_active()) ui_finger_ = -1;
    if (ui_finger_ >= 0) {
        // A screen button pressed by a finger follows that finger, not the mouse.
        const Touch* t = touch(ui_finger_);
        held = t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
        up = !held;
        if (t) pos = t->position;
    } else if (target_ && target_is_touch_) {
        const Touch* t = touch(target_finger_);
        held = t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
        up = !held;
        if (t) pos = t->position;
    } else if (target_) {
        held = mouse_held_;
        up = mouse_up_ || !mouse_held_;
    } else if (mouse_down_) {
        down = true;
        held = mouse_held_;
        up = mouse_up_;
    } else if (!mouse_held_) {
        for (auto& t : touches_)
            if (t.down_this_frame) {
                down = true;
                finger = t.finger_id;
                pos = t.position;
                press = t.down_position;
                held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
                up = !held;
                break;
            }
    }

    if (down) {
        pressing_ = true;
        press_at_ = press;
        struct EndPress {
            bool& pressing;
            ~EndPress() { pressing = false; }
        } end_press{pressing_};
        if (ui::pointer_down(scene, press, only)) {  // the UI above the world took it
            ui_finger_ = finger;
            if (up) {  // pressed and lifted within the frame
                ui::pointer_up(scene, pos, only);
                ui_finger_ = -1;
            }
            return;
        }
        if (only) return;                                  // the world is covered
        SceneObject* hit = offer(press, finger);
        if (!hit) hit = pick(scene, press);
        target_ = ObjectRef(hit);
        target_is_touch_ = finger >= 0;
        target_finger_ = finger;
        target_seen_at_ = press;
        if (hit) each_live(*hit, "pointer down", [](Component& c) { c.on_pointer_down(); });
        // Unless it moved on or lifted within the frame, the press is all.
        if (!up && pos == press) return;
    }
    if (ui::pointer_active()) {
        if (up || !held) ui::pointer_up(scene, pos, only);
        return;
    }
    if (only) return;  // a press on the world from before the cover waits for it to go
    SceneObject* t = target_.get();
    if (!t) {
        target_ = {};
        return;
    }
    // A drag step on the latest point: every frame while held, and before a
    // release that lands elsewhere than the last step saw (the end of a
    // flick), so a tool carried onto its place within a frame arrives.
    bool moved = pos != target_seen_at_;
    if ((held && !up) || moved) {
        target_seen_at_ = pos;
        if (t->active_in_hierarchy()) each_live(*t, "pointer drag", [](Component& c) { c.on_pointer_drag(); });
        if (held && !up) return;
    }
    if (t->active_in_hierarchy()) each_live(*t, "pointer up", [](Component& c) { c.on_pointer_up(); });
    target_ = {};
    target_finger_ = -1;
}

}  // namespace eng
