#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace eng {

// Base of everything that picking and triggers can hit. The shape tells the
// kinds apart, so the physics never needs a cast to find out.
/// What picking and triggers can hit: a box or a polygon, solid or a trigger.
class Collider : public Component {
public:
    enum class Shape : uint8_t { Box, Polygon };
    const Shape shape;
    bool is_trigger = false;
    // How much of its speed a body keeps when it hits this collider (0: none,
    // 1: all); two colliders that meet bounce by the livelier of the two.
    float bounciness = 0;
    // How much it grips what slides on it (0: ice); two colliders that meet
    // grip by the square root of the product of theirs.
    float friction = 0.4f;
    // Switched on, the collider joins its scene's physics world; switched
    // off (or destroyed, or its object deactivated) it leaves it at once, so
    // no trigger call reaches it after that point.
    void on_enable() override;
    void on_disable() override;
    // Body bookkeeping of the physics world.
    void* body = nullptr;

protected:
    explicit Collider(Shape s) : shape(s) {}
};

/// A box in the object's own frame: centre and size in x, y, z.
class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 0.2f};
    static void describe(Describer<BoxCollider>& d);
};

/// A polygon in the x-y plane of the object (2D physics).
class PolygonCollider2D final : public Collider {
public:
    PolygonCollider2D() : Collider(Shape::Polygon) {}
    std::vector<Vec2> points;  // empty: a unit box
    static void describe(Describer<PolygonCollider2D>& d);
};

/// Base of the two rigid bodies; joins and leaves the physics world like a collider.
class PhysicsBody : public Component {
public:
    enum class Kind : uint8_t { Body3D, Body2D };
    const Kind kind;
    void on_enable() override;
    void on_disable() override;

protected:
    explicit PhysicsBody(Kind k) : kind(k) {}
};

/// A 3D rigid body seen flat: it falls with gravity when use_gravity is on.
class Rigidbody final : public PhysicsBody {
public:
    Rigidbody() : PhysicsBody(Kind::Body3D) {}
    bool use_gravity = true;
    bool is_kinematic = false;
    float mass = 1;
    Vec3 velocity{0, 0, 0};
    static void describe(Describer<Rigidbody>& d);
};

/// A 2D rigid body: forces, angular velocity, simulation switch.
class Rigidbody2D final : public PhysicsBody {
public:
    Rigidbody2D() : PhysicsBody(Kind::Body2D) {}
    bool simulated = true;
    float gravity_scale = 1;
    float mass = 1;
    float angular_velocity = 0;  // degrees per second
    Vec2 velocity{0, 0};
    /// Pushes the body in the next physics step.
    void add_force(Vec2 force);
    /// Sets its spin at once.
    void set_angular_velocity(float degrees_per_second);
    /// Takes it out of the simulation (it stays where it is) or puts it back.
    void set_simulated(bool on);
    Vec2 pending_force{0, 0};
    bool angular_velocity_dirty = false;
    static void describe(Describer<Rigidbody2D>& d);
};

}  // namespace eng
