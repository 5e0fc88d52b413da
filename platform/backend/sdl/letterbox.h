#pragma once
// Where the game's fixed logical screen (960 x 640, origin bottom-left, y up)
// sits inside a window of any shape: scaled to fit, centred, with bars on the
// two sides that do not fit. Kept free of SDL so it can be checked anywhere.
#include "platform/core/math.h"

namespace eng {

/// The game's view inside a window, and the conversions between the two.
struct Letterbox {
    // The view inside the window, in window units (origin top-left, y down).
    float x = 0, y = 0, w = 960, h = 640;
    float logical_w = 960, logical_h = 640;

    /// Window units per logical pixel.
    float scale() const { return w / logical_w; }
    /// A window point (top-left origin) to logical pixels (bottom-left origin).
    Vec2 to_logical(Vec2 window) const;
    /// Logical pixels back to the window point.
    Vec2 to_window(Vec2 logical) const;
    /// Whether a window point lies inside the view (not on a bar).
    bool contains_window(Vec2 window) const {
        return window.x >= x && window.x <= x + w && window.y >= y && window.y <= y + h;
    }
};

/// The largest view of the logical shape that fits the window, centred.
Letterbox fit_letterbox(float window_w, float window_h, float logical_w = 960, float logical_h = 640);

}  // namespace eng
