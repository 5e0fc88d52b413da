/*
 * Two wall effects, each a routine that plays one round and then has its owner start the next by
 * name, so the owner needs routines called Lightening and Electri.
 */
#include "levels/factory/factory_lights.h"

#include "frame/skeleton/celebration.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine.h"

using namespace eng;

namespace factory_lights {

Routine chase(Component& owner, ObjectRef& Bg_Lights, float& tim, int& count) {
    count = count + 1;
    // After a reset, run 1 lights at x 0 and run 45 at 44 × 1.0655 = 46.88; the next run wraps.
    if (count > 45) {
        Bg_Lights->set_local_position({0, 0, 0});
        count = 1;
        tim = random::range(0.1f, 0.5f);
    }
    Bg_Lights->set_active(true);
    co_await wait(double(tim));

    Bg_Lights->set_active(false);
    Bg_Lights->set_local_position({Bg_Lights->local_position().x + 1.0655f, 0, 0});
    owner.start_routine("Lightening");
}

Routine spark(Component& owner) {
    co_await wait(double(random::range(2.0f, 4.0f)));

    find("Electricity").child(0).set_active(true);
    play_sound("LightSound");
    co_await wait(2.0);

    find("Electricity").child(0).set_active(false);
    owner.start_routine("Electri");
}

}  // namespace factory_lights
