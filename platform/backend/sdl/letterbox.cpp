/*
 * Fits the logical screen into a window and maps points both ways, flipping y.
 */
#include "platform/backend/sdl/letterbox.h"

#include <algorithm>

namespace eng {

Letterbox fit_letterbox(float window_w, float window_h, float logical_w, float logical_h) {
    Letterbox b;
    b.logical_w = logical_w;
    b.logical_h = logical_h;
    // A window minimised to nothing still needs a usable mapping.
    window_w = std::max(window_w, 1.0f);
    window_h = std::max(window_h, 1.0f);
    // The tighter side decides: 1280 x 640 gives min(1.33, 1) = 1, so a 960 wide view with 160
    // unit bars left and right.
    float s = std::min(window_w / logical_w, window_h / logical_h);
    b.w = logical_w * s;
    b.h = logical_h * s;
    b.x = (window_w - b.w) * 0.5f;
    b.y = (window_h - b.h) * 0.5f;
    return b;
}

Vec2 Letterbox::to_logical(Vec2 window) const {
    float s = scale();
    return {(window.x - x) / s, logical_h - (window.y - y) / s};
}

Vec2 Letterbox::to_window(Vec2 logical) const {
    float s = scale();
    return {x + logical.x * s, y + (logical_h - logical.y) * s};
}

}  // namespace eng
