/*
 * Converts points between screen pixels and the world for an orthographic view, using the
 * platform's reference size as the screen and the object's position and rotation as the view.
 */
#include "platform/render/camera.h"

#include "platform/core/platform_services.h"
#include "platform/core/scene_object.h"
#include "platform/core/services.h"

namespace eng {

void Camera::describe(Describer<Camera>& d) {
    d.field("size", &Camera::orthographic_size, range::world);
    d.field("aspect", &Camera::aspect, range::scale);
    d.field("background", &Camera::background);
    d.field("depth", &Camera::depth, range::order);
}

namespace {
Vec2 screen_size() {
    auto& p = *services().platform;
    return {float(p.reference_width), float(p.reference_height)};
}
}  // namespace

Vec3 Camera::screen_to_world(Vec3 screen) const {
    Vec2 s = screen_size();
    // Screen x from 0 to s.x becomes -0.5 to 0.5, so the middle of the screen lands on the
    // camera's axis.
    float u = screen.x / s.x - 0.5f;
    float v = screen.y / s.y - 0.5f;
    Vec3 local(u * view_width(), v * view_height(), screen.z);
    // The camera's own rotation turns the view (the game never rotates it).
    Vec3 cam = object().position();
    return cam + object().rotation() * local;
}

Vec3 Camera::world_to_screen(Vec3 world) const {
    Vec2 s = screen_size();
    // Undoes screen_to_world in reverse order: position first, then rotation.
    Vec3 local = glm::inverse(object().rotation()) * (world - object().position());
    return {(local.x / view_width() + 0.5f) * s.x, (local.y / view_height() + 0.5f) * s.y, local.z};
}

void Camera::screen_ray(Vec2 screen, Vec3& origin, Vec3& direction) const {
    origin = screen_to_world(Vec3(screen, 0));
    // The direction ignores the screen point: rays are parallel, and only the origin moves.
    direction = glm::normalize(object().rotation() * Vec3(0, 0, 1));
}

}  // namespace eng
