/*
 * Widens a bar sprite frame by frame between begin and finish; isOk gates it, so grow returns
 * false outside that span.
 */
#include "frame/skeleton/start_bar.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"

void StartBar::begin() {
    Obj->set_active(true);
    isOk = true;
}

bool StartBar::grow(const char* progress_line) {
    if (!isOk) return false;
    if (progress_line) eng::log::info(progress_line);
    auto& sprite = bar->get<eng::SpriteRenderer>();
    float width = sprite.size().x;
    // From 1.79, a 0.1 s frame sets 1.84 and still returns false; the next call returns true.
    if (width <= 1.8f) {
        sprite.set_size({width + 0.5f * eng::time::delta(), 0.28f});
        return false;
    }
    eng::log::info("in else");
    return true;
}

void StartBar::finish() {
    Obj->set_active(false);
    isOk = false;
}
