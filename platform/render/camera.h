#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace eng {

// An orthographic camera looking along +z. Screen coordinates are the game's
// logical pixels (reference width x height, origin bottom-left, y up); the
// backends letterbox the window to this shape.
/// The view the game is drawn and picked through.
class Camera final : public Component {
public:
    float orthographic_size = 3.2f;  // half the view height in world units
    float aspect = 1.5f;             // view width / height
    Color background{0.53f, 0.81f, 0.92f, 1};
    float depth = 0;                 // cameras draw in increasing depth

    static void describe(Describer<Camera>& d);

    /// The view's height in world units.
    float view_height() const { return 2 * orthographic_size; }
    /// The view's width in world units.
    float view_width() const { return view_height() * aspect; }
    /// World point at this depth (distance in front of the camera along +z).
    Vec3 screen_to_world(Vec3 screen) const;
    /// x, y in screen pixels; z is the distance in front of the camera.
    Vec3 world_to_screen(Vec3 world) const;
    /// Ray from the camera's plane through the screen point, along +z.
    void screen_ray(Vec2 screen, Vec3& origin, Vec3& direction) const;
};

}  // namespace eng
