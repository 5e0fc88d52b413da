#include "levels/heating/heating_seeds/heating_steps.h"

#include "interaction/steps/routine_steps.h"
#include "platform/engine/engine.h"

using namespace eng;

void pan_camera(float x, float speed, float delay) { move_local_x(find("Camera"), x, speed, {.delay = delay}); }

SceneObject& hint(size_t i) { return find("H_indicators").child(i); }

void stove_is_due() {
    hint(0).set_active(true);
    arm_tap(find("H_StoveBtn"));
}

void stove_pressed() {
    hint(0).set_active(false);
    SceneObject& button = find("H_StoveBtn");
    disarm_tap(button);
    // Back from wherever the pulse left it, so the next pulse starts there.
    scale_xy(button, 1, 0.6f);
}
