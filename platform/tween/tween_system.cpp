// The tweens of one scene: delay, start values, conflicts, per-frame values,
// loops and completion callbacks.
#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween_detail.h"

namespace eng {
namespace {

// A frame time may fall a hair short of what it stands for (0.1 s is not a
// float); far below one frame, so a tween never ends a frame early.
constexpr double kTimeEpsilon = 1e-5;

Vec3 current_value(const SceneObject& o, const Tween& t) {
    switch (t.kind) {
        case TweenKind::Move: return t.is_local ? o.local_position() : o.position();
        case TweenKind::Scale: return o.local_scale();
        case TweenKind::Rotate: return t.is_local ? o.local_euler() : o.euler();
    }
    return {};
}

void set_value(SceneObject& o, const Tween& t, Vec3 v) {
    switch (t.kind) {
        case TweenKind::Move: t.is_local ? o.set_local_position(v) : o.set_position(v); break;
        case TweenKind::Scale: o.set_local_scale(v); break;
        case TweenKind::Rotate: t.is_local ? o.set_local_euler(v) : o.set_euler(v); break;
    }
}

bool same_slot(const Tween& a, const Tween& b) {
    return &a != &b && !a.done && a.started && a.kind == b.kind && a.target == b.target;
}

}  // namespace

float adjust_rotation_target(float start, float target) {
    if (target - start > 180) return target - 360;
    if (target - start < -180) return target + 360;
    return target;
}

template <class Pred>
void TweenSystem::end_where(Pred pred) {
    if (!advancing_) {
        std::erase_if(tweens_, pred);
        return;
    }
    for (Tween& t : tweens_)
        if (pred(t)) t.done = true;
}

uint64_t TweenSystem::request(TweenKind kind, SceneObject& target, const TweenArgs& args) {
    Tween& t = tweens_.emplace_back();
    t.id = ++next_id_;
    t.kind = kind;
    t.target = target;
    t.args = args;
    tween_detail::read_request(t);
    if (t.delay_left > 0) return t.id;
    begin(t);
    if (!t.done) return t.id;
    if (!advancing_) tweens_.pop_back();
    return 0;
}

void TweenSystem::begin(Tween& t) {
    t.started = true;
    for (const Tween& other : tweens_)
        if (same_slot(other, t) && other.args.same_as(t.args)) {
            t.done = true;  // a repeat of the running tween: that one goes on
            return;
        }
    end_where([&](const Tween& other) { return same_slot(other, t); });

    t.from = current_value(*t.target, t);
    for (int i = 0; i < 3; ++i) {
        if (!t.axis[i]) t.to[i] = t.from[i];
        else if (t.kind == TweenKind::Rotate) t.to[i] = adjust_rotation_target(t.from[i], t.to[i]);
    }
    if (t.use_speed) t.duration = glm::length(t.to - t.from) / t.speed;
}

void TweenSystem::apply(const Tween& t, SceneObject& o, float amount) {
    // Exact end values at both ends; untouched axes keep whatever they have now.
    Vec3 v = current_value(o, t);
    for (int i = 0; i < 3; ++i)
        if (t.axis[i]) v[i] = amount == 1 ? t.to[i] : t.from[i] + (t.to[i] - t.from[i]) * amount;
    set_value(o, t, v);
}

void TweenSystem::step(Tween& t, float dt) {
    SceneObject* o = t.target.get();
    if (!o) {
        t.done = true;  // its object is gone
        return;
    }
    if (t.paused || !o->active_in_hierarchy()) return;
    if (!t.started) {
        t.delay_left -= dt;
        if (t.delay_left > kTimeEpsilon) return;
        double over = std::max(0.0, -t.delay_left);  // the rest of this frame counts already
        t.delay_left = 0;
        begin(t);
        if (t.done) return;
        t.elapsed = over;
    } else {
        t.elapsed += dt;
    }
    if (t.elapsed + kTimeEpsilon < t.duration) {
        float f = float(t.elapsed / t.duration);
        apply(t, *o, ease_value(t.ease, t.reverse ? 1 - f : f));
        return;
    }
    apply(t, *o, t.reverse ? 0.0f : 1.0f);
    // A new cycle keeps the time past the end, so cycles do not drift.
    double rest = std::clamp(t.elapsed - t.duration, 0.0, double(t.duration));
    switch (t.loop) {
        case LoopType::None: t.done = true; break;
        case LoopType::Loop: t.elapsed = rest; break;
        case LoopType::PingPong:
            t.elapsed = rest;
            t.reverse = !t.reverse;
            break;
    }
    complete(t);
}

void TweenSystem::complete(const Tween& t) {
    if (t.on_complete.empty()) return;
    guarded(t.target.get(), ("tween oncomplete " + t.on_complete).c_str(),
            [&] { send_message(t.on_complete_target.checked(), t.on_complete, t.on_complete_params); });
}

void TweenSystem::advance(Scene&, float dt) {
    // Tweens asked for during this walk are appended past its end: they
    // begin advancing in the next frame. Ended ones go after the walk.
    advancing_ = true;
    auto it = tweens_.begin();
    for (size_t n = tweens_.size(); n > 0; --n, ++it)
        if (!it->done) step(*it, dt);
    advancing_ = false;
    std::erase_if(tweens_, [](const Tween& t) { return t.done; });
}

void TweenSystem::stop(const SceneObject& target) {
    end_where([&](const Tween& t) { return t.target.get() == &target; });
}

void TweenSystem::pause(const SceneObject& target) {
    for (Tween& t : tweens_)
        if (t.target.get() == &target) t.paused = true;
}

void TweenSystem::resume(const SceneObject& target) {
    for (Tween& t : tweens_)
        if (t.target.get() == &target) t.paused = false;
}

bool TweenSystem::is_tweening(const SceneObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.done && t.target.get() == &target; });
}

std::vector<const Tween*> TweenSystem::tweens_of(const SceneObject& target) const {
    std::vector<const Tween*> out;
    for (const Tween& t : tweens_)
        if (!t.done && t.target.get() == &target) out.push_back(&t);
    return out;
}

namespace tween {
void move(SceneObject& o, const TweenArgs& args) { o.scene().tweens().request(TweenKind::Move, o, args); }
void scale(SceneObject& o, const TweenArgs& args) { o.scene().tweens().request(TweenKind::Scale, o, args); }
void rotate(SceneObject& o, const TweenArgs& args) { o.scene().tweens().request(TweenKind::Rotate, o, args); }
void stop(SceneObject& o) { o.scene().tweens().stop(o); }
void pause(SceneObject& o) { o.scene().tweens().pause(o); }
void resume(SceneObject& o) { o.scene().tweens().resume(o); }
bool is_tweening(const SceneObject& o) { return o.scene().tweens().is_tweening(o); }
}  // namespace tween

}  // namespace eng
