// The scene is the truth: at each physics step every registered collider and
// rigid body is carried into the library, so a field changed at run time
// (gravity switched on, a trigger flag, a bigger box) acts at the next step.
// A group whose fields and transforms are as they were at the last step is
// not looked at again: its bodies already stand where they should.
#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <unordered_map>

#include "platform/core/scene.h"
#include "platform/physics/detail/body_set.h"

namespace eng {

namespace {

constexpr float kSame = 1e-4f;    // poses and outlines closer than this are unchanged
// Box2D turns a mass of zero or less into 1, so apply_mass raises tiny or negative masses to this
// floor first.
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

Rigidbody* as_3d(PhysicsBody* rb) {
    return rb && rb->kind == PhysicsBody::Kind::Body3D ? static_cast<Rigidbody*>(rb) : nullptr;
}
Rigidbody2D* as_2d(PhysicsBody* rb) {
    return rb && rb->kind == PhysicsBody::Kind::Body2D ? static_cast<Rigidbody2D*>(rb) : nullptr;
}

Settings settings_of(PhysicsBody* rb) {
    // A 3D body without gravity hangs where it is until its gravity is
    // switched on: in a flat world with nothing to slow it, a push would
    // send it drifting away for good.
    if (auto* r = as_3d(rb)) {
        BodyMode m = r->is_kinematic ? BodyMode::Kinematic : r->use_gravity ? BodyMode::Dynamic : BodyMode::Held;
        return {m, r->use_gravity ? 1.0f : 0.0f, r->mass};
    }
    if (auto* r = as_2d(rb)) return {r->simulated ? BodyMode::Dynamic : BodyMode::Off, r->gravity_scale, r->mass};
    return {};
}

b2BodyType body_type(BodyMode m) {
    switch (m) {
        case BodyMode::Static: return b2_staticBody;
        case BodyMode::Kinematic:
        case BodyMode::Held: return b2_kinematicBody;
        default: return b2_dynamicBody;
    }
}

// Bodies whose pose the physics writes back: dynamic ones, and held ones,
// which move only with the velocity the game gives them.
bool moving(BodyMode m) { return m == BodyMode::Dynamic || m == BodyMode::Held; }

// Signed difference in radians by the shorter way round: 3.1 and -3.1 differ by 6.2, which wraps
// to about -0.083.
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

// Compares corner by corner in order, so the same shape listed from another starting corner counts
// as changed and is rebuilt.
bool same_outline(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (glm::distance(a[i], b[i]) >= kSame) return false;
    return true;
}

// --- groups

// Where a component sits on its object, for ordering a scene's members.
uint32_t place_on(const Component& c) {
    uint32_t i = 0;
    for (const Component* on : c.object().components()) {
        if (on == &c) break;
        ++i;
    }
    return i;
}

uint64_t order_key(Scene& scene, const SceneObject& o, uint32_t low) {
    return uint64_t(scene.scene_order(o)) << 32 | low;
}

// Live registered components grouped by the object whose body carries them:
// a collider without a rigid body of its own rides on the nearest ancestor
// that has one, as one rigid piece. Groups and their colliders come in scene
// order, so the library's world is built the same way every run. The lists
// are the world's own, kept between regroups, so making them again
// allocates nothing once the scene has been seen.
void make_groups(PhysicsWorld::Impl& w, Scene& scene) {
    auto& k = w.scratch;
    const size_t n = scene.object_count();
    k.body_at.assign(n, nullptr);

    // An object's first live rigid body is its body.
    k.bodies.clear();
    for (PhysicsBody* b : w.bodies)
        if (b->is_live()) k.bodies.push_back({order_key(scene, b->object(), place_on(*b)), b});
    std::sort(k.bodies.begin(), k.bodies.end(), [](auto& a, auto& b) { return a.first < b.first; });
    k.entries.clear();
    for (auto& [key, b] : k.bodies) {
        PhysicsBody*& at = k.body_at[key >> 32];
        if (at) continue;
        at = b;
        k.entries.push_back({key & ~uint64_t(0xffffffff), &b->object(), nullptr});
    }

    k.colliders.clear();
    for (Collider* c : w.colliders)
        if (c->is_live()) k.colliders.push_back({order_key(scene, c->object(), place_on(*c)), c});
    std::sort(k.colliders.begin(), k.colliders.end(), [](auto& a, auto& b) { return a.first < b.first; });
    uint32_t seq = 0;
    for (auto& [key, c] : k.colliders) {
        SceneObject* owner = &c->object();
        for (SceneObject* o = owner; o; o = o->parent())
            if (k.body_at[scene.scene_order(*o)]) {
                owner = o;
                break;
            }
        k.entries.push_back({order_key(scene, *owner, ++seq), owner, c});
    }

    // By owner; within an owner its body first, then its colliders in order.
    std::sort(k.entries.begin(), k.entries.end(), [](auto& a, auto& b) { return a.key < b.key; });
    w.groups.clear();
    w.members.clear();
    for (const auto& e : k.entries) {
        if (w.groups.empty() || w.groups.back().owner != e.owner)
            w.groups.push_back(Group{e.owner, k.body_at[e.key >> 32], uint32_t(w.members.size()), 0});
        if (e.collider) {
            w.members.push_back(e.collider);
            ++w.groups.back().count;
        }
    }
}

bool groups_still_live(const PhysicsWorld::Impl& w) {
    for (const Group& g : w.groups) {
        if (g.rigidbody && !g.rigidbody->is_live()) return false;
        for (const Collider* c : w.colliders_of(g))
            if (!c->is_live()) return false;
    }
    return true;
}

// --- building bodies and shapes

b2Body* make_body(b2World& world, b2BodyType type, FlatPose pose, bool may_sleep) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    def.allowSleep = may_sleep;
    return world.CreateBody(&def);
}

// Removes only the shapes. Handle, serial and tag stay, so the part can be built again under the
// same identity. Box2D recomputes the mass when a fixture goes, hence the dirty mark.
void unbuild(BodySet& s, ColliderPart& p) {
    for (b2Fixture* f : p.fixtures) p.body->DestroyFixture(f);
    if (p.body == s.main && !p.fixtures.empty()) s.mass_dirty = true;
    p.fixtures.clear();
    p.outline.clear();
    p.body = nullptr;
}

void build(BodySet& s, ColliderPart& p, b2Body* body, std::vector<Vec2> outline, const Collider& c, bool held) {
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
    // Start again from the densities, so the result does not depend on a mass applied earlier.
    b.ResetMassData();
    b2MassData md;
    b.GetMassData(&md);
    bool solid = false;
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
        if (f->GetDensity() > 0) solid = true;
    if (solid && md.mass > 0) {
        // Inertia is scaled before md.mass is overwritten, as the ratio needs the old value. A
        // centred 2 by 2 box has mass 4 and inertia 2.67; at mass 10 the inertia becomes 6.67.
        md.I *= mass / md.mass;
        md.mass = mass;
    } else {
        md.mass = mass;
        md.center.SetZero();
        // A unit box has inertia m * (1 + 1) / 12, so mass 3 gives 0.5.
        md.I = mass / 6.0f;
    }
    b.SetMassData(&md);
}

// Shapes go before the body, since DestroyBody would leave the parts holding dead fixture
// pointers. The body is taken by reference so that the set's own pointer is cleared; sync_set then
// rebuilds the parts elsewhere.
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

void sync_velocity(BodySet& s, PhysicsBody* rb, bool was_moving) {
    b2Body& b = *s.main;
    Vec2 v(0, 0);
    float spin = s.spin_written;
    bool spin_set = !was_moving;
    if (auto* r = as_3d(rb)) {
        v = Vec2(r->velocity);
        spin = was_moving ? b.GetAngularVelocity() * kRadToDeg : 0.0f;
    } else if (auto* r2 = as_2d(rb)) {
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

// Whether anything of the group differs from what its bodies were built from.
bool needs_sync(const BodySet& s, const Group& g) {
    if (s.fresh || g.owner->transform_version() != s.owner_transform) return true;
    Settings st = settings_of(g.rigidbody);
    if (!(st == s.settings)) return true;
    if (auto* r = as_3d(g.rigidbody); r && moving(st.mode))
        if (glm::distance(Vec2(r->velocity), s.velocity_written) > kSame) return true;
    if (auto* r2 = as_2d(g.rigidbody)) {
        // Forces wait for the next step; a body outside the simulation drops them.
        if (r2->pending_force != Vec2(0, 0) || r2->angular_velocity_dirty) return true;
        if (st.mode == BodyMode::Dynamic && (glm::distance(r2->velocity, s.velocity_written) > kSame ||
                                             std::fabs(r2->angular_velocity - s.spin_written) > kSame))
            return true;
    }
    for (const ColliderPart& p : s.parts)
        if (!p.seen.same(*p.collider)) return true;
    return false;
}

void sync_set(PhysicsWorld::Impl& w, BodySet& s, const Group& g) {
    b2World& world = *w.world;
    const std::span<Collider* const> colliders = w.colliders_of(g);
    SceneObject& owner = *g.owner;
    Settings st = settings_of(g.rigidbody);
    FlatPose pose = flat_pose(owner);
    bool dynamic = st.mode == BodyMode::Dynamic;
    bool was_moving = !s.fresh && moving(s.mode) && s.main;

    // Colliders that went away (or moved to another owner) leave first.
    std::erase_if(s.parts, [&](ColliderPart& p) {
        bool kept = std::find(colliders.begin(), colliders.end(), p.collider) != colliders.end();
        if (!kept) drop_part(w, s, p);
        return !kept;
    });

    bool any_solid = false, any_trigger = false;
    for (Collider* c : colliders) (c->is_trigger ? any_trigger : any_solid) = true;
    // The library makes no contacts between two bodies it does not move, so
    // triggers of such an owner ride a body of their own that it does move
    // (no gravity, put back in place every step, never asleep): then they
    // meet static and kinematic colliders too.
    bool need_main = g.rigidbody || any_solid;
    bool need_sensors = any_trigger && !dynamic;

    if (s.main && !need_main) retire(world, s, s.main);
    if (s.sensors && !need_sensors) retire(world, s, s.sensors);
    if (need_main && !s.main) {
        s.main = make_body(world, body_type(st.mode), pose, true);
        s.mass_dirty = true;
        was_moving = false;
    }
    if (need_sensors && !s.sensors) {
        s.sensors = make_body(world, b2_dynamicBody, pose, false);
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

    for (Collider* c : colliders) {
        auto it = std::find_if(s.parts.begin(), s.parts.end(), [&](ColliderPart& p) { return p.collider == c; });
        if (it == s.parts.end()) {
            ColliderPart p;
            p.collider = c;
            p.serial = ++w.serials;
            p.tag = std::make_unique<FixtureTag>(FixtureTag{p.serial, s.serial, c->object_ref()});
            w.by_serial[p.serial] = c;
            s.parts.push_back(std::move(p));
            it = s.parts.end() - 1;
        }
        ColliderPart& p = *it;
        b2Body* target = c->is_trigger && !dynamic ? s.sensors : s.main;
        std::vector<Vec2> outline = outline_in_body(*c, pose);
        if (p.body != target || p.trigger != c->is_trigger || p.bounciness != c->bounciness ||
            p.friction != c->friction || !same_outline(outline, p.outline)) {
            if (p.body) unbuild(s, p);
            build(s, p, target, std::move(outline), *c, held && target == s.main);
        }
        c->body = target;
        p.seen.take(*c);
    }

    if (s.main && s.main->GetType() == b2_dynamicBody && (s.mass_dirty || s.mass != st.mass)) {
        apply_mass(*s.main, st.mass);
        s.mass = st.mass;
        s.mass_dirty = false;
    }
    if (moving(st.mode)) sync_velocity(s, g.rigidbody, was_moving);
    if (auto* r2 = as_2d(g.rigidbody); r2 && st.mode == BodyMode::Off) {
        // A body outside the simulation takes no forces; they do not wait for it.
        r2->pending_force = Vec2(0, 0);
        r2->angular_velocity_dirty = false;
    }

    s.fresh = false;
    s.mode = st.mode;
    s.settings = st;
    s.rigidbody = g.rigidbody;
    s.synced = pose;
    s.owner_transform = owner.transform_version();
}

// An untilted object just gets the turn added to its z angle. A tilted one has it multiplied on
// the left, which turns it about the fixed z axis and not its own leaning one.
void turn_about_z(SceneObject& o, float degrees) {
    Vec3 e = o.euler();
    if (e.x == 0 && e.y == 0)
        o.set_euler({0, 0, e.z + degrees});
    else
        o.set_rotation(glm::angleAxis(degrees * kDegToRad, Vec3(0, 0, 1)) * o.rotation());
}

// Whether the group holds other members than its bodies were built from
// (a collider joined, left or came from another owner; another rigid body).
bool members_changed(const PhysicsWorld::Impl& w, const BodySet& s, const Group& g) {
    if (s.fresh || s.rigidbody != g.rigidbody || s.parts.size() != g.count) return true;
    for (const Collider* c : w.colliders_of(g))
        if (std::none_of(s.parts.begin(), s.parts.end(), [&](const ColliderPart& p) { return p.collider == c; }))
            return true;
    return false;
}

// The groups are made again when components joined or left, or objects
// moved in the tree; the sets of owners that are gone go with them. A set
// keeps what its colliders looked like when last carried over, so a group
// that only got new neighbours is not built again.
void regroup(PhysicsWorld::Impl& w, Scene& scene) {
    make_groups(w, scene);
    w.regroup = false;
    w.hierarchy_seen = scene.hierarchy_version();

    auto& k = w.scratch;
    const size_t n = scene.object_count();
    k.wanted_at.assign(n, 0);
    k.set_at.assign(n, nullptr);
    for (const Group& g : w.groups) k.wanted_at[scene.scene_order(*g.owner)] = 1;
    std::erase_if(w.sets, [&](std::unique_ptr<BodySet>& s) {
        SceneObject* o = s->owner.get();
        const uint32_t at = o && &o->scene() == &scene ? scene.scene_order(*o) : 0;
        bool keep = o && &o->scene() == &scene && k.wanted_at[at] && !k.set_at[at];
        if (keep)
            k.set_at[at] = s.get();
        else
            destroy_set(w, *s);
        return !keep;
    });
    w.set_of_group.clear();
    for (const Group& g : w.groups) {
        BodySet*& s = k.set_at[scene.scene_order(*g.owner)];
        if (!s) {
            w.sets.push_back(std::make_unique<BodySet>());
            s = w.sets.back().get();
            s->owner = ObjectRef(g.owner);
            s->serial = ++w.serials;
        }
        w.set_of_group.push_back(s);
    }
}

}  // namespace

bool ColliderSeen::same(const Collider& c) const {
    if (c.object().transform_version() != transform || c.is_trigger != trigger) return false;
    if (c.bounciness != bounciness || c.friction != friction) return false;
    if (c.shape == Collider::Shape::Box) {
        auto& b = static_cast<const BoxCollider&>(c);
        return b.center == center && b.size == size;
    }
    return static_cast<const PolygonCollider2D&>(c).points == points;
}

void ColliderSeen::take(const Collider& c) {
    transform = c.object().transform_version();
    trigger = c.is_trigger;
    bounciness = c.bounciness;
    friction = c.friction;
    if (c.shape == Collider::Shape::Box) {
        auto& b = static_cast<const BoxCollider&>(c);
        center = b.center;
        size = b.size;
    } else {
        points = static_cast<const PolygonCollider2D&>(c).points;
    }
}

void drop_part(PhysicsWorld::Impl& w, BodySet& s, ColliderPart& p) {
    if (p.collider && p.body && p.collider->body == p.body) p.collider->body = nullptr;
    if (p.body) unbuild(s, p);
    w.by_serial.erase(p.serial);
}

bool sync_bodies(PhysicsWorld::Impl& w, Scene& scene) {
    bool changed = false;
    // Whether every member is still live is asked again only after the
    // scene has switched something on or off.
    const bool live_checked = w.live_seen == scene.live_version();
    w.live_seen = scene.live_version();
    if (w.regroup || w.hierarchy_seen != scene.hierarchy_version() || (!live_checked && !groups_still_live(w))) {
        regroup(w, scene);
        changed = true;
    }
    // Right after a regroup a group whose members changed is carried over
    // whole: colliders may have moved from one owner to another.
    const bool regrouped = changed;
    for (size_t i = 0; i < w.groups.size(); ++i) {
        Group& g = w.groups[i];
        BodySet& s = *w.set_of_group[i];
        if ((regrouped && members_changed(w, s, g)) || needs_sync(s, g)) {
            sync_set(w, s, g);
            changed = true;
        }
        if (s.main) s.before_steps = pose_of(*s.main);
    }
    return changed;
}

bool any_body_awake(const PhysicsWorld::Impl& w) {
    for (const auto& s : w.sets)
        if (moving(s->mode) && s->main && s->main->IsAwake()) return true;
    return false;
}

void wake_bodies(PhysicsWorld::Impl& w) {
    for (const auto& s : w.sets)
        if (s->main) s->main->SetAwake(true);  // a static body stays as it is
}

void apply_forces(PhysicsWorld::Impl& w) {
    for (size_t i = 0; i < w.groups.size(); ++i) {
        auto* r2 = as_2d(w.groups[i].rigidbody);
        BodySet& s = *w.set_of_group[i];
        if (!r2 || s.mode != BodyMode::Dynamic || !s.main) continue;
        if (r2->pending_force != Vec2(0, 0))
            s.main->ApplyForceToCenter(b2Vec2(r2->pending_force.x, r2->pending_force.y), true);
        r2->pending_force = Vec2(0, 0);
    }
}

void hold_sensors(PhysicsWorld::Impl& w) {
    for (const auto& s : w.sets)
        if (s->sensors) stop(*s->sensors);
}

void write_back(PhysicsWorld::Impl& w) {
    for (size_t i = 0; i < w.groups.size(); ++i) {
        Group& g = w.groups[i];
        BodySet& s = *w.set_of_group[i];
        if (!moving(s.mode) || !s.main) continue;
        b2Body& b = *s.main;
        SceneObject& o = *g.owner;
        // A body that did not move leaves its object (and its transform) alone.
        FlatPose now = pose_of(b);
        if (now.position != s.before_steps.position || now.angle != s.before_steps.angle) {
            // The physics is flat: z stays where the scene put it.
            Vec3 at = o.position();
            o.set_position({now.position.x, now.position.y, at.z});
            float turn = (now.angle - s.before_steps.angle) * kRadToDeg;
            if (std::fabs(turn) > 1e-6f) turn_about_z(o, turn);
            // Where the object now stands, as the next sync compares it. The
            // turn is the body's own: read back from the object's matrix it
            // is the same to within rounding, for an arc tangent per body.
            s.synced = {Vec2(o.world_matrix()[3]), now.angle};
            s.owner_transform = o.transform_version();
            // Its colliders moved with it, rigidly: their outlines in the
            // body's frame stand, only their transforms are new.
            for (ColliderPart& p : s.parts) p.seen.transform = p.collider->object().transform_version();
        }
        b2Vec2 v = b.GetLinearVelocity();
        float spin = b.GetAngularVelocity() * kRadToDeg;
        if (auto* r = as_3d(g.rigidbody)) r->velocity = Vec3(v.x, v.y, r->velocity.z);
        if (auto* r2 = as_2d(g.rigidbody)) {
            r2->velocity = Vec2(v.x, v.y);
            r2->angular_velocity = spin;
        }
        s.velocity_written = Vec2(v.x, v.y);
        s.spin_written = spin;
    }
}

}  // namespace eng
