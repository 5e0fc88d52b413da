#pragma once
// Where a picture lies in the world: its sprite renderer's rectangle through
// the object's world matrix (a turned picture by its turned corners' box).
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"

namespace test {

struct Rect {
    eng::Vec2 lo, hi;
    bool overlaps(const Rect& o, float margin) const {
        return lo.x < o.hi.x + margin && o.lo.x < hi.x + margin && lo.y < o.hi.y + margin && o.lo.y < hi.y + margin;
    }
    bool within(const Rect& o) const { return lo.x >= o.lo.x && lo.y >= o.lo.y && hi.x <= o.hi.x && hi.y <= o.hi.y; }
    eng::Vec2 size() const { return hi - lo; }
};

inline Rect drawn(const eng::SceneObject& o) {
    const auto& r = o.get<eng::SpriteRenderer>();
    eng::Vec2 size = r.size();
    eng::Vec2 lo = -r.pivot * size, hi = lo + size;
    Rect out{eng::Vec2(1e9f), eng::Vec2(-1e9f)};
    for (eng::Vec2 corner : {lo, hi, eng::Vec2(lo.x, hi.y), eng::Vec2(hi.x, lo.y)}) {
        eng::Vec3 w = o.world_matrix() * eng::Vec4(corner, 0, 1);
        out.lo = glm::min(out.lo, eng::Vec2(w));
        out.hi = glm::max(out.hi, eng::Vec2(w));
    }
    return out;
}

}  // namespace test
