#pragma once
// Collider geometry for the flat world, free of any physics library: the
// outline of a collider in the frame of the body that carries it, and that
// outline cut into convex pieces small enough for one physics shape each.
#include <vector>

#include "platform/core/math.h"

namespace eng {

class Collider;
class SceneObject;

// Where a body sits in the plane: world position and turn (radians).
struct FlatPose {
    Vec2 position{0, 0};
    float angle = 0;
};

// The object's world position in x-y and the turn of its x axis about z.
FlatPose flat_pose(const SceneObject& o);

// The collider's outline (box corners or polygon points, taken through its
// object's world matrix) seen from a body at `body`.
std::vector<Vec2> outline_in_body(const Collider& c, FlatPose body);

// Convex pieces of at most max_vertices points each; slivers and points that
// lie on top of each other are dropped, so every piece has a real area.
std::vector<std::vector<Vec2>> convex_pieces(std::vector<Vec2> outline, int max_vertices);

}  // namespace eng
