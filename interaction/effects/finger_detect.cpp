#include "interaction/effects/finger_detect.h"

#include "platform/core/scene_object.h"
#include "platform/physics/colliders.h"

void fingerDetect::on_trigger_stay(eng::Collider& other) { ColOk = other.object().tag != "plate"; }
