/*
 * Turns trigger contacts into the shared rubbing flag.
 */
#include "interaction/effects/finger_detect.h"

#include "platform/core/scene_object.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"

void fingerDetect::on_trigger_stay(eng::Collider& other) {
    const uint64_t frame = eng::Engine::current().frame_count();
    if (other.object().tag == "plate") {
        ColOk = false;
        plate_frame_ = frame;
    } else if (plate_frame_ != frame) {
        // A plate reported earlier this frame blocks this; one reported later overwrites it.
        ColOk = true;
    }
}
