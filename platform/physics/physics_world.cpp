#include "platform/physics/physics_world.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <optional>

#include "platform/core/scene.h"
#include "platform/physics/colliders.h"
#include "platform/physics/detail/body_set.h"

namespace eng {

namespace {

// A long hitch (a breakpoint, the app coming back from the background) is
// dropped rather than played back as a burst of catch-up steps.
constexpr int kMaxStepsPerFrame = 10;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

const FixtureTag* tag_of(b2Fixture* f) { return reinterpret_cast<const FixtureTag*>(f->GetUserData().pointer); }

bool in_line(const SceneObject* a, const SceneObject* b) {
    for (const SceneObject* p = a; p; p = p->parent())
        if (p == b) return true;
    return false;
}

}  // namespace

// The library reports contacts while it steps; they are only noted here and
// reach the game after the steps, when no body is locked.
struct ContactHooks : b2ContactListener, b2ContactFilter {
    explicit ContactHooks(PhysicsWorld::Impl& w) : w(w) {}
    PhysicsWorld::Impl& w;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // An object's triggers do not meet its own colliders, nor those of
        // its parents or children: a basket's drop zone is not "entered" by
        // the basket.
        const FixtureTag *ta = tag_of(a), *tb = tag_of(b);
        if (!ta || !tb) return b2ContactFilter::ShouldCollide(a, b);
        if (ta->owner == tb->owner) return false;
        if (a->IsSensor() || b->IsSensor()) {
            const SceneObject *oa = ta->object.get(), *ob = tb->object.get();
            if (oa && ob && (in_line(oa, ob) || in_line(ob, oa))) return false;
        }
        return b2ContactFilter::ShouldCollide(a, b);
    }

    void BeginContact(b2Contact* contact) override {
        if (auto k = key(contact))
            if (++w.touching[*k] == 1) w.entered.push_back(*k);
    }

    void EndContact(b2Contact* contact) override {
        auto k = key(contact);
        if (!k) return;
        auto it = w.touching.find(*k);
        if (it != w.touching.end() && --it->second <= 0) w.touching.erase(it);
    }

    // Sensor first; two sensors in a fixed order. A collider made of several
    // shapes counts once per pair.
    static std::optional<PairKey> key(b2Contact* contact) {
        b2Fixture *a = contact->GetFixtureA(), *b = contact->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) return {};
        if (!a->IsSensor()) std::swap(a, b);
        const FixtureTag *ta = tag_of(a), *tb = tag_of(b);
        if (!ta || !tb) return {};
        PairKey k{ta->collider, tb->collider};
        if (b->IsSensor() && k.first > k.second) std::swap(k.first, k.second);
        return k;
    }
};

PhysicsWorld::Impl::Impl() : world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    hooks = std::make_unique<ContactHooks>(*this);
    world->SetContactListener(hooks.get());
    world->SetContactFilter(hooks.get());
    // Bodies that come to rest sleep, so a still scene costs nothing; any
    // change the game makes wakes them all (sync_bodies), so a hanging body
    // whose gravity is switched on falls at once.
    world->SetAllowSleeping(true);
}

PhysicsWorld::Impl::~Impl() {
    // Members have left (or gone with the scene) by now; nothing of theirs is touched.
    world->SetContactListener(nullptr);
    world.reset();
}

namespace {

void deliver(Collider& self, Collider& other, bool enter) {
    if (!self.is_live() || !other.is_live()) return;
    for (Component* c : self.object().components()) {
        if (!c->is_live()) continue;  // an earlier call may have switched it off
        guarded(c, enter ? "trigger enter" : "trigger stay", [&] {
            if (enter)
                c->on_trigger_enter(other);
            else
                c->on_trigger_stay(other);
        });
    }
}

Collider* resolve(PhysicsWorld::Impl& w, uint64_t serial) {
    auto it = w.by_serial.find(serial);
    return it == w.by_serial.end() ? nullptr : it->second;
}

// Both sides hear of the meeting: the trigger's object, and the object that
// came into it (a seed that drops into its hole knows it as well as the hole).
// Handles are resolved again before each side, since game code in between
// may switch colliders off.
void send(PhysicsWorld::Impl& w, PairKey k, bool enter) {
    Collider* a = resolve(w, k.first);
    Collider* b = resolve(w, k.second);
    if (a && b) deliver(*a, *b, enter);
    a = resolve(w, k.first);
    b = resolve(w, k.second);
    if (a && b) deliver(*b, *a, enter);
}

void dispatch_triggers(PhysicsWorld::Impl& w) {
    std::vector<PairKey> entered;
    entered.swap(w.entered);
    for (const PairKey& k : entered) send(w, k, true);
    std::vector<PairKey> staying;
    staying.reserve(w.touching.size());
    for (auto& [k, n] : w.touching) staying.push_back(k);
    for (const PairKey& k : staying)
        if (w.touching.count(k)) send(w, k, false);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(Scene& scene, float dt) {
    Impl& w = *impl_;
    accumulator_ += std::max(dt, 0.0f);
    int steps = 0;
    // The small allowance keeps float round-off from pushing a step that is
    // due into the next frame.
    while (accumulator_ + 1e-6f >= fixed_step_ && steps < kMaxStepsPerFrame) {
        accumulator_ -= fixed_step_;
        ++steps;
    }
    if (accumulator_ >= fixed_step_) accumulator_ = 0;

    bool changed = sync_bodies(w, scene);
    if (gravity_ != gravity_applied_) {
        w.world->SetGravity(b2Vec2(gravity_.x, gravity_.y));
        gravity_applied_ = gravity_;
        changed = true;
    }
    if (continuous_ != continuous_applied_) {
        w.world->SetContinuousPhysics(continuous_);
        continuous_applied_ = continuous_;
    }
    if (changed) wake_bodies(w);
    unstepped_change_ = unstepped_change_ || changed;
    if (steps > 0 && (unstepped_change_ || any_body_awake(w))) {
        for (int i = 0; i < steps; ++i) {
            if (i == 0) apply_forces(w);
            hold_sensors(w);
            w.world->Step(fixed_step_, kVelocityIterations, kPositionIterations);
        }
        unstepped_change_ = false;
        write_back(w);
    }
    dispatch_triggers(w);
}

namespace {
// A member left: the groups name it, so they go until the next step makes
// them again (the bodies keep what they were built from).
void forget_groups(PhysicsWorld::Impl& w, const Component& member) {
    w.regroup = true;
    w.groups.clear();
    w.members.clear();
    w.set_of_group.clear();
    for (auto& s : w.sets)
        if (s->rigidbody == &member) s->rigidbody = nullptr;
}
}  // namespace

void PhysicsWorld::add(Collider& c) {
    if (std::find(impl_->colliders.begin(), impl_->colliders.end(), &c) != impl_->colliders.end()) return;
    impl_->colliders.push_back(&c);
    impl_->regroup = true;
    ++impl_->member_changes;
}

void PhysicsWorld::remove(Collider& c) {
    Impl& w = *impl_;
    if (std::erase(w.colliders, &c) == 0) return;
    w.regroup = true;
    ++w.member_changes;
    // Out at once: its shapes go now, and no trigger call finds it after this.
    for (auto& s : w.sets) {
        auto it = std::find_if(s->parts.begin(), s->parts.end(), [&](ColliderPart& p) { return p.collider == &c; });
        if (it == s->parts.end()) continue;
        drop_part(w, *s, *it);
        s->parts.erase(it);
        break;
    }
    forget_groups(w, c);
    c.body = nullptr;
}

void PhysicsWorld::add(PhysicsBody& b) {
    if (std::find(impl_->bodies.begin(), impl_->bodies.end(), &b) != impl_->bodies.end()) return;
    impl_->bodies.push_back(&b);
    impl_->regroup = true;
}

void PhysicsWorld::clear() {
    // A fresh world: whatever was registered goes with the scene's objects.
    impl_ = std::make_unique<Impl>();
    gravity_applied_ = Vec2(0, -9.81f);  // the new library world's
    continuous_applied_ = true;
    unstepped_change_ = true;
}

void PhysicsWorld::remove(PhysicsBody& b) {
    Impl& w = *impl_;
    if (std::erase(w.bodies, &b) == 0) return;
    forget_groups(w, b);
}

void PhysicsWorld::hand_over(const Scene& mine, PhysicsWorld& next) {
    auto leaving = [&](const Component* c) { return &c->object().scene() != &mine; };
    std::vector<Collider*> colliders;
    std::vector<PhysicsBody*> bodies;
    for (Collider* c : impl_->colliders)
        if (leaving(c)) colliders.push_back(c);
    for (PhysicsBody* b : impl_->bodies)
        if (leaving(b)) bodies.push_back(b);
    for (Collider* c : colliders) {
        remove(*c);
        next.add(*c);
    }
    for (PhysicsBody* b : bodies) {
        remove(*b);
        next.add(*b);
    }
}

const std::vector<Collider*>& PhysicsWorld::live_colliders(Scene& scene) const {
    Impl& w = *impl_;
    if (w.picking_version != scene.live_version() || w.picking_members != w.member_changes) {
        w.picking = in_scene_order(scene, w.colliders);
        w.picking_version = scene.live_version();
        w.picking_members = w.member_changes;
    }
    return w.picking;
}

}  // namespace eng
