/*
 * Casts a ray from the main camera through each held screen point and keeps the points that hit.
 */
#include "interaction/effects/fingers_on.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

using namespace eng;

const std::vector<Vec2>& FingersOn::find(const SceneObject& surface) {
    // Cleared before the early return, so points() never keeps an earlier call's fingers when the
    // collider or camera is missing.
    on_.clear();
    auto* collider = surface.try_get<Collider>();
    Camera* cam = surface.scene().main_camera();
    if (!collider || !cam) return on_;
    input::get().held_points(held_);
    for (Vec2 p : held_) {
        Vec3 origin, dir;
        cam->screen_ray(p, origin, dir);
        if (raycast_one(*collider, origin, dir)) on_.push_back(p);
    }
    return on_;
}
