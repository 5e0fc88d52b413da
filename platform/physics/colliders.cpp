/*
 * Ties colliders and rigid bodies to their scene's physics world and lists their fields by name
 * for a Describer. Enabling a component registers it with the world and disabling removes it, so
 * the two must stay paired. The Rigidbody2D setters touch no physics library: they only change the
 * component's own fields.
 */
#include "platform/physics/colliders.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"

namespace eng {

// The world builds bodies at its next step, from whatever the components
// are then.
void Collider::on_enable() { object().scene().physics().add(*this); }
void Collider::on_disable() { object().scene().physics().remove(*this); }
void PhysicsBody::on_enable() { object().scene().physics().add(*this); }
void PhysicsBody::on_disable() { object().scene().physics().remove(*this); }

void BoxCollider::describe(Describer<BoxCollider>& d) {
    d.field("center", &BoxCollider::center);
    d.field("size", &BoxCollider::size);
    // The shared collider fields are listed again in each concrete type, since Collider has no
    // describe of its own; a new shared field must be added to both.
    d.field("trigger", &BoxCollider::is_trigger);
    d.field("bounciness", &BoxCollider::bounciness);
    d.field("friction", &BoxCollider::friction);
}

void PolygonCollider2D::describe(Describer<PolygonCollider2D>& d) {
    d.field("points", &PolygonCollider2D::points);
    d.field("trigger", &PolygonCollider2D::is_trigger);
    d.field("bounciness", &PolygonCollider2D::bounciness);
    d.field("friction", &PolygonCollider2D::friction);
}

void Rigidbody::describe(Describer<Rigidbody>& d) {
    d.field("use_gravity", &Rigidbody::use_gravity);
    d.field("is_kinematic", &Rigidbody::is_kinematic);
    d.field("mass", &Rigidbody::mass);
    d.field("velocity", &Rigidbody::velocity);
}

// pending_force and angular_velocity_dirty are left out, being working state between calls and
// steps.
void Rigidbody2D::describe(Describer<Rigidbody2D>& d) {
    d.field("simulated", &Rigidbody2D::simulated);
    d.field("gravity_scale", &Rigidbody2D::gravity_scale, range::scale);
    d.field("mass", &Rigidbody2D::mass);
    d.field("angular_velocity", &Rigidbody2D::angular_velocity, range::degrees);
    d.field("velocity", &Rigidbody2D::velocity);
}

// Forces add up until the next physics step, which applies them for that one
// step and forgets them.
void Rigidbody2D::add_force(Vec2 force) { pending_force += force; }

void Rigidbody2D::set_angular_velocity(float degrees_per_second) {
    angular_velocity = degrees_per_second;
    // Raised even when the number is unchanged: setting 90 over 90 still marks the spin as set.
    angular_velocity_dirty = true;
}

// Velocity and any pending force stay as they were.
void Rigidbody2D::set_simulated(bool on) { simulated = on; }

}  // namespace eng
