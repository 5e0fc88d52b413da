#include "interaction/effects/touch_wiggle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame/skeleton/tap_button.h"
#include "interaction/drag/draggable_tool.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

using namespace eng;

namespace {
constexpr float kTurnDegrees = 9;     // the wobble's first swing
constexpr float kSquash = 0.08f;      // wider by this share, lower by as much
constexpr float kHop = 0.14f;         // world units up
constexpr float kSwingsPerSecond = 6;

// The wobble's shape over its time: swings that die away to nothing.
float swing(float t) {
    float fade = 1 - t / TouchWiggle::kSeconds;
    return std::sin(2 * std::numbers::pi_v<float> * kSwingsPerSecond * t) * fade * fade;
}

bool tweened(const SceneObject& o, TweenKind kind) {
    for (const Tween* t : o.scene().tweens().tweens_of(o))
        if (t->kind == kind) return true;
    return false;
}
}  // namespace

void TouchWiggle::describe(Describer<TouchWiggle>& d) {
    d.field("size", &TouchWiggle::size, range::world);
    d.field("center", &TouchWiggle::center, range::world);
    d.field("strength", &TouchWiggle::strength, range::scale);
    d.field("sound", &TouchWiggle::sound);
    d.field("volume", &TouchWiggle::volume, range::unit);
}

void TouchWiggle::start() {
    if (size == Vec2(0))
        if (auto* r = object().try_get<SpriteRenderer>()) {
            size = r->size();
            center = (Vec2(0.5f) - r->pivot) * size;
        }
    if (!sound.empty() && !object().try_get<AudioSource>()) object().add<AudioSource>().play_on_awake = false;
}

void TouchWiggle::on_enable() {
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
    picked_ = false;
}

void TouchWiggle::on_disable() {
    std::erase(live_, this);
    picked_ = false;
    if (wiggling()) apply(0);  // an object switched off mid-wobble comes back as it was
    left_ = 0;
}

bool TouchWiggle::quiet() const {
    if (auto* b = object().try_get<TapButton>(); b && b->is_live()) return true;
    for (DraggableTool* t : object().components_of<DraggableTool>())
        if (t->is_live()) return true;
    return false;
}

float TouchWiggle::reach(Vec3 origin, Vec3 dir, const SceneObject* first, float first_distance) const {
    // The first collider the press meets: its own object's counts as its
    // own area, anybody else's is the real target.
    if (first) {
        if (first != &object()) return -1;
        if (!quiet()) return first_distance;
    }
    if (quiet() || size.x <= 0 || size.y <= 0) return -1;
    // The ray against the picture's plane, in the object's own frame.
    const Mat4& m = object().world_matrix();
    if (std::fabs(glm::determinant(m)) < 1e-12f) return -1;
    Mat4 inv = glm::inverse(m);
    Vec3 o = Vec3(inv * Vec4(origin, 1)), d = Vec3(inv * Vec4(dir, 0));
    if (std::fabs(d.z) < 1e-12f) return -1;
    float t = -o.z / d.z;
    Vec3 p = o + d * t;
    bool inside = std::fabs(p.x - center.x) <= size.x / 2 && std::fabs(p.y - center.y) <= size.y / 2;
    return inside && t >= 0 ? t : -1;
}

TouchWiggle* TouchWiggle::taker(Vec2 screen) {
    auto some = std::find_if(live_.begin(), live_.end(), [](TouchWiggle* w) { return w->is_live(); });
    if (some == live_.end()) return nullptr;
    Scene& scene = (*some)->object().scene();
    Camera* cam = scene.main_camera();
    if (!cam) return nullptr;
    Vec3 origin, dir;
    cam->screen_ray(screen, origin, dir);
    auto hit = raycast(scene, origin, dir);
    const SceneObject* first = hit ? &hit->collider->object() : nullptr;
    float first_distance = hit ? hit->distance : 0;

    TouchWiggle* best = nullptr;
    float best_distance = 0;
    int best_order = 0;
    for (TouchWiggle* w : live_) {
        if (!w->is_live()) continue;
        float d = w->reach(origin, dir, first, first_distance);
        if (d < 0) continue;
        auto* r = w->object().try_get<SpriteRenderer>();
        int order = r ? r->sorting_order : 0;
        // The picture drawn on top is the one the child sees under the finger.
        if (!best || order > best_order || (order == best_order && d < best_distance))
            best = w, best_distance = d, best_order = order;
    }
    return best;
}

void TouchWiggle::pick_takers() {
    // This frame's presses (not one a claimer took); a touch and the mouse
    // it also moves answer once.
    takers_.clear();
    Input& in = input::get();
    if (in.mouse_down_this_frame() && !in.press_claimed(-1))
        if (TouchWiggle* w = taker(in.mouse_position())) takers_.push_back(w);
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began && !in.press_claimed(t.finger_id))
            if (TouchWiggle* w = taker(t.position)) takers_.push_back(w);
}

bool TouchWiggle::takes_a_press() const {
    uint64_t frame = time::frame();
    if (!picked_ || picked_frame_ != frame) {
        pick_takers();
        picked_frame_ = frame;
        picked_ = true;
    }
    return std::find(takers_.begin(), takers_.end(), this) != takers_.end();
}

void TouchWiggle::answer() {
    if (!sound.empty())
        if (auto* source = object().try_get<AudioSource>()) source->play_one_shot(sound, volume);
    if (!wiggling()) {
        motion_ = free_motion();
        base_ = written_ = read();
        applied_ = 0;
    }
    left_ = kSeconds;  // a second tap starts the wobble over from where it is
}

TouchWiggle::Motion TouchWiggle::free_motion() const {
    if (!tweened(object(), TweenKind::Rotate)) return Motion::Turn;
    if (!tweened(object(), TweenKind::Scale)) return Motion::Squash;
    if (!tweened(object(), TweenKind::Move)) return Motion::Hop;
    return Motion::Still;
}

Vec3 TouchWiggle::read() const {
    switch (motion_) {
        case Motion::Turn: return object().local_euler();
        case Motion::Squash: return object().local_scale();
        case Motion::Hop: return object().local_position();
        case Motion::Still: break;
    }
    return Vec3(0);
}

void TouchWiggle::write(Vec3 v) {
    switch (motion_) {
        case Motion::Turn: return object().set_local_euler(v);
        case Motion::Squash: return object().set_local_scale(v);
        case Motion::Hop: return object().set_local_position(v);
        case Motion::Still: break;
    }
}

Vec3 TouchWiggle::offset(Vec3 base, float amount) const {
    switch (motion_) {
        case Motion::Turn: return base + Vec3(0, 0, kTurnDegrees * amount);
        case Motion::Squash: return base * Vec3(1 + kSquash * amount, 1 - kSquash * amount, 1);
        case Motion::Hop: return base + Vec3(0, kHop * amount, 0);
        case Motion::Still: break;
    }
    return base;
}

Vec3 TouchWiggle::unoffset(Vec3 value, float amount) const {
    switch (motion_) {
        case Motion::Turn: return value - Vec3(0, 0, kTurnDegrees * amount);
        case Motion::Squash: return value / Vec3(1 + kSquash * amount, 1 - kSquash * amount, 1);
        case Motion::Hop: return value - Vec3(0, kHop * amount, 0);
        case Motion::Still: break;
    }
    return value;
}

void TouchWiggle::apply(float amount) {
    if (motion_ == Motion::Still) return;
    amount *= strength;
    // Moved meanwhile by someone else (physics, the game): that is the
    // object's own value now, without our offset. Untouched, the base is
    // kept as it was, so the last step gives it back exactly.
    Vec3 now = read();
    if (now != written_) base_ = unoffset(now, applied_);
    write(offset(base_, amount));
    written_ = read();
    applied_ = amount;
}

void TouchWiggle::update() {
    if (takes_a_press()) answer();
    if (!wiggling()) return;
    // A tween that takes over the motion owns the object from now on.
    static constexpr TweenKind kKind[] = {TweenKind::Rotate, TweenKind::Scale, TweenKind::Move};
    if (motion_ != Motion::Still && tweened(object(), kKind[int(motion_)])) {
        left_ = 0;
        return;
    }
    left_ = std::max(0.0f, left_ - time::delta());
    float t = kSeconds - left_;
    if (motion_ == Motion::Hop)
        apply(left_ > 0 ? std::sin(std::numbers::pi_v<float> * t / kSeconds) * (1 - t / kSeconds) : 0);
    else
        apply(left_ > 0 ? swing(t) : 0);
}
