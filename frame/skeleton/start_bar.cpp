/*
 * Shows the overlay, widens the bar frame by frame and hides the overlay again, with the caller's
 * isOk as the only state besides the sprite's width.
 */
#include "frame/skeleton/start_bar.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"

void StartBar::begin(const eng::ObjectRef& Obj, bool& isOk) {
    Obj->set_active(true);
    isOk = true;
}

bool StartBar::grow(const eng::ObjectRef& bar) {
    auto& sprite = bar->get<eng::SpriteRenderer>();
    float width = sprite.size().x;
    // Growth depends on frame time: from width 0.8 the bar needs about (1.8 - 0.8) / 0.5 = 2
    // seconds.
    if (width <= 1.8f) {
        sprite.set_size({width + 0.5f * eng::time::delta(), 0.28f});
        return false;
    }
    eng::log::info("in else");
    return true;
}

void StartBar::finish(const eng::ObjectRef& Obj, bool& isOk) {
    Obj->set_active(false);
    isOk = false;
}
