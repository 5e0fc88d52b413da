#pragma once
// The big wheel in the wheel panel "WallWork". The child turns it about its
// centre with a finger; it follows the finger only forward (anticlockwise),
// and the small wheel of the task in progress spins along. Ninety forward
// steps end the task: 60 Hz steps of turning time (sixty_hertz.h), 1.5 s of
// turning on any screen, however far the wheel went in them. The panel
// closes and the level goes on. It serves the sugar pipe's wheel and the
// milk wheel, told apart by HeatingSeedsObj::pipeBool and milkBool. In
// assist mode a tap that does not turn it turns it half a second forward.
#include <functional>
#include <vector>

#include "interaction/guide/guide_gesture.h"
#include "interaction/steps/sixty_hertz.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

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
    // Forward steps of the wheel task in progress.
    static inline int count = 0;
    static constexpr int kTaskSteps = 90;
    // Assist mode: a tap turns the wheel forward by this many steps (half a
    // second of turning), this far each.
    static constexpr int kTapSteps = 30;
    static constexpr float kTapDegreesPerStep = 6;

    static void describe(eng::Describer<DragRotation>& d);

    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;
    void on_pointer_cancel() override;
    // 6 s after the milk wheel: the camera goes to the mixer, the chain on.
    void MilkWait();

    // A turn of the wheel while its panel is open for a task.
    std::optional<GuideGesture> guide_gesture() const override;

private:
    // Degrees of the pointer about the wheel's centre, on the screen.
    float pointer_angle() const;
    // The finger is followed through every turn it makes, not by its angle
    // alone, so turning backwards past half a turn stays backwards. Both in
    // degrees, unbounded: the wheel's angle and the finger's, the wheel's at
    // the press plus the finger's turn since.
    float wheel_ = 0, finger_ = 0;
    float last_pointer_ = 0;  // the pointer's angle at the last step
    MotionTime turning_;
    SixtyHertz steps_;
    void end_pipe_task();
    void end_milk_task();
    void end_task_when_turned();
    void let_go();  // the ratchet and the small wheels stop
    bool turned_ = false;  // the finger turned the wheel forward since the press
    void turn_by_tap();
    eng::Routine tap_turn();
    int tap_steps_ = 0;  // of the taps, still to turn
    eng::RoutineRef tap_turn_;
};
