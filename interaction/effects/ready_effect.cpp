/*
 * Blinks the sprite through its alpha, in an endless routine begun at start.
 */
#include "interaction/effects/ready_effect.h"

#include "platform/core/scene_object.h"
#include "platform/render/toolkit_sprite.h"

using namespace eng;

void ReadyEffect::describe(Describer<ReadyEffect>& d) {
    d.field("red", &ReadyEffect::red);
    d.routine("Blink", &ReadyEffect::Blink);
}

void ReadyEffect::start() { start_routine(Blink(), "Blink"); }

Routine ReadyEffect::Blink() {
    for (;;) {
        co_await wait(0.2);
        // The whole colour is written, so a tint set elsewhere is replaced by white.
        object().get<ToolkitSprite>().color = {1, 1, 1, 1};
        co_await wait(0.2);
        object().get<ToolkitSprite>().color = {1, 1, 1, 0};
    }
}
