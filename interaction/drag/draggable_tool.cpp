#include "interaction/drag/draggable_tool.h"

#include <utility>

#include "frame/skeleton/celebration.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

using namespace eng;

void DraggableTool::OnEnableFalse() { object().set_active(false); }

std::string DraggableTool::marker_name() const { return "P" + object().name; }

int& DraggableTool::order_of(SceneObject& o) const { return o.get<SpriteRenderer>().sorting_order; }

void DraggableTool::set_color(SceneObject& o, Color c) const { o.get<SpriteRenderer>().color = c; }

SceneObject& DraggableTool::marker() const { return find(marker_name()); }

std::optional<Vec3> DraggableTool::guide_target() const {
    if (!has_marker()) return std::nullopt;
    SceneObject* m = try_find(marker_name());
    if (!m) return std::nullopt;
    return m->position();
}

std::optional<GuideGesture> DraggableTool::guide_gesture() const {
    if (!acts() || !is_live() || taps_ == Taps::Flying) return std::nullopt;
    std::optional<Vec3> to = guide_target();
    if (!to) return std::nullopt;
    // In hand by taps: what is left is a tap on its place.
    if (taps_ == Taps::InHand) return GuideGesture{.kind = GestureKind::Tap, .from = *to};
    return GuideGesture{.kind = GestureKind::Drag, .from = object().position(), .to = *to};
}

Vec3 DraggableTool::pointer_world_point() const {
    Camera* cam = object().scene().main_camera();
    if (!cam) throw SceneError("no main camera to turn the pointer into a world point");
    Vec2 s = input::get().pointer_position();
    return cam->screen_to_world({s.x, s.y, screenPoint.z});
}

void DraggableTool::raise(const Event& e) {
    // A copy, so a callback may add or remove callbacks.
    Event callbacks = e;
    for (auto& f : callbacks)
        if (f) f();
}

void DraggableTool::start() {
    Pos = object().local_position();
    Sort = order_of(object());
    if (shows_ghost())
        if (SceneObject* m = try_find(marker_name())) set_color(*m, {1, 1, 1, kGhostAlpha});
}

void DraggableTool::on_pointer_down() {
    if (!acts() || taps_ == Taps::Flying || claimed_press_) return;
    taps_pressed();
    // Caught on its way home: it stays under the finger.
    tween::stop(object(), TweenKind::Move);
    offset = object().position() - pointer_world_point();
    lift();
    play_sound(pick_up_sound());
    // The pulsing highlight would fight the finger; it waits until the release.
    tween::pause(object());
    raise(ActionDownEvent);
}

void DraggableTool::lift() {
    order_of(object()) = held_order();
    if (has_marker()) tint_marker(0.5f);
    pick_up_extras();
}

void DraggableTool::on_pointer_drag() {
    if (!acts() || taps_ == Taps::Flying || claimed_press_) return;
    taps_dragged();
    step_to(pointer_world_point() + offset);
}

bool DraggableTool::step_to(Vec3 p) {
    follow(p);
    bool arrived = arrival_test();
    if (arrived) arrive();
    raise(ActionMoveEvent);
    return arrived;
}

void DraggableTool::follow(Vec3 p) { object().set_position({p.x, p.y, 0}); }

bool DraggableTool::arrival_test() {
    distance = glm::distance(object().position(), marker().position());
    return distance < arrival_distance();
}

void DraggableTool::arrive() {
    celebration_particles();
    task_cheer();
    play_sound("ParSound");
    tint_marker(1);
    OnEnableFalse();
    hand_over();
}

void DraggableTool::on_pointer_up() {
    if (std::exchange(claimed_press_, false)) return;  // the tap that sent it to its place
    if (!acts() || taps_ == Taps::Flying) return;
    if (taps_released()) return;  // a tap: it stays in hand
    let_go();
}

void DraggableTool::let_go() {
    Engine::current().platform().cursor_visible = true;
    put_back();
    tween::resume(object());
    raise(ActionUpEvent);
}

void DraggableTool::put_back() {
    order_of(object()) = Sort;
    // Always home: there is no drop test on release.
    go_home();
    if (has_marker()) tint_marker(resting_alpha());
    release_extras();
}

void DraggableTool::go_home() {
    tween::move(object(), {{"position", Pos}, {"time", kHomeSeconds}, {"delay", 0}, {"islocal", true},
                           {"easetype", "easeOutQuad"}});
}
