// Each frame the scene is the truth: every live collider and rigid body is
// found again and its state is carried into the library, so a field changed
// at run time (gravity switched on, a trigger flag, a bigger box) acts at the
// next physics step.
#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/scene.h"
#include "platform/physics/body_set.h"
#include "platform/physics/colliders.h"

namespace eng {

namespace {

constexpr float kSame = 1e-4f;    // poses and outlines closer than this are unchanged
constexpr float kMinMass = 1e-4f;

// Collision categories. A held body's shapes meet only triggers: a pod
// hanging on its branch is never knocked loose by one falling past it.
constexpr uint16 kSolid = 0x0001;
constexpr uint16 kHeld = 0x0002;
constexpr uint16 kSensor = 0x0004;

b2Filter filter_for(bool held, bool trigger) {
    b2Filter f;
    if (trigger) {
        f.categoryBits = kSolid | kSensor;
    } else if (held) {
        f.categoryBits = kHeld;
        f.maskBits = kSensor;
    }
    return f;
}

struct Wanted {
    SceneObject* owner = nullptr;
    Component* rigidbody = nullptr;
    std::vector<Collider*> colliders;
};

struct Settings {
    BodyMode mode = BodyMode::Static;
    float gravity_scale = 0;
    float mass = 1;
};

Component* live_rigidbody(const SceneObject& o) {
    for (Component* c : o.components())
        if ((dynamic_cast<Rigidbody*>(c) || dynamic_cast<Rigidbody2D*>(c)) && c->is_live()) return c;
    return nullptr;
}

Settings settings_of(Component* rb) {
    if (!rb) return {};
    // A 3D body without gravity hangs where it is until its gravity is
    // switched on: in a flat world with nothing to slow it, a push would
    // send it drifting away for good.
    if (auto* r = dynamic_cast<Rigidbody*>(rb)) {
        BodyMode m = r->is_kinematic ? BodyMode::Kinematic : r->use_gravity ? BodyMode::Dynamic : BodyMode::Held;
        return {m, r->use_gravity ? 1.0f : 0.0f, r->mass};
    }
    auto* r = static_cast<Rigidbody2D*>(rb);
    return {r->simulated ? BodyMode::Dynamic : BodyMode::Off, r->gravity_scale, r->mass};
}

b2BodyType body_type(BodyMode m) {
    switch (m) {
        case BodyMode::Static: return b2_staticBody;
        case BodyMode::Kinematic:
        case BodyMode::Held: return b2_kinematicBody;
        default: return b2_dynamicBody;
    }
}

float angle_between(float a, float b) { return std::remainder(a - b, 6.2831853f); }

bool same_pose(FlatPose a, FlatPose b) {
    return glm::distance(a.position, b.position) < kSame && std::fabs(angle_between(a.angle, b.angle)) < kSame;
}

FlatPose pose_of(const b2Body& b) { return {Vec2(b.GetPosition().x, b.GetPosition().y), b.GetAngle()}; }

void place(b2Body& b, FlatPose p) {
    if (!same_pose(pose_of(b), p)) b.SetTransform(b2Vec2(p.position.x, p.position.y), p.angle);
}

void stop(b2Body& b) {
    b.SetLinearVelocity(b2Vec2(0, 0));
    b.SetAngularVelocity(0);
}

bool same_outline(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (glm::distance(a[i], b[i]) >= kSame) return false;
    return true;
}

// Live objects with something physical, grouped by the object whose body
// carries them: a collider without a rigid body of its own rides on the
// nearest ancestor that has one, as one rigid piece.
std::vector<Wanted> gather(Scene& scene) {
    std::vector<Wanted> out;
    std::unordered_map<SceneObject*, size_t> index;
    std::unordered_set<const SceneObject*> with_body;  // depth first: parents are known before children
    for (SceneObject* o : scene.all_objects()) {
        if (o->destroy_pending() || !o->active_in_hierarchy()) continue;
        Component* rb = live_rigidbody(*o);
        if (rb) with_body.insert(o);
        std::vector<Collider*> colliders;
        for (Collider* c : o->components_of<Collider>())
            if (c->is_live()) colliders.push_back(c);
        if (!rb && colliders.empty()) continue;
        SceneObject* owner = o;
        if (!rb)
            for (SceneObject* p = o->parent(); p; p = p->parent())
                if (with_body.count(p)) {
                    owner = p;
                    break;
                }
        auto [it, added] = index.try_emplace(owner, out.size());
        if (added) out.push_back(Wanted{owner, nullptr, {}});
        Wanted& w = out[it->second];
        if (rb) w.rigidbody = rb;
        w.colliders.insert(w.colliders.end(), colliders.begin(), colliders.end());
    }
    return out;
}

// Bodies whose pose the physics writes back: dynamic ones, and held ones,
// which move only with the velocity the game gives them.
bool moving(BodyMode m) { return m == BodyMode::Dynamic || m == BodyMode::Held; }

b2Body* make_body(b2World& world, b2BodyType type, FlatPose pose) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    def.allowSleep = false;
    return world.CreateBody(&def);
}

void unbuild(BodySet& s, ColliderPart& p) {
    for (b2Fixture* f : p.fixtures) p.body->DestroyFixture(f);
    if (p.body == s.main && !p.fixtures.empty()) s.mass_dirty = true;
    p.fixtures.clear();
    p.outline.clear();
    p.body = nullptr;
}

void build(BodySet& s, ColliderPart& p, b2Body* body, std::vector<Vec2> outline, const Collider& c,
           bool held) {
    const bool trigger = c.is_trigger;
    p.body = body;
    p.trigger = trigger;
    p.bounciness = c.bounciness;
    p.friction = c.friction;
    for (const auto& piece : convex_pieces(outline, b2_maxPolygonVertices)) {
        b2Vec2 points[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) points[i].Set(piece[i].x, piece[i].y);
        b2PolygonShape shape;
        shape.Set(points, int(piece.size()));
        b2FixtureDef def;
        def.shape = &shape;
        // Triggers weigh nothing, so a trigger zone does not move a body's centre.
        def.density = trigger ? 0.0f : 1.0f;
        def.friction = c.friction;
        def.restitution = c.bounciness;
        def.isSensor = trigger;
        def.filter = filter_for(held, trigger);
        def.userData.pointer = reinterpret_cast<uintptr_t>(p.tag.get());
        p.fixtures.push_back(body->CreateFixture(&def));
    }
    if (body == s.main && !p.fixtures.empty()) s.mass_dirty = true;
    p.outline = std::move(outline);
}

// The rigid body's mass, spread as the solid shapes spread it; a body with
// no solid shape turns like a unit box.
void apply_mass(b2Body& b, float mass) {
    mass = std::max(mass, kMinMass);
    b.ResetMassData();
    b2MassData md;
    b.GetMassData(&md);
    bool solid = false;
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
        if (f->GetDensity() > 0) solid = true;
    if (solid && md.mass > 0) {
        md.I *= mass / md.mass;
        md.mass = mass;
    } else {
        md.mass = mass;
        md.center.SetZero();
        md.I = mass / 6.0f;
    }
    b.SetMassData(&md);
}

void retire(b2World& world, BodySet& s, b2Body*& body) {
    for (auto& p : s.parts)
        if (p.body == body) unbuild(s, p);
    world.DestroyBody(body);
    body = nullptr;
}

void destroy_set(PhysicsWorld::Impl& w, BodySet& s) {
    for (auto& p : s.parts) drop_part(w, s, p);
    s.parts.clear();
    if (s.main) w.world->DestroyBody(s.main);
    if (s.sensors) w.world->DestroyBody(s.sensors);
    s.main = s.sensors = nullptr;
}

void sync_velocity(BodySet& s, Component* rb, bool was_moving) {
    b2Body& b = *s.main;
    Vec2 v(0, 0);
    float spin = s.spin_written;
    bool spin_set = !was_moving;
    if (auto* r = dynamic_cast<Rigidbody*>(rb)) {
        v = Vec2(r->velocity);
        spin = was_moving ? b.GetAngularVelocity() * kRadToDeg : 0.0f;
    } else if (auto* r2 = dynamic_cast<Rigidbody2D*>(rb)) {
        v = r2->velocity;
        spin = r2->angular_velocity;
        spin_set = spin_set || r2->angular_velocity_dirty || std::fabs(spin - s.spin_written) > kSame;
        r2->angular_velocity_dirty = false;
    }
    if (!was_moving || glm::distance(v, s.velocity_written) > kSame) b.SetLinearVelocity(b2Vec2(v.x, v.y));
    if (spin_set) b.SetAngularVelocity(spin * kDegToRad);
    s.velocity_written = v;
    s.spin_written = spin;
}

ActiveBody sync_set(PhysicsWorld::Impl& w, BodySet& s, const Wanted& want) {
    b2World& world = *w.world;
    SceneObject& owner = *want.owner;
    Settings st = settings_of(want.rigidbody);
    FlatPose pose = flat_pose(owner);
    bool dynamic = st.mode == BodyMode::Dynamic;
    bool was_moving = !s.fresh && moving(s.mode) && s.main;

    // Colliders that went away (or moved to another owner) leave first.
    std::erase_if(s.parts, [&](ColliderPart& p) {
        bool kept = std::any_of(want.colliders.begin(), want.colliders.end(),
                                [&](Collider* c) { return p.handle.names(*c); });
        if (!kept) drop_part(w, s, p);
        return !kept;
    });

    bool any_solid = false, any_trigger = false;
    for (Collider* c : want.colliders) (c->is_trigger ? any_trigger : any_solid) = true;
    // The library makes no contacts between two bodies it does not move, so
    // triggers of such an owner ride a body of their own that it does move
    // (no gravity, put back in place every step): then they meet static and
    // kinematic colliders too.
    bool need_main = want.rigidbody || any_solid;
    bool need_sensors = any_trigger && !dynamic;

    if (s.main && !need_main) retire(world, s, s.main);
    if (s.sensors && !need_sensors) retire(world, s, s.sensors);
    if (need_main && !s.main) {
        s.main = make_body(world, body_type(st.mode), pose);
        s.mass_dirty = true;
        was_moving = false;
    }
    if (need_sensors && !s.sensors) {
        s.sensors = make_body(world, b2_dynamicBody, pose);
        s.sensors->SetGravityScale(0);
    }

    bool held = st.mode == BodyMode::Held;
    if (s.main) {
        b2Body& b = *s.main;
        if (b.GetType() != body_type(st.mode)) {
            b.SetType(body_type(st.mode));
            s.mass_dirty = true;
        }
        if (!s.fresh && held != (s.mode == BodyMode::Held))
            for (auto& p : s.parts)
                if (p.body == s.main)
                    for (b2Fixture* f : p.fixtures) f->SetFilterData(filter_for(held, p.trigger));
        b.SetEnabled(st.mode != BodyMode::Off);
        b.SetGravityScale(dynamic ? st.gravity_scale : 0.0f);
        if (!moving(st.mode)) {
            place(b, pose);
            stop(b);
        } else if (!was_moving || !same_pose(pose, s.synced)) {
            // Just switched on, or the game moved the object itself.
            b.SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
        }
    }
    if (s.sensors) {
        s.sensors->SetEnabled(st.mode != BodyMode::Off);
        place(*s.sensors, pose);
        stop(*s.sensors);
    }

    for (Collider* c : want.colliders) {
        auto it = std::find_if(s.parts.begin(), s.parts.end(), [&](ColliderPart& p) { return p.handle.names(*c); });
        if (it == s.parts.end()) {
            ColliderPart p;
            p.handle = ColliderHandle{c->object_ref(), static_cast<const void*>(static_cast<Component*>(c)), c->id()};
            p.serial = ++w.serials;
            p.tag = std::make_unique<FixtureTag>(FixtureTag{p.serial, s.serial, c->object_ref()});
            w.colliders[p.serial] = p.handle;
            s.parts.push_back(std::move(p));
            it = s.parts.end() - 1;
        }
        ColliderPart& p = *it;
        b2Body* target = c->is_trigger && !dynamic ? s.sensors : s.main;
        std::vector<Vec2> outline = outline_in_body(*c, pose);
        if (p.body != target || p.trigger != c->is_trigger || p.bounciness != c->bounciness || p.friction != c->friction ||
            !same_outline(outline, p.outline)) {
            if (p.body) unbuild(s, p);
            build(s, p, target, std::move(outline), *c, held && target == s.main);
        }
        c->body = target;
    }

    if (s.main && s.main->GetType() == b2_dynamicBody && (s.mass_dirty || s.mass != st.mass)) {
        apply_mass(*s.main, st.mass);
        s.mass = st.mass;
        s.mass_dirty = false;
    }
    if (moving(st.mode)) sync_velocity(s, want.rigidbody, was_moving);
    if (auto* r2 = dynamic_cast<Rigidbody2D*>(want.rigidbody); r2 && st.mode == BodyMode::Off) {
        // A body outside the simulation takes no forces; they do not wait for it.
        r2->pending_force = Vec2(0, 0);
        r2->angular_velocity_dirty = false;
    }

    s.fresh = false;
    s.mode = st.mode;
    s.synced = pose;
    return ActiveBody{&s, &owner, want.rigidbody, st.mode, s.main ? s.main->GetAngle() : 0.0f};
}

void turn_about_z(SceneObject& o, float degrees) {
    Vec3 e = o.euler();
    if (e.x == 0 && e.y == 0)
        o.set_euler({0, 0, e.z + degrees});
    else
        o.set_rotation(glm::angleAxis(degrees * kDegToRad, Vec3(0, 0, 1)) * o.rotation());
}

}  // namespace

Collider* ColliderHandle::resolve() const {
    SceneObject* o = object.get();
    if (!o) return nullptr;
    for (Component* c : o->components())
        if (names(*c)) return dynamic_cast<Collider*>(c);
    return nullptr;
}

void drop_part(PhysicsWorld::Impl& w, BodySet& s, ColliderPart& p) {
    if (Collider* c = p.handle.resolve(); c && p.body && c->body == p.body) c->body = nullptr;
    if (p.body) unbuild(s, p);
    w.colliders.erase(p.serial);
}

std::vector<ActiveBody> sync_bodies(PhysicsWorld::Impl& w, Scene& scene) {
    std::vector<Wanted> wanted = gather(scene);
    std::unordered_map<SceneObject*, const Wanted*> wanted_by_owner;
    for (const Wanted& x : wanted) wanted_by_owner[x.owner] = &x;

    // Owners that are gone, switched off or left with nothing physical.
    std::unordered_map<SceneObject*, BodySet*> sets_by_owner;
    std::erase_if(w.sets, [&](std::unique_ptr<BodySet>& s) {
        SceneObject* o = s->owner.get();
        bool keep = o && wanted_by_owner.count(o) && !sets_by_owner.count(o);
        if (keep)
            sets_by_owner[o] = s.get();
        else
            destroy_set(w, *s);
        return !keep;
    });

    std::vector<ActiveBody> active;
    active.reserve(wanted.size());
    for (const Wanted& x : wanted) {
        BodySet*& s = sets_by_owner[x.owner];
        if (!s) {
            w.sets.push_back(std::make_unique<BodySet>());
            s = w.sets.back().get();
            s->owner = ObjectRef(x.owner);
            s->serial = ++w.serials;
        }
        active.push_back(sync_set(w, *s, x));
    }
    return active;
}

void apply_forces(std::vector<ActiveBody>& active) {
    for (ActiveBody& a : active) {
        auto* r2 = dynamic_cast<Rigidbody2D*>(a.rigidbody);
        if (!r2 || a.mode != BodyMode::Dynamic || !a.set->main) continue;
        if (r2->pending_force != Vec2(0, 0))
            a.set->main->ApplyForceToCenter(b2Vec2(r2->pending_force.x, r2->pending_force.y), true);
        r2->pending_force = Vec2(0, 0);
    }
}

void hold_sensors(std::vector<ActiveBody>& active) {
    for (ActiveBody& a : active)
        if (a.set->sensors) stop(*a.set->sensors);
}

void write_back(std::vector<ActiveBody>& active) {
    for (ActiveBody& a : active) {
        if (!moving(a.mode) || !a.set->main) continue;
        b2Body& b = *a.set->main;
        SceneObject& o = *a.owner;
        // The physics is flat: z stays where the scene put it.
        Vec3 now = o.position();
        o.set_position({b.GetPosition().x, b.GetPosition().y, now.z});
        float turn = (b.GetAngle() - a.angle_before) * kRadToDeg;
        if (std::fabs(turn) > 1e-6f) turn_about_z(o, turn);

        b2Vec2 v = b.GetLinearVelocity();
        float spin = b.GetAngularVelocity() * kRadToDeg;
        if (auto* r = dynamic_cast<Rigidbody*>(a.rigidbody)) r->velocity = Vec3(v.x, v.y, r->velocity.z);
        if (auto* r2 = dynamic_cast<Rigidbody2D*>(a.rigidbody)) {
            r2->velocity = Vec2(v.x, v.y);
            r2->angular_velocity = spin;
        }
        a.set->velocity_written = Vec2(v.x, v.y);
        a.set->spin_written = spin;
        a.set->synced = flat_pose(o);
    }
}

}  // namespace eng
