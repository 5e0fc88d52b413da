#pragma once
// What both factory halls run on their walls, written once: the light
// chaser and the spark. Each controller's `Lightening` and `Electri` are
// these routines on its own fields; each run ends by starting its
// controller's routine of the same name again.
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/routine.h"

namespace factory_lights {

// One step of the light along the strip: the bulb lights for `tim` seconds,
// then the light moves one bulb on; after 45 steps it goes back to the
// start at a new pace.
eng::Routine chase(eng::Component& owner, eng::ObjectRef& Bg_Lights, float& tim, int& count);

// A spark ("Electricity"'s first child, with "LightSound") for 2 s, every
// 2 to 4 seconds.
eng::Routine spark(eng::Component& owner);

}  // namespace factory_lights
