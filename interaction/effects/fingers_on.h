#pragma once
// The fingers on a rubbing surface. Rubbing is not one pointer's drag: every
// finger held down on the surface rubs (a child rubs with two; a finger that
// was down before the surface could be rubbed rubs as soon as it can), and
// the mouse does while its button is down.
#include <vector>

#include "platform/core/math.h"

namespace eng {
class SceneObject;
}

class FingersOn {
public:
    // The screen points held down on the object's collider now (the mouse
    // and each touch); none without a collider or a camera. The list is
    // kept and reused: no allocation once it has grown.
    const std::vector<eng::Vec2>& find(const eng::SceneObject& surface);
    const std::vector<eng::Vec2>& points() const { return on_; }

private:
    std::vector<eng::Vec2> held_, on_;
};
