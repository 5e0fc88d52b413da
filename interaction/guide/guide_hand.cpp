/*
 * Each update first rules out the moments when nothing may show, then asks choose() for a target,
 * counts idle time while there is one, and hands a kept pick and the time into its cycle to
 * show(). choose() reads a cached listing of the scene, which watched() makes again when the scene
 * or its live version has changed. The raw pointers in that listing are good only after watched()
 * has run in the same call chain. GuideMark, at the end, answers the same question as other Guided
 * components, from fields the scene fills in.
 */
#include "interaction/guide/guide_hand.h"

#include <algorithm>
#include <cmath>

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

// Whatever state the scene loads them in, the pointer and the dots start switched off.
void GuideHand::start() { hide(); }

namespace {

bool touching() {
    const Input& in = input::get();
    return in.mouse_held() || in.mouse_down_this_frame() || !in.touches().empty();
}

// The point a finger aims at on this object: its box collider's centre.
Vec3 aim(const SceneObject& o, const BoxCollider* box) {
    // The box's centre is in the object's own space; the w of 1 makes the matrix apply its
    // translation too.
    if (box) return Vec3(o.world_matrix() * Vec4(box->center, 1));
    return o.position();
}
Vec3 aim(const SceneObject& o) { return aim(o, o.try_get<BoxCollider>()); }

// A component's roles, as role_of tells them.
enum Role : uint8_t {
    kGuided = 1,
    kChain = 2,
    kBar = 4,
    kTap = 8,        // a tap button
    kHighlight = 16, // selectEffect, ScaleBtnEffect or ButtonEffect
    kBox = 32,       // a box collider, where a finger aims
    // Set in every stored value, so a type with no roles (128) differs from a type not met yet
    // (0).
    kKnown = 128,
};

// In assist mode every gesture is shown the way it is done then: by taps.
GuideGesture as_shown(GuideGesture g) {
    g.by_taps = assist_mode::on();
    return g;
}

}  // namespace

const GuideHand::Watched& GuideHand::watched() const {
    const Scene& scene = object().scene();
    // The scene is compared as well, because another scene could stand at the same version number.
    if (watched_.scene != &scene || watched_.version != scene.live_version()) list_watched();
    return watched_;
}

uint8_t GuideHand::role_of(const Component& c) const {
    // typeid on the reference gives the component's dynamic type, and a type met for the first
    // time gets 0 here. A GuideMark, for example, is stored as 129 (kKnown and kGuided) and
    // returned as 1.
    uint8_t& r = roles_[&typeid(c)];
    if (!r) {
        r = kKnown;
        if (dynamic_cast<const Guided*>(&c)) r |= kGuided;
        if (dynamic_cast<const TaskChain*>(&c)) r |= kChain;
        if (dynamic_cast<const StartBar*>(&c)) r |= kBar;
        if (dynamic_cast<const TapButton*>(&c)) r |= kTap;
        if (dynamic_cast<const selectEffect*>(&c) || dynamic_cast<const ScaleBtnEffect*>(&c) ||
            dynamic_cast<const ButtonEffect*>(&c))
            r |= kHighlight;
        if (dynamic_cast<const BoxCollider*>(&c)) r |= kBox;
    }
    return r & ~kKnown;
}

void GuideHand::list_watched() const {
    Watched& w = watched_;
    const Scene& scene = object().scene();
    w.scene = &scene;
    w.version = scene.live_version();
    w.candidates.clear();
    w.guided.clear();
    w.chains.clear();
    w.bars.clear();
    for (SceneObject* o : scene.all_objects()) {
        if (!o->active_in_hierarchy()) continue;
        // Candidates keep indices, not pointers, into `guided`, since that vector may move as it
        // grows. If it holds 3 entries and this object adds 2, its range is 3 up to but not
        // including 5.
        const size_t first = w.guided.size();
        const TapButton* button = nullptr;  // its first, as try_get finds it
        const BoxCollider* box = nullptr;
        bool lit = false;
        for (Component* c : o->components()) {
            const uint8_t roles = role_of(*c);
            if (!roles) continue;
            // Taken before the live check below: the object's first button decides, so a disabled
            // first one followed by a live one makes no tap target.
            if ((roles & kTap) && !button) button = dynamic_cast<const TapButton*>(c);
            if ((roles & kBox) && !box) box = dynamic_cast<const BoxCollider*>(c);
            if (!c->is_live()) continue;
            lit = lit || (roles & kHighlight);
            if (roles & kGuided) w.guided.push_back(dynamic_cast<const Guided*>(c));
            if (roles & kChain) w.chains.push_back(dynamic_cast<const TaskChain*>(c));
            if (roles & kBar) w.bars.push_back(dynamic_cast<const StartBar*>(c));
        }
        // Judged after the whole loop, because the highlight may stand before or after the button
        // among the components.
        const bool tap = button && button->is_live() && lit;
        if (tap || w.guided.size() > first) w.candidates.push_back({o, first, w.guided.size(), tap, box});
    }
    w.next = scene.try_find("NextBtn");
    w.next_tap = w.next ? w.next->try_get<TapButton>() : nullptr;
}

// The first of the object's Guided components that waits now.
std::optional<GuideGesture> GuideHand::answer(const Watched::Candidate& c) const {
    // Reads watched_ directly, so the caller must have gone through watched() first, as choose()
    // does.
    for (size_t i = c.first; i < c.last; ++i)
        if (auto gesture = watched_.guided[i]->guide_gesture()) return gesture;
    return std::nullopt;
}

bool GuideHand::waiting_for_a_bar() const {
    // isOk is read afresh on every call; the listing keeps only which bars are live.
    for (const StartBar* bar : watched().bars)
        if (bar->isOk) return true;
    return false;
}

std::optional<GuideHand::Pick> GuideHand::choose() const {
    const Watched& w = watched();
    // 1. The task chain's entry whose turn it is.
    for (const TaskChain* chain : w.chains)
        if (SceneObject* entry = chain->active_entry(); entry && entry->active_in_hierarchy())
            for (const Watched::Candidate& c : w.candidates)
                if (c.object == entry)
                    if (auto g = answer(c)) return Pick{ObjectRef(entry), *g};
    // 2. What it showed last, while that still waits; else the first that waits.
    std::optional<Pick> first;
    // Remembers the first thing that waits, and is true only for the target shown last. If A, B
    // and C wait and B was last, the loop notes A but returns B; once B is done, A is returned.
    auto waits = [&](SceneObject* o, const GuideGesture& g) {
        if (!first) first = Pick{ObjectRef(o), g};
        return current_.target && o == current_.target.get();
    };
    for (const Watched::Candidate& c : w.candidates) {
        std::optional<GuideGesture> g = answer(c);
        // A Guided answer goes before a plain tap on the same object.
        if (!g && c.tap) g = GuideGesture{.kind = GestureKind::Tap, .from = aim(*c.object, c.box)};
        if (g && waits(c.object, *g)) return Pick{ObjectRef(c.object), *g};
    }
    // The Next button, once it has slid into view and stands still.
    if (w.next_tap && w.next_tap->is_live() && !tween::is_tweening(*w.next))
        if (Camera* cam = object().scene().main_camera()) {
            Vec3 at = aim(*w.next), eye = cam->object().position();
            // Half the view to each side of the camera, edges included: with a view 16 wide and
            // the camera at x 0, a button at x 8 counts and one at 9 does not.
            if (std::fabs(at.x - eye.x) <= cam->view_width() / 2 && std::fabs(at.y - eye.y) <= cam->view_height() / 2)
                if (GuideGesture g{.kind = GestureKind::Tap, .from = at}; waits(w.next, g))
                    return Pick{ObjectRef(w.next), g};
        }
    return first;
}

void GuideHand::update() {
    // Back from a stretch in which the game stood still (a full-screen
    // advert or a dialog covered it, or the app was away): the child gets
    // its whole idle time again.
    const double real = time::real();
    // The slack of 0.5 lets a slow frame pass: 0.3 real seconds against a delta of 0.1 is no
    // standstill, while 3 seconds is. The first update has no earlier clock to compare with, hence
    // the test for -1.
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
        // The small tolerance lets a sum of many frames that lands a hair short of idle_seconds
        // still count.
        if (idle_ + 1e-6f < idle_seconds) return;
        showing_ = true;
        phase_ = 0;
        current_ = *now;
    } else {
        phase_ += dt;
        // Only the target and the kind are compared, so a target that moves does not restart the
        // showing; its new points are taken up at the next cycle.
        bool same = now->target.get() == current_.target.get() && now->gesture.kind == current_.gesture.kind;
        // Never shorter than the gesture itself, or its end would be cut off. A drag lasts 2.3
        // seconds, so with a repeat of 3.5 the hand is gone for 1.2 before it starts again.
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
    // Laid before the early return below, because the dots lag behind the hand and must still be
    // updated, and switched off, once it has faded out.
    lay_trail(p, t);
    GuidePose pose = guide_pose::at(as_shown(p.gesture), t);
    if (pose.alpha <= 0) {
        if (pointer) pointer->set_active(false);
        return;
    }
    SceneObject& ptr = *pointer;
    ptr.set_active(true);
    // The depth is this object's own, so the target's z does not carry the hand nearer or farther.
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
        // Without the last test the dots would pile up on the starting point during the press. At
        // t = 1.0 the fifth dot looks back to 0.55 and shows; the sixth, at 0.46, is before the
        // 0.5 where motion begins.
        bool moving = g.kind != GestureKind::Tap && !g.by_taps && was.pressed &&
                      then > guide_pose::kFadeIn + guide_pose::kPress;
        dots[k]->set_active(moving);
        if (!moving) continue;
        dots[k]->set_position({was.at.x, was.at.y, object().position().z});
        // With four dots the alphas are 0.85, 0.64, 0.43 and 0.21.
        if (auto* r = dots[k]->try_get<SpriteRenderer>()) r->color.a = 0.85f * (1 - float(k) / float(dots.size()));
    }
}

// Leaves idle_ to its callers, and current_ as it was, so choose() still prefers the last target
// after a touch.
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

// Does not ask whether the mark is live: the listing takes only live components, so enabling the
// mark is what makes it wait. A "drag" without `to` falls through to the last test and gives
// nothing, as does an unknown word. A turn circles the object's position, not its box's centre.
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
