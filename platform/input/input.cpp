#include "platform/input/input.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"

namespace eng {

Input& input::get() { return Engine::current().input(); }

const Touch* Input::touch(int finger_id) const {
    for (auto& t : touches_)
        if (t.finger_id == finger_id) return &t;
    return nullptr;
}

Vec2 Input::pointer_position() const {
    if (target_ && target_is_touch_)
        if (const Touch* t = touch(target_finger_)) return t->position;
    if (!mouse_held_ && !mouse_up_ && !touches_.empty()) return touches_.front().position;
    return mouse_;
}

void Input::reset() {
    queue_.clear();
    touches_.clear();
    mouse_held_ = mouse_down_ = mouse_up_ = back_ = false;
    target_ = {};
    target_finger_ = -1;
    ui_finger_ = -1;
}

void Input::begin_frame() {
    mouse_down_ = mouse_up_ = back_ = false;
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
    size_t used = 0;
    for (; used < queue_.size(); ++used) {
        const InputEvent& e = queue_[used];
        // A finger lifted in the frame it touched down is lifted in the next
        // one (and what came after it with it), so a quick tap is seen.
        if (e.type == InputEvent::Type::TouchUp && std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
                return t.finger_id == e.finger_id && t.phase == TouchPhase::Began;
            }))
            break;
        switch (e.type) {
            case InputEvent::Type::MouseDown:
                mouse_ = e.position;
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
                touches_.push_back(Touch{e.finger_id, e.position, TouchPhase::Began});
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
    queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(used));
}

namespace {

// Live components of the object, for one pointer phase.
template <class F>
void each_live(SceneObject& o, const char* phase, F f) {
    for (Component* c : o.components())
        if (c->is_live()) guarded(c, phase, [&] { f(*c); });
}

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
    // Where is the pointer, and did it go down or up this frame?
    bool down = false, held = false, up = false;
    Vec2 pos = mouse_;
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
            if (t.phase == TouchPhase::Began) {
                down = true;
                finger = t.finger_id;
                pos = t.position;
                held = true;
                break;
            }
    }

    if (down) {
        if (ui::pointer_down(scene, pos, only)) {  // the UI above the world took it
            ui_finger_ = finger;
            return;
        }
        if (only) return;                                // the world is covered
        SceneObject* hit = pick(scene, pos);
        target_ = ObjectRef(hit);
        target_is_touch_ = finger >= 0;
        target_finger_ = finger;
        if (hit) each_live(*hit, "pointer down", [](Component& c) { c.on_pointer_down(); });
        if (!up) return;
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
    if (held && !up) {
        if (!down && t->active_in_hierarchy()) each_live(*t, "pointer drag", [](Component& c) { c.on_pointer_drag(); });
        return;
    }
    if (t->active_in_hierarchy()) each_live(*t, "pointer up", [](Component& c) { c.on_pointer_up(); });
    target_ = {};
    target_finger_ = -1;
}

}  // namespace eng
