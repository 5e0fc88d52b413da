#include "levels/heating/heating_seeds/h_blade_rotate.h"

#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite_renderer.h"

using namespace eng;

void H_bladeRotate::describe(Describer<H_bladeRotate>&) {}

void H_bladeRotate::update() {
    // 250 degrees a second, clockwise.
    object().rotate({0, 0, time::delta() * -25 * 10});
    // 0.002 a step, height held at 0.16, up to a width of 1.98 (about 16.5 s
    // at 60 Hz; sixty_hertz.h says what a step is).
    SpriteRenderer& bar = find("H_fill").get<SpriteRenderer>();
    for (int n = bar_steps_.steps(time::delta()); n > 0; --n) {
        float width = bar.size().x;
        if (width >= 1.98f) break;
        bar.set_size({width + 0.002f, 0.16f});
    }
}
