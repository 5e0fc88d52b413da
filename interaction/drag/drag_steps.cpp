// The drag steps every level's tool makes (drag_steps.h).
#include "interaction/drag/drag_steps.h"

#include "frame/skeleton/celebration.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

using namespace eng;

void DragSteps::OnEnableFalse() { object().set_active(false); }

std::string DragSteps::marker_name() const { return "P" + object().name; }

int& DragSteps::order_of(SceneObject& o) const { return o.get<SpriteRenderer>().sorting_order; }

void DragSteps::set_color(SceneObject& o, Color c) const { o.get<SpriteRenderer>().color = c; }

SceneObject& DragSteps::marker() const { return find(marker_name()); }

// Uses try_find, so a scene without the marker gives no target; marker() goes through find, for
// steps that need it.
std::optional<Vec3> DragSteps::guide_target() const {
    if (!has_marker()) return std::nullopt;
    SceneObject* m = try_find(marker_name());
    if (!m) return std::nullopt;
    return m->position();
}

std::optional<GuideGesture> DragSteps::guide_gesture() const {
    if (!acts() || !is_live()) return std::nullopt;
    std::optional<Vec3> to = guide_target();
    if (!to) return std::nullopt;
    return GuideGesture{.kind = GestureKind::Drag, .from = object().position(), .to = *to};
}

Vec3 DragSteps::pointer_world_point() const {
    Camera* cam = object().scene().main_camera();
    if (!cam) throw SceneError("no main camera to turn the pointer into a world point");
    Vec2 s = input::get().pointer_position();
    // Pick-up and drag steps both convert at this depth, which keeps offset valid from one to the
    // other.
    return cam->screen_to_world({s.x, s.y, screenPoint.z});
}

void DragSteps::raise(const Event& e) {
    // A copy, so a callback may add or remove callbacks.
    Event callbacks = e;
    // Calling an empty std::function throws, so empty entries are skipped.
    for (auto& f : callbacks)
        if (f) f();
}

void DragSteps::start() {
    // The release returns the tool to this position and order, so both are read before a pick-up
    // can change them.
    Pos = object().local_position();
    Sort = order_of(object());
    if (shows_ghost())
        if (SceneObject* m = try_find(marker_name())) set_color(*m, {1, 1, 1, kGhostAlpha});
}

void DragSteps::on_pointer_down() {
    if (!acts()) return;
    // Caught on its way home: it stays under the finger.
    tween::stop(object(), TweenKind::Move);
    // Keeps the grabbed spot under the pointer: a tool at x 2 pressed at x 2.5 gets offset -0.5,
    // so a pointer at x 4 puts it at x 3.5.
    offset = object().position() - pointer_world_point();
    lift();
    play_sound(pick_up_sound());
    // The pulsing highlight would fight the finger; it waits until the release.
    tween::pause(object());
    raise(ActionDownEvent);
}

void DragSteps::lift() {
    order_of(object()) = held_order();
    if (has_marker()) tint_marker(0.5f);
    pick_up_extras();
}

void DragSteps::on_pointer_drag() {
    if (!acts()) return;
    step_to(pointer_world_point() + offset);
}

// Moves the tool first, so the arrival test sees its new place. The move event comes after
// arrive(), on the step that arrives too.
bool DragSteps::step_to(Vec3 p) {
    follow(p);
    bool arrived = arrival_test();
    if (arrived) arrive();
    raise(ActionMoveEvent);
    return arrived;
}

void DragSteps::follow(Vec3 p) { object().set_position({p.x, p.y, 0}); }

bool DragSteps::arrival_test() {
    // Depth counts here, and the default follow() puts the tool at z 0: with a marker at z 0.6 and
    // a limit of 1, the tool must come within 0.8 of it in the x-y plane.
    distance = glm::distance(object().position(), marker().position());
    return distance < arrival_distance();
}

void DragSteps::arrive() {
    celebration_particles();
    task_cheer();
    play_sound("ParSound");
    tint_marker(1);
    OnEnableFalse();
    hand_over();
}

void DragSteps::on_pointer_up() {
    if (acts()) let_go();
}

void DragSteps::let_go() {
    Engine::current().platform().cursor_visible = true;
    put_back();
    // Undoes the pause made at pick-up, once put_back() has started the flight home.
    tween::resume(object());
    raise(ActionUpEvent);
}

void DragSteps::put_back() {
    order_of(object()) = Sort;
    // Always home: there is no drop test on release.
    go_home();
    if (has_marker()) tint_marker(resting_alpha());
    release_extras();
}

void DragSteps::go_home() {
    // Pos was read as a local position, so the move is local too; taken as a world position it
    // would miss home under a shifted parent.
    tween::move(object(), {{"position", Pos}, {"time", kHomeSeconds}, {"delay", 0}, {"islocal", true},
                           {"easetype", "easeOutQuad"}});
}
