#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/message/registry.h"

namespace eng {

// Base of everything that picking and triggers can hit.
class Collider : public Component {
public:
    bool is_trigger = false;
    // How much of its speed a body keeps when it hits this collider (0: none,
    // 1: all); two colliders that meet bounce by the livelier of the two.
    float bounciness = 0;
    // How much it grips what slides on it (0: ice); two colliders that meet
    // grip by the square root of the product of theirs.
    float friction = 0.4f;
    void on_enable() override;
    void on_disable() override;
    // Body bookkeeping of the physics world.
    void* body = nullptr;
};

// A box in the object's own frame: centre and size in x, y, z.
class BoxCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 0.2f};
    static void describe(Describer<BoxCollider>& d);
};

// A polygon in the x-y plane of the object (2D physics).
class PolygonCollider2D : public Collider {
public:
    std::vector<Vec2> points;  // empty: a unit box
    static void describe(Describer<PolygonCollider2D>& d);
};

// A 3D rigid body seen flat: it falls with gravity when use_gravity is on.
class Rigidbody : public Component {
public:
    bool use_gravity = true;
    bool is_kinematic = false;
    float mass = 1;
    Vec3 velocity{0, 0, 0};
    static void describe(Describer<Rigidbody>& d);
};

// A 2D rigid body: forces, angular velocity, simulation switch.
class Rigidbody2D : public Component {
public:
    bool simulated = true;
    float gravity_scale = 1;
    float mass = 1;
    float angular_velocity = 0;  // degrees per second
    Vec2 velocity{0, 0};
    void add_force(Vec2 force);
    void set_angular_velocity(float degrees_per_second);
    void set_simulated(bool on);
    Vec2 pending_force{0, 0};
    bool angular_velocity_dirty = false;
    static void describe(Describer<Rigidbody2D>& d);
};

}  // namespace eng
