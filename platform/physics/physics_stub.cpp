// Placeholder until the physics world lands.
#include "platform/physics/physics_world.h"
#include "platform/physics/colliders.h"
namespace eng {
// This file defines the same functions as physics_world.cpp, raycast.cpp and colliders.cpp, so
// only one of the two sets can be linked. The struct must be complete here because the constructor
// and destructor below create and destroy it.
struct PhysicsWorld::Impl {};
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(Scene&, float) {}
void PhysicsWorld::add(Collider&) {}
void PhysicsWorld::remove(Collider&) {}
// An empty result reads as a miss, so picking code takes its ordinary nothing-hit path.
std::vector<RayHit> raycast_all(Scene&, Vec3, Vec3, float) { return {}; }
std::optional<RayHit> raycast(Scene&, Vec3, Vec3, float) { return {}; }
std::optional<RayHit> raycast_one(const Collider&, Vec3, Vec3, float) { return {}; }
void Collider::on_enable() {}
void Collider::on_disable() {}
void BoxCollider::describe(Describer<BoxCollider>& d) { d.field("center", &BoxCollider::center); d.field("size", &BoxCollider::size); d.field("trigger", &BoxCollider::is_trigger); }
void PolygonCollider2D::describe(Describer<PolygonCollider2D>& d) { d.field("points", &PolygonCollider2D::points); }
void Rigidbody::describe(Describer<Rigidbody>& d) { d.field("use_gravity", &Rigidbody::use_gravity); }
void Rigidbody2D::describe(Describer<Rigidbody2D>& d) { d.field("simulated", &Rigidbody2D::simulated); }
// The force is dropped and pending_force stays zero, so nothing builds up while no step consumes
// it.
void Rigidbody2D::add_force(Vec2) {}
void Rigidbody2D::set_angular_velocity(float) {}
void Rigidbody2D::set_simulated(bool) {}
}
