#pragma once
// The physics world's books: which components take part, which library
// bodies stand for which objects, which shapes for which colliders, and what
// each of them looked like when last carried into the library, so a frame in
// which nothing changed costs next to nothing. Components are held by
// pointer only while they are registered (between their on_enable and
// on_disable); objects are held by handle. Only platform/physics/*.cpp
// include this; the library itself stays in those files.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/scene.h"
#include "platform/physics/colliders.h"
#include "platform/physics/detail/shape_outline.h"
#include "platform/physics/physics_world.h"

class b2Body;
class b2Fixture;
class b2World;

namespace eng {

class SceneObject;

enum class BodyMode {
    Static,     // colliders without a rigid body: they follow their transform
    Kinematic,  // moved by the game, never by contacts
    Held,       // a 3D rigid body with its gravity off: moves only with its own velocity,
                // never by contacts, and falling bodies pass it by
    Dynamic,    // moved by the physics, written back to the object
    Off,        // a 2D body with its simulation switched off
};

// A rigid body's switches as the library sees them.
struct Settings {
    BodyMode mode = BodyMode::Static;
    float gravity_scale = 0;
    float mass = 1;
    bool operator==(const Settings&) const = default;
};

// What a shape's user data points at.
struct FixtureTag {
    uint64_t collider = 0;  // part serial
    uint64_t owner = 0;     // body set serial
    ObjectRef object;       // the collider's own object
};

// A collider's fields and its object's transform as last carried over.
struct ColliderSeen {
    uint64_t transform = 0;  // the object's transform version
    bool trigger = false;
    float bounciness = 0, friction = 0;
    Vec3 center{0}, size{0};
    std::vector<Vec2> points;
    bool same(const Collider& c) const;
    void take(const Collider& c);
};

// The shapes built for one collider.
struct ColliderPart {
    Collider* collider = nullptr;
    uint64_t serial = 0;
    std::unique_ptr<FixtureTag> tag;
    b2Body* body = nullptr;
    bool trigger = false;
    float bounciness = 0;       // as built
    float friction = 0;         // as built
    std::vector<Vec2> outline;  // in the body's frame, as built
    std::vector<b2Fixture*> fixtures;
    ColliderSeen seen;          // the collider when last carried over
};

// The colliders and rigid body that move as one: an object with a rigid
// body (together with the colliders of its children that have none of their
// own), or an object whose colliders stand where its transform puts them.
// Its colliders are `count` entries of the world's `members` from `first`.
struct Group {
    SceneObject* owner = nullptr;
    PhysicsBody* rigidbody = nullptr;
    uint32_t first = 0, count = 0;
};

// The library bodies of one group.
struct BodySet {
    ObjectRef owner;
    uint64_t serial = 0;
    b2Body* main = nullptr;     // the rigid body and the solid colliders
    b2Body* sensors = nullptr;  // triggers of an owner the physics does not move
    BodyMode mode = BodyMode::Static;
    bool fresh = true;
    bool mass_dirty = true;
    float mass = 0;             // as last applied
    FlatPose synced;            // the owner's pose after the last sync
    uint64_t owner_transform = 0;  // the owner's transform version then
    Settings settings;          // as last applied
    const PhysicsBody* rigidbody = nullptr;  // the group's rigid body then (only compared)
    Vec2 velocity_written{0, 0};
    float spin_written = 0;     // degrees per second
    FlatPose before_steps;      // the main body's pose before this frame's steps
    std::vector<ColliderPart> parts;
};

// A sensor collider and what it touches (both part serials).
using PairKey = std::pair<uint64_t, uint64_t>;

struct ContactHooks;

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();
    std::unique_ptr<b2World> world;
    std::unique_ptr<ContactHooks> hooks;

    // Registered components, in the order they joined.
    std::vector<Collider*> colliders;
    std::vector<PhysicsBody*> bodies;
    bool regroup = true;               // registrations changed since the groups were made
    uint64_t hierarchy_seen = 0;       // the scene's hierarchy version then
    uint64_t live_seen = ~uint64_t(0);  // the scene's live version at the last step
    uint64_t member_changes = 0;        // colliders that joined or left, counted
    std::vector<Collider*> picking;     // live colliders in scene order, for picking
    uint64_t picking_version = ~uint64_t(0), picking_members = 0;  // what it was made at

    std::vector<Group> groups;                   // in scene order of their owners
    std::vector<Collider*> members;              // the groups' colliders, group by group
    std::vector<BodySet*> set_of_group;          // parallel to groups
    std::span<Collider* const> colliders_of(const Group& g) const { return {members.data() + g.first, g.count}; }
    // What making the groups works with, kept for the next time.
    struct Scratch {
        struct Entry {
            uint64_t key;  // the owner's scene order, then 0 for its body or the collider's rank
            SceneObject* owner;
            Collider* collider;  // none for the owner's body
        };
        std::vector<std::pair<uint64_t, PhysicsBody*>> bodies;
        std::vector<std::pair<uint64_t, Collider*>> colliders;
        std::vector<Entry> entries;
        std::vector<PhysicsBody*> body_at;  // by scene order: the object's body
        std::vector<BodySet*> set_at;       // by scene order: the owner's set
        std::vector<char> wanted_at;        // by scene order: the object leads a group
    } scratch;
    std::vector<std::unique_ptr<BodySet>> sets;  // in creation order, for a repeatable world
    std::map<uint64_t, Collider*> by_serial;     // part serial -> collider
    std::map<PairKey, int> touching;             // shape contacts per pair
    std::vector<PairKey> entered;                // pairs that began since the last dispatch
    uint64_t serials = 0;
};

// The live ones of these components, in scene order (object, then place on it).
template <class T>
std::vector<T*> in_scene_order(Scene& scene, const std::vector<T*>& members) {
    std::vector<std::pair<std::pair<uint32_t, size_t>, T*>> placed;
    for (T* c : members) {
        if (!c->is_live()) continue;
        size_t index = 0;
        for (Component* on : c->object().components()) {
            if (on == c) break;
            ++index;
        }
        placed.push_back({{scene.scene_order(c->object()), index}, c});
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> out;
    out.reserve(placed.size());
    for (auto& p : placed) out.push_back(p.second);
    return out;
}

// body_sync.cpp
// Carries the scene's state into the library; true when anything changed
// there (so the world must step even if every body sleeps).
bool sync_bodies(PhysicsWorld::Impl& w, Scene& scene);
// Whether a body the physics moves is awake.
bool any_body_awake(const PhysicsWorld::Impl& w);
void wake_bodies(PhysicsWorld::Impl& w);
void apply_forces(PhysicsWorld::Impl& w);
void hold_sensors(PhysicsWorld::Impl& w);
void write_back(PhysicsWorld::Impl& w);
void drop_part(PhysicsWorld::Impl& w, BodySet& s, ColliderPart& p);

}  // namespace eng
