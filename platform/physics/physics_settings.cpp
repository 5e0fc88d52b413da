/*
 * Hands the flag to the scene's physics world, which only stores it and passes it to Box2D in its
 * next step.
 */
#include "platform/physics/physics_settings.h"

#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace eng {

void PhysicsSettings::describe(Describer<PhysicsSettings>& d) { d.field("continuous", &PhysicsSettings::continuous); }

void PhysicsSettings::apply() { object().scene().physics().set_continuous(continuous); }

void PhysicsSettings::on_disable() { object().scene().physics().set_continuous(true); }

}  // namespace eng
