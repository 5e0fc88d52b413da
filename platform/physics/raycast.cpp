// Picking: rays against box colliders as real 3D boxes. No physics library
// is involved; z, which the flat physics ignores, is what orders the hits.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/scene.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"

namespace eng {

namespace {

// Slab test in the box's own frame. The map between the frames is affine, so
// the ray parameter is the same in both, and with a unit world direction it
// is the world distance even under scaled parents.
std::optional<RayHit> hit_box(const BoxCollider& box, Vec3 origin, Vec3 dir, float max_distance) {
    const Mat4& m = box.object().world_matrix();
    if (std::fabs(glm::determinant(m)) < 1e-12f) return {};  // squashed to nothing
    const Mat4& inv = box.object().world_inverse();
    Vec3 o = Vec3(inv * Vec4(origin, 1));
    Vec3 d = Vec3(inv * Vec4(dir, 0));
    Vec3 lo = glm::min(box.center - box.size * 0.5f, box.center + box.size * 0.5f);
    Vec3 hi = glm::max(box.center - box.size * 0.5f, box.center + box.size * 0.5f);
    float t0 = -std::numeric_limits<float>::infinity(), t1 = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return {};
            continue;
        }
        float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return {};
    }
    // A ray that starts inside a box does not hit it, as pointers never start
    // inside what they point at.
    if (t0 < 0 || t0 > max_distance) return {};
    return RayHit{const_cast<BoxCollider*>(&box), t0, origin + dir * t0};
}

bool unit(Vec3& dir) {
    float len = glm::length(dir);
    if (!(len > 1e-12f)) return false;
    dir /= len;
    return true;
}

}  // namespace

std::optional<RayHit> raycast_one(const Collider& c, Vec3 origin, Vec3 direction, float max_distance) {
    if (c.shape != Collider::Shape::Box || !c.is_live() || !unit(direction)) return {};
    return hit_box(static_cast<const BoxCollider&>(c), origin, direction, max_distance);
}

std::vector<RayHit> raycast_all(Scene& scene, Vec3 origin, Vec3 direction, float max_distance) {
    std::vector<RayHit> hits;
    if (!unit(direction)) return hits;
    for (Collider* c : scene.physics().live_colliders(scene))
        if (c->shape == Collider::Shape::Box)
            if (auto hit = hit_box(static_cast<const BoxCollider&>(*c), origin, direction, max_distance))
                hits.push_back(*hit);
    // Equal distances keep scene order, so the same tap always finds the same object.
    std::stable_sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RayHit> raycast(Scene& scene, Vec3 origin, Vec3 direction, float max_distance) {
    auto hits = raycast_all(scene, origin, direction, max_distance);
    if (hits.empty()) return {};
    return hits.front();
}

}  // namespace eng
