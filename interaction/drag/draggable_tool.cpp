// The draggable tool: assist mode's taps on top of the drag steps (the
// header tells the rules). Each pointer phase does its part for the taps
// and hands the rest to the step below.
#include <algorithm>
#include <cmath>
#include <utility>

#include "frame/state/assist_mode.h"
#include "interaction/drag/draggable_tool.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

using namespace eng;

namespace {

// The ring that shows where a tap sends the tool in hand.
constexpr const char* kPlaceRing = "TapPlace";

// The world point lies on the object's picture.
bool on_picture(const SceneObject& o, Vec3 world) {
    auto* r = o.try_get<SpriteRenderer>();
    if (!r) return false;
    const Mat4& m = o.world_matrix();
    if (std::fabs(glm::determinant(m)) < 1e-12f) return false;
    Vec3 p = Vec3(glm::inverse(m) * Vec4(world, 1));
    Vec2 size = r->size();
    float left = -r->pivot.x * size.x, bottom = -r->pivot.y * size.y;
    return p.x >= left && p.x <= left + size.x && p.y >= bottom && p.y <= bottom + size.y;
}

float ease(float u) { return u * u * (3 - 2 * u); }

}  // namespace

void DraggableTool::on_pointer_down() {
    if (!steps_take_pointer()) return;
    taps_pressed();
    DragSteps::on_pointer_down();
}

void DraggableTool::on_pointer_drag() {
    if (!steps_take_pointer()) return;
    if (taps_ == Taps::Pressed) wander_ = std::max(wander_, glm::length(Vec2(pointer_world_point() - press_world_)));
    DragSteps::on_pointer_drag();
}

void DraggableTool::on_pointer_up() {
    if (std::exchange(claimed_press_, false)) return;  // the tap that sent it to its place
    if (!steps_take_pointer()) return;
    if (taps_released()) return;  // a tap: it stays in hand
    DragSteps::on_pointer_up();
}

void DraggableTool::on_pointer_cancel() {
    if (std::exchange(claimed_press_, false)) return;  // its flight is on its way
    if (!steps_take_pointer()) return;
    if (taps_ == Taps::Pressed) {
        leave_hand();
        taps_ = Taps::None;
    }
    DragSteps::on_pointer_up();
}

std::optional<GuideGesture> DraggableTool::guide_gesture() const {
    if (taps_ == Taps::Flying) return std::nullopt;
    std::optional<GuideGesture> g = DragSteps::guide_gesture();
    // In hand by taps: what is left is a tap on its place.
    if (g && taps_ == Taps::InHand) return GuideGesture{.kind = GestureKind::Tap, .from = g->to};
    return g;
}

std::optional<Vec3> DraggableTool::tap_destination(Vec3 tapped) const {
    std::optional<Vec3> to = guide_target();
    if (!to) return std::nullopt;
    bool on = std::fabs(tapped.x - to->x) <= kPlaceReach && std::fabs(tapped.y - to->y) <= kPlaceReach;
    if (!on && has_marker())
        if (SceneObject* m = try_find(marker_name())) on = on_picture(*m, tapped);
    if (!on) return std::nullopt;
    return to;
}

void DraggableTool::taps_pressed() {
    if (!assist_mode::on()) {
        taps_ = Taps::None;
        return;
    }
    // Pressed again while in hand: the press is the tool's own from now on,
    // and it may become a drag that arrives, at the tool's own size.
    if (taps_ == Taps::InHand) leave_hand();
    taps_ = Taps::Pressed;
    press_world_ = pointer_world_point();
    wander_ = 0;
}

bool DraggableTool::taps_released() {
    if (taps_ != Taps::Pressed) return false;
    if (wander_ < kTapSlop) {
        take_in_hand();
        return true;
    }
    // A drag, let go short of the place: home, as ever.
    leave_hand();
    taps_ = Taps::None;
    return false;
}

void DraggableTool::take_in_hand() {
    taps_ = Taps::InHand;
    if (!swollen_) {
        hand_scale_ = object().local_scale();
        swollen_ = true;
    }
    object().set_local_scale(hand_scale_ * Vec3(kInHandScale, kInHandScale, 1));
    show_place();
    input::get().claim_presses(object(), [this](Vec2 screen) { return offered(screen); });
}

void DraggableTool::leave_hand() {
    if (Engine* e = Engine::try_current()) e->input().stop_claiming(object());
    if (SceneObject* ring = ring_.get()) ring->set_active(false);
    ring_ = {};
    if (swollen_) object().set_local_scale(hand_scale_);
    swollen_ = false;
}

void DraggableTool::show_place() {
    SceneObject* ring = try_find(kPlaceRing);
    std::optional<Vec3> to = guide_target();
    if (!ring || !to) return;
    ring->set_position({to->x, to->y, ring->position().z});
    ring->set_active(true);
    ring_ = ObjectRef(ring);
}

bool DraggableTool::pressed_on_self(Vec2 screen) const {
    auto* collider = object().try_get<Collider>();
    Camera* cam = object().scene().main_camera();
    if (!collider || !cam) return false;
    Vec3 origin, dir;
    cam->screen_ray(screen, origin, dir);
    return raycast_one(*collider, origin, dir).has_value();
}

bool DraggableTool::offered(Vec2 screen) {
    if (taps_ != Taps::InHand || !acts()) return false;
    // On the tool itself the press is its own: it stays in hand, or a drag begins.
    if (pressed_on_self(screen)) return false;
    Camera* cam = object().scene().main_camera();
    if (!cam) return false;
    Vec3 tapped = cam->screen_to_world({screen.x, screen.y, screenPoint.z});
    if (std::optional<Vec3> to = tap_destination(tapped)) {
        // Its pointer phases come to the tool; it is not dragged by them.
        claimed_press_ = true;
        start_routine(fly(*to), "fly");
        return true;
    }
    // Anywhere else: home, and the press goes on to what it landed on.
    leave_hand();
    taps_ = Taps::None;
    let_go();
    return false;
}

// The flight is the drag the child did not have to make: the same steps,
// from where the tool is to its place, so it arrives exactly as a drag
// there would.
Routine DraggableTool::fly(Vec3 to) {
    leave_hand();  // it lands at its own size
    taps_ = Taps::Flying;
    const Vec3 from = object().position();
    for (float t = 0;;) {
        co_await next_frame();
        t += time::delta();
        float u = std::min(1.0f, t / kFlightSeconds);
        if (step_to(from + (to - from) * ease(u))) {
            taps_ = Taps::None;
            co_return;
        }
        if (u >= 1) break;
    }
    taps_ = Taps::None;
    if (!stays_where_set()) {
        let_go();
        co_return;
    }
    // Set down where it flew: a release without the way home.
    put_back();
    tween::stop(object(), TweenKind::Move);
    tween::resume(object());
    raise(ActionUpEvent);
}

void DraggableTool::on_disable() {
    if (taps_ != Taps::None) leave_hand();
    taps_ = Taps::None;
}

void DraggableTool::on_destroy() {
    if (Engine* e = Engine::try_current()) e->input().stop_claiming(object());
    taps_ = Taps::None;
}
