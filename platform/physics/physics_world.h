#pragma once
// One Box2D world per scene. The game is flat: 3D box colliders are boxes in
// the x-y plane (their z size only matters for picking), triggers are Box2D
// sensors, and both 3D and 2D rigid bodies are Box2D bodies.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace eng {

class Scene;
class Collider;
class PhysicsBody;

/// A collider a ray met, and where.
struct RayHit {
    Collider* collider = nullptr;
    float distance = 0;  // along the ray from its origin
    Vec3 point{0};
};

/// One scene's Box2D world: its colliders, bodies and triggers.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Phase 4: fixed steps (1/50 s) through an accumulator, then trigger
    // enter and stay calls. While every body sleeps and nothing changed the
    // library is not stepped at all; the pairs it last found touching go on
    // hearing stay, as they would from a step.
    /// Runs the fixed steps due in dt, then the trigger calls.
    void step(Scene& scene, float dt);

    /// Gravity in world units per second squared.
    Vec2 gravity() const { return gravity_; }
    void set_gravity(Vec2 g) { gravity_ = g; }
    // On unless the scene's PhysicsSettings say otherwise.
    /// Continuous collision of moving bodies against still ones.
    bool continuous() const { return continuous_; }
    void set_continuous(bool on) { continuous_ = on; }
    /// Seconds of one physics step.
    float fixed_step() const { return fixed_step_; }

    // Used by the collider and body components as they are switched on
    // and off: the world knows its members without searching the scene.
    /// A collider joins the world.
    void add(Collider& c);
    /// It leaves the world.
    void remove(Collider& c);
    /// A body joins the world.
    void add(PhysicsBody& b);
    /// It leaves the world.
    void remove(PhysicsBody& b);
    /// Forgets every member and body (the scene's objects are all going).
    void clear();
    // Members whose objects have moved on from `mine` to the next scene join
    // that scene's world.
    /// Moves the members of kept objects to the next scene's world.
    void hand_over(const Scene& mine, PhysicsWorld& next);
    // The list is kept until the scene's live version moves or a member
    // joins or leaves; read it before changing anything.
    /// Registered colliders that are live, in scene order (for picking).
    const std::vector<Collider*>& live_colliders(Scene& scene) const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    Vec2 gravity_{0, -9.81f};
    Vec2 gravity_applied_{0, -9.81f};
    bool continuous_ = true;
    bool continuous_applied_ = true;
    float fixed_step_ = 1.0f / 50.0f;
    float accumulator_ = 0;
    // Something changed in the library since its last step: the next due
    // step runs even if every body sleeps.
    bool unstepped_change_ = true;
};

// Every live box collider hit by the ray, nearest first. Colliders are boxes
// in their object's world frame (centre, size in x y z).
/// Every live box collider the ray hits, nearest first.
std::vector<RayHit> raycast_all(Scene& scene, Vec3 origin, Vec3 direction, float max_distance = 1e8f);
/// The nearest one.
std::optional<RayHit> raycast(Scene& scene, Vec3 origin, Vec3 direction, float max_distance = 1e8f);
/// The ray against one collider only.
std::optional<RayHit> raycast_one(const Collider& c, Vec3 origin, Vec3 direction, float max_distance = 1e8f);

}  // namespace eng
