// The tweens of one scene: delay, start values, conflicts, per-frame values,
// loops and completion callbacks.
#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/tween/detail/requests.h"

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

void apply(const Tween& t, SceneObject& o, float amount) {
    // Exact end values at both ends; untouched axes keep whatever they have now.
    Vec3 v = current_value(o, t);
    for (int i = 0; i < 3; ++i)
        if (t.axis[i]) v[i] = amount == 1 ? t.to[i] : t.from[i] + (t.to[i] - t.from[i]) * amount;
    set_value(o, t, v);
}

}  // namespace

float adjust_rotation_target(float start, float target) {
    if (target - start > 180) return target - 360;
    if (target - start < -180) return target + 360;
    return target;
}

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

uint32_t TweenSystem::take_slot() {
    if (!free_.empty()) {
        uint32_t i = free_.back();
        free_.pop_back();
        return i;
    }
    if (slots_used_ % kChunk == 0) {
        auto chunk = std::make_unique<Chunk>();
        chunk->args = std::make_unique<TweenArgs[]>(kChunk);
        chunk->tweens.reserve(kChunk);
        chunks_.push_back(std::move(chunk));
    }
    Chunk& c = *chunks_.back();
    c.tweens.emplace_back(c.args[c.tweens.size()]);
    return slots_used_++;
}

void TweenSystem::link(uint32_t i) {
    Tween& t = slot(i);
    t.next_of_object = kNone;
    uint32_t first = first_of_object_.find(t.object_id);
    if (first == kNone) return first_of_object_.set(t.object_id, i);
    uint32_t last = first;
    while (slot(last).next_of_object != kNone) last = slot(last).next_of_object;
    slot(last).next_of_object = i;
}

void TweenSystem::unlink(uint32_t i) {
    Tween& t = slot(i);
    uint32_t first = first_of_object_.find(t.object_id);
    if (first == i) {
        if (t.next_of_object == kNone)
            first_of_object_.erase(t.object_id);
        else
            first_of_object_.set(t.object_id, t.next_of_object);
    } else {
        for (uint32_t p = first; p != kNone; p = slot(p).next_of_object)
            if (slot(p).next_of_object == i) {
                slot(p).next_of_object = t.next_of_object;
                break;
            }
    }
    t.next_of_object = kNone;
}

void TweenSystem::end(uint32_t i) {
    Tween& t = slot(i);
    if (t.done) return;
    t.done = true;
    unlink(i);
    --live_;
    ++ended_;
}

void TweenSystem::recycle(uint32_t i) {
    // Let go of the objects, so nothing of a destroyed one is held on to.
    Tween& t = slot(i);
    t.target = {};
    t.on_complete_target = {};
    t.on_complete_params = {};
    args_of(i).clear();
    free_.push_back(i);
}

void TweenSystem::sweep() {
    if (ended_ == 0) return;
    ended_ = 0;
    size_t kept = 0;
    for (uint32_t i : order_)
        if (slot(i).done)
            recycle(i);
        else
            order_[kept++] = i;
    order_.resize(kept);
}

template <class F>
void TweenSystem::for_each_of(const SceneObject& target, F f) const {
    for (uint32_t i = first_of_object_.find(target.id()); i != kNone;) {
        uint32_t next = slot(i).next_of_object;
        // A handle to an object being destroyed still reads; one already gone does not.
        if (slot(i).target.get() == &target) f(i);
        i = next;
    }
}

uint64_t TweenSystem::request(TweenKind kind, SceneObject& target, const TweenArgs& args) {
    uint32_t i = take_slot();
    Tween& t = slot(i);
    static_cast<TweenState&>(t) = TweenState{};
    t.id = ++next_id_;
    t.kind = kind;
    t.target = target;
    t.object_id = target.id();
    args_of(i).keep_lasting_copy_of(args);
    tween_detail::read_request(t);
    order_.push_back(i);
    link(i);
    ++live_;
    if (t.delay_left > 0) return t.id;
    begin(i);
    if (!t.done) return t.id;
    if (!advancing_) {
        order_.pop_back();  // dropped at once; during advance the sweep takes it
        --ended_;
        recycle(i);
    }
    return 0;
}

void TweenSystem::begin(uint32_t i) {
    Tween& t = slot(i);
    t.started = true;
    // At most one tween of each kind runs on an object: this one, once begun.
    for (uint32_t j = first_of_object_.find(t.object_id); j != kNone; j = slot(j).next_of_object) {
        Tween& other = slot(j);
        if (j == i || !other.started || other.kind != t.kind) continue;
        if (other.args.same_as(t.args)) {
            end(i);  // a repeat of the running tween: that one goes on
            return;
        }
        end(j);
        break;
    }

    t.from = current_value(*t.target, t);
    for (int k = 0; k < 3; ++k) {
        if (!t.axis[k]) t.to[k] = t.from[k];
        else if (t.kind == TweenKind::Rotate) t.to[k] = adjust_rotation_target(t.from[k], t.to[k]);
    }
    if (t.use_speed) t.duration = glm::length(t.to - t.from) / t.speed;
}

void TweenSystem::step(uint32_t i, float dt) {
    Tween& t = slot(i);
    SceneObject* o = t.target.get();
    if (!o) return end(i);  // its object is gone
    if (t.paused || !o->active_in_hierarchy()) return;
    if (!t.started) {
        t.delay_left -= dt;
        if (t.delay_left > kTimeEpsilon) return;
        double over = std::max(0.0, -t.delay_left);  // the rest of this frame counts already
        t.delay_left = 0;
        begin(i);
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
        case LoopType::None: end(i); break;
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
    // Copies: the callback may ask for tweens, which can reuse this slot.
    std::string method(t.on_complete);
    ObjectRef receiver = t.on_complete_target;
    MessageArg arg = t.on_complete_params;
    guarded(t.target.get(), ("tween oncomplete " + method).c_str(),
            [&] { send_message(receiver.checked(), method, arg); });
}

void TweenSystem::advance(Scene&, float dt, const Layers* only) {
    // Tweens asked for during this walk are appended past its end: they
    // begin advancing in the next frame. Ended ones go after the walk.
    advancing_ = true;
    for (size_t k = 0, n = order_.size(); k < n; ++k) {
        uint32_t i = order_[k];
        if (slot(i).done) continue;
        if (only) {
            const SceneObject* o = slot(i).target.get();
            if (o && !within(*o, *only)) continue;
        }
        step(i, dt);
    }
    advancing_ = false;
    sweep();
}

void TweenSystem::stop(const SceneObject& target) {
    for_each_of(target, [&](uint32_t i) { end(i); });
}

void TweenSystem::stop(const SceneObject& target, TweenKind kind) {
    for_each_of(target, [&](uint32_t i) {
        if (slot(i).kind == kind) end(i);
    });
}

void TweenSystem::pause(const SceneObject& target) {
    for_each_of(target, [&](uint32_t i) { slot(i).paused = true; });
}

void TweenSystem::resume(const SceneObject& target) {
    for_each_of(target, [&](uint32_t i) { slot(i).paused = false; });
}

bool TweenSystem::is_tweening(const SceneObject& target) const {
    bool any = false;
    for_each_of(target, [&](uint32_t) { any = true; });
    return any;
}

std::vector<const Tween*> TweenSystem::tweens_of(const SceneObject& target) const {
    std::vector<const Tween*> out;
    for_each_of(target, [&](uint32_t i) { out.push_back(&slot(i)); });
    return out;
}

namespace tween {
void move(SceneObject& o, const TweenArgs& args) { o.scene().tweens().request(TweenKind::Move, o, args); }
void scale(SceneObject& o, const TweenArgs& args) { o.scene().tweens().request(TweenKind::Scale, o, args); }
void rotate(SceneObject& o, const TweenArgs& args) { o.scene().tweens().request(TweenKind::Rotate, o, args); }
void stop(SceneObject& o) { o.scene().tweens().stop(o); }
void stop(SceneObject& o, TweenKind kind) { o.scene().tweens().stop(o, kind); }
void pause(SceneObject& o) { o.scene().tweens().pause(o); }
void resume(SceneObject& o) { o.scene().tweens().resume(o); }
bool is_tweening(const SceneObject& o) { return o.scene().tweens().is_tweening(o); }
}  // namespace tween

}  // namespace eng
