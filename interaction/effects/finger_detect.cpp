/*
 * Each stay call overwrites the shared flag, so the last collider reported decides it.
 */
#include "interaction/effects/finger_detect.h"

#include "levels/factory/chocolate/alpha_freeze.h"
#include "platform/core/scene_object.h"
#include "platform/physics/colliders.h"

void fingerDetect::on_trigger_stay(eng::Collider& other) { Alpha_Freeze::ColOk = other.object().tag != "plate"; }
