#pragma once
// What the guide hand shows for the thing the child should use now. A
// component the child works with a finger says so by implementing Guided:
// the draggable tools do (from the tool to its place), and so do the
// level components with a gesture of their own (a wheel to turn, a surface
// to rub). Tap targets need nothing: the guide hand finds enabled tap
// buttons that carry a highlight by itself.
#include <optional>

#include "platform/core/math.h"

enum class GestureKind { Tap, Drag, Turn, Rub };

struct GuideGesture {
    GestureKind kind = GestureKind::Tap;
    eng::Vec3 from{0, 0, 0};  // world point where the finger goes down
    eng::Vec3 to{0, 0, 0};    // Drag: the world point it is carried to
    float radius = 0.5f;      // Turn and Rub: the size of the circle or scribble
    // Shown the assist mode's way, with taps only: a tap on the tool, then
    // one on its place; a tap on the wheel or the surface.
    bool by_taps = false;
};

class Guided {
public:
    virtual ~Guided() = default;
    // Empty while this component is not waiting for the child (not its
    // turn yet, held, done, or switched off).
    virtual std::optional<GuideGesture> guide_gesture() const = 0;
};
