#include "interaction/guide/guide_hand.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/skeleton/level_controller.h"
#include "frame/skeleton/start_bar.h"
#include "frame/skeleton/tap_button.h"
#include "frame/state/assist_mode.h"
#include "interaction/effects/highlights.h"
#include "interaction/guide/guide_pose.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

using namespace eng;

void GuideHand::describe(Describer<GuideHand>& d) {
    d.field("pointer", &GuideHand::pointer);
    d.field("hand", &GuideHand::hand);
    d.field("touch", &GuideHand::touch);
    d.field("trail", &GuideHand::trail);
    d.field("idle_seconds", &GuideHand::idle_seconds, range::seconds);
    d.field("repeat_seconds", &GuideHand::repeat_seconds, range::seconds);
}

void GuideHand::start() { hide(); }

namespace {

bool touching() {
    const Input& in = input::get();
    return in.mouse_held() || in.mouse_down_this_frame() || !in.touches().empty();
}

// The point a finger aims at on this object: its box collider's centre.
Vec3 aim(const SceneObject& o) {
    if (auto* box = o.try_get<BoxCollider>()) return Vec3(o.world_matrix() * Vec4(box->center, 1));
    return o.position();
}

// In assist mode every gesture is shown the way it is done then: by taps.
GuideGesture as_shown(GuideGesture g) {
    g.by_taps = assist_mode::on();
    return g;
}

bool highlighted(const SceneObject& o) {
    for (Component* c : o.components())
        if ((dynamic_cast<selectEffect*>(c) || dynamic_cast<ScaleBtnEffect*>(c) || dynamic_cast<ButtonEffect*>(c)) &&
            c->is_live())
            return true;
    return false;
}

std::optional<GuideGesture> answer_of(const SceneObject& o) {
    for (Component* c : o.components())
        if (auto* g = dynamic_cast<Guided*>(c); g && c->is_live())
            if (auto gesture = g->guide_gesture()) return gesture;
    return std::nullopt;
}

// The Next button, once it has slid into view and stands still.
std::optional<GuideGesture> next_button(const Scene& scene) {
    SceneObject* next = scene.try_find("NextBtn");
    auto* button = next ? next->try_get<TapButton>() : nullptr;
    if (!button || !button->is_live() || tween::is_tweening(*next)) return std::nullopt;
    Camera* cam = scene.main_camera();
    if (!cam) return std::nullopt;
    Vec3 at = aim(*next), eye = cam->object().position();
    if (std::fabs(at.x - eye.x) > cam->view_width() / 2 || std::fabs(at.y - eye.y) > cam->view_height() / 2)
        return std::nullopt;
    return GuideGesture{.kind = GestureKind::Tap, .from = at};
}

}  // namespace

bool GuideHand::waiting_for_a_bar() const {
    for (SceneObject* o : object().scene().all_objects())
        for (Component* c : o->components())
            if (auto* bar = dynamic_cast<const StartBar*>(c); bar && bar->isOk && c->is_live()) return true;
    return false;
}

std::optional<GuideHand::Pick> GuideHand::choose() const {
    Scene& scene = object().scene();
    std::vector<Pick> waiting;
    for (SceneObject* o : scene.all_objects()) {
        if (!o->active_in_hierarchy()) continue;
        for (Component* c : o->components()) {
            // 1. The task chain's entry whose turn it is.
            if (auto* chain = dynamic_cast<TaskChain*>(c); chain && c->is_live())
                if (SceneObject* entry = chain->active_entry(); entry && entry->active_in_hierarchy())
                    if (auto g = answer_of(*entry)) return Pick{ObjectRef(entry), *g};
        }
        if (auto g = answer_of(*o)) {
            waiting.push_back({ObjectRef(o), *g});
        } else if (auto* b = o->try_get<TapButton>(); b && b->is_live() && highlighted(*o)) {
            waiting.push_back({ObjectRef(o), GuideGesture{.kind = GestureKind::Tap, .from = aim(*o)}});
        }
    }
    if (auto g = next_button(scene)) waiting.push_back({ObjectRef(scene.try_find("NextBtn")), *g});
    if (waiting.empty()) return std::nullopt;
    // 2. What it showed last, while that still waits.
    for (const Pick& p : waiting)
        if (current_.target && p.target.get() == current_.target.get()) return p;
    return waiting.front();
}

void GuideHand::update() {
    // Back from a stretch in which the game stood still (a full-screen
    // advert or a dialog covered it, or the app was away): the child gets
    // its whole idle time again.
    const double real = time::real();
    const bool stood_still = last_real_ >= 0 && real - last_real_ > time::delta() + 0.5;
    last_real_ = real;
    if (stood_still || touching() || waiting_for_a_bar()) {
        hide();
        idle_ = 0;
        return;
    }
    std::optional<Pick> now = choose();
    if (!now) {
        hide();
        idle_ = 0;
        return;
    }
    const float dt = time::delta();
    if (!showing_) {
        idle_ += dt;
        if (idle_ + 1e-6f < idle_seconds) return;
        showing_ = true;
        phase_ = 0;
        current_ = *now;
    } else {
        phase_ += dt;
        bool same = now->target.get() == current_.target.get() && now->gesture.kind == current_.gesture.kind;
        float period = std::max(repeat_seconds, guide_pose::duration(current_.gesture.kind));
        if (!same || phase_ >= period) {
            // The next showing, from its start, on what waits now.
            phase_ = 0;
            current_ = *now;
        }
    }
    show(current_, phase_);
}

void GuideHand::show(const Pick& p, float t) {
    lay_trail(p, t);
    GuidePose pose = guide_pose::at(as_shown(p.gesture), t);
    if (pose.alpha <= 0) {
        if (pointer) pointer->set_active(false);
        return;
    }
    SceneObject& ptr = *pointer;
    ptr.set_active(true);
    ptr.set_position({pose.at.x, pose.at.y, object().position().z});
    float s = pose.pressed ? guide_pose::kPressedScale : 1.0f;
    ptr.set_local_scale({s, s, 1});
    if (hand)
        if (auto* r = hand->try_get<SpriteRenderer>()) r->color.a = pose.alpha;
    if (touch) touch->set_active(pose.pressed);
}

void GuideHand::lay_trail(const Pick& p, float t) {
    if (!trail) return;
    constexpr float kGap = 0.09f;  // seconds between two dots
    const auto& dots = trail->children();
    const GuideGesture g = as_shown(p.gesture);
    for (size_t k = 0; k < dots.size(); ++k) {
        // Where the finger was a moment ago, if it was pressed and moving
        // (never by taps); the older the dot, the fainter.
        float then = t - float(k + 1) * kGap;
        GuidePose was = guide_pose::at(g, then);
        bool moving = g.kind != GestureKind::Tap && !g.by_taps && was.pressed &&
                      then > guide_pose::kFadeIn + guide_pose::kPress;
        dots[k]->set_active(moving);
        if (!moving) continue;
        dots[k]->set_position({was.at.x, was.at.y, object().position().z});
        if (auto* r = dots[k]->try_get<SpriteRenderer>()) r->color.a = 0.85f * (1 - float(k) / float(dots.size()));
    }
}

void GuideHand::hide() {
    showing_ = false;
    phase_ = 0;
    if (pointer) pointer->set_active(false);
    if (trail)
        for (SceneObject* dot : trail->children()) dot->set_active(false);
}

void GuideMark::describe(Describer<GuideMark>& d) {
    d.field("gesture", &GuideMark::gesture);
    d.field("to", &GuideMark::to);
    d.field("radius", &GuideMark::radius, range::world);
}

std::optional<GuideGesture> GuideMark::guide_gesture() const {
    GuideGesture g{.from = aim(object()), .radius = radius};
    if (gesture == "drag" && to)
        g = {.kind = GestureKind::Drag, .from = aim(object()), .to = to->position()};
    else if (gesture == "turn")
        g = {.kind = GestureKind::Turn, .from = object().position(), .radius = radius};
    else if (gesture == "rub")
        g = {.kind = GestureKind::Rub, .from = aim(object()), .radius = radius};
    else if (gesture != "tap")
        return std::nullopt;
    return g;
}
