#pragma once
// A knob the child turns by dragging around its centre. It keeps the angle
// it had to the pointer when the press began, so it never jumps under the
// finger.
#include "platform/core/component.h"
#include "platform/core/registry.h"

class RotateAxix : public eng::Component {
public:
    float baseAngle = 0;  // degrees between the pointer and the knob's right axis at the press

    static void describe(eng::Describer<RotateAxix>& d) { d.field("baseAngle", &RotateAxix::baseAngle); }
    void on_pointer_down() override;
    void on_pointer_drag() override;

private:
    // Degrees of the pointer around the knob's centre, on the screen.
    float pointer_angle() const;
};
