#pragma once
// The big wheel in the wheel panel "WallWork". The child turns it about its
// centre with a finger; it follows only forward (anticlockwise) steps, and
// the small wheel of the task in progress spins along. Ninety forward drag
// steps (frames, not degrees) end the task: the panel closes and the level
// goes on. It serves the sugar pipe's wheel and the milk wheel, told apart
// by HeatingSeedsObj::pipeBool and milkBool.
#include <functional>
#include <vector>

#include "interaction/guide/guide_gesture.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/message/registry.h"

class DragRotation : public eng::Component, public Guided {
public:
    using Event = std::vector<std::function<void()>>;

    // In this order, as the scenes and dumps know them; only the events,
    // baseAngle and count are used.
    eng::Vec3 screenPoint{0, 0, 0};
    eng::Vec3 offset{0, 0, 0};
    Event ActionDownEvent, ActionMoveEvent, ActionUpEvent;
    float baseAngle = 0;  // pointer direction minus the wheel's x axis at the press, degrees
    int flag1 = 0, flag2 = 0;
    eng::Vec3 vpos{0, 0, 0};
    int flagb = 0;
    eng::Vec3 oldEulerAngles{0, 0, 0};
    float previous = 0;
    eng::Vec3 screenPos{0, 0, 0};
    float angleOffset = 0, rotationSpeed = 0;
    // Forward drag steps of the wheel task in progress.
    static inline int count = 0;

    static void describe(eng::Describer<DragRotation>& d);

    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;
    // 6 s after the milk wheel: the camera goes to the mixer, the chain on.
    void MilkWait();

    // A turn of the wheel while its panel is open for a task.
    std::optional<GuideGesture> guide_gesture() const override;

private:
    // Degrees of the pointer about the wheel's centre, on the screen.
    float pointer_angle() const;
    void end_pipe_task();
    void end_milk_task();
};
