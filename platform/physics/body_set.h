#pragma once
// The physics world's books: which library bodies stand for which objects,
// which shapes for which colliders. Objects are held by handle and
// colliders by address and id, checked against the live object before use,
// so nothing here trusts a pointer into the scene from one frame to the next.
// Only platform/physics/*.cpp include this; the library itself stays in
// those files.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_outline.h"

class b2Body;
class b2Fixture;
class b2World;

namespace eng {

class Component;
class SceneObject;

enum class BodyMode {
    Static,     // colliders without a rigid body: they follow their transform
    Kinematic,  // moved by the game, never by contacts
    Held,       // a 3D rigid body with its gravity off: moves only with its own velocity,
                // never by contacts, and falling bodies pass it by
    Dynamic,    // moved by the physics, written back to the object
    Off,        // a 2D body with its simulation switched off
};

struct ColliderHandle {
    ObjectRef object;
    const void* address = nullptr;  // only ever compared, never followed
    uint64_t id = 0;
    Collider* resolve() const;
    bool names(const Component& c) const { return address == static_cast<const void*>(&c) && id == c.id(); }
};

// What a shape's user data points at.
struct FixtureTag {
    uint64_t collider = 0;  // part serial
    uint64_t owner = 0;     // body set serial
    ObjectRef object;       // the collider's own object
};

// The shapes built for one collider.
struct ColliderPart {
    ColliderHandle handle;
    uint64_t serial = 0;
    std::unique_ptr<FixtureTag> tag;
    b2Body* body = nullptr;
    bool trigger = false;
    float bounciness = 0;       // as built
    float friction = 0;         // as built
    std::vector<Vec2> outline;  // in the body's frame, as built
    std::vector<b2Fixture*> fixtures;
};

// The bodies of one owner: an object with a rigid body (together with the
// colliders of its children that have none of their own), or an object
// whose colliders stand where its transform puts them.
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
    Vec2 velocity_written{0, 0};
    float spin_written = 0;     // degrees per second
    std::vector<ColliderPart> parts;
};

// A body set as this frame's sync found it; pointers valid for this step only.
struct ActiveBody {
    BodySet* set = nullptr;
    SceneObject* owner = nullptr;
    Component* rigidbody = nullptr;
    BodyMode mode = BodyMode::Static;
    float angle_before = 0;
};

// A sensor collider and what it touches (both part serials).
using PairKey = std::pair<uint64_t, uint64_t>;

struct ContactHooks;

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();
    std::unique_ptr<b2World> world;
    std::unique_ptr<ContactHooks> hooks;
    std::vector<std::unique_ptr<BodySet>> sets;  // in creation order, for a repeatable world
    std::map<uint64_t, ColliderHandle> colliders;  // by part serial
    std::map<PairKey, int> touching;               // shape contacts per pair
    std::vector<PairKey> entered;                  // pairs that began since the last dispatch
    uint64_t serials = 0;
};

// body_sync.cpp
std::vector<ActiveBody> sync_bodies(PhysicsWorld::Impl& w, Scene& scene);
void apply_forces(std::vector<ActiveBody>& active);
void hold_sensors(std::vector<ActiveBody>& active);
void write_back(std::vector<ActiveBody>& active);
void drop_part(PhysicsWorld::Impl& w, BodySet& s, ColliderPart& p);

}  // namespace eng
