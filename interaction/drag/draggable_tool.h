#pragma once
// The draggable tool every level builds on: the drag steps (drag_steps.h,
// where the hooks a level's tool overrides are) and, on top of them,
// assist mode's taps (assist_mode.h): every drag as two taps. A tap (a
// press and release that hardly moved) picks the tool up as a press does,
// and it stays in hand, a little bigger, with a ring ("TapPlace", when the
// scene has one) on its place. The next tap on the place sends it there in
// a short flight, which arrives as a drag there would; a tap on the tool
// keeps it in hand; a tap anywhere else sends it home and goes on to
// whatever it landed on (another tool is picked up, a button is pressed).
// Dragging works as it always does, and with assist mode off none of this
// changes what a press, a drag or a release does.
//
// The taps stand on the steps and the steps know nothing of them: each
// pointer phase here does its part for the taps and hands the rest to the
// step below.
#include <cstdint>
#include <optional>

#include "interaction/drag/drag_steps.h"
#include "platform/core/routine.h"

class DraggableTool : public DragSteps {
public:
    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;
    // A cover cut the press off: home, as a release short of the place
    // (never a tap that leaves it in hand).
    void on_pointer_cancel() override;
    void on_disable() override;  // a tool in hand by taps lets go
    void on_destroy() override;

    // While in hand, a tap on its place; while flying, nothing.
    std::optional<GuideGesture> guide_gesture() const override;

    static constexpr float kTapSlop = 0.35f;    // world units a tap may wander
    static constexpr float kPlaceReach = 0.8f;  // a tap this near the place, each way, is on it
    static constexpr float kFlightSeconds = 0.35f;
    static constexpr float kInHandScale = 1.12f;
    bool in_hand_by_taps() const { return taps_ == Taps::InHand; }
    bool flying_by_taps() const { return taps_ == Taps::Flying; }

protected:
    // Where a tap at this world point sends the tool in hand: its place
    // (guide_target()) when the tap is within kPlaceReach of it or on its
    // marker's picture; none elsewhere (it goes home).
    virtual std::optional<eng::Vec3> tap_destination(eng::Vec3 tapped) const;
    // A tool without an arrival of its own stays where its flight set it
    // down; any other that did not arrive goes home.
    virtual bool stays_where_set() const { return false; }

private:
    enum class Taps : uint8_t { None, Pressed, InHand, Flying };
    Taps taps_ = Taps::None;
    eng::Vec3 press_world_{0, 0, 0};  // the pointer world point at the press
    float wander_ = 0;                 // how far the pointer went from it since
    eng::Vec3 hand_scale_{1, 1, 1};    // the scale it had when it came into hand
    bool swollen_ = false;             // drawn at kInHandScale of hand_scale_
    eng::ObjectRef ring_;              // the place's ring while it shows
    bool claimed_press_ = false;       // the press it took as a tap on its place, until it lifts
    // The pointer phases reach the steps: not while it flies, nor for the
    // press it claimed.
    bool steps_take_pointer() const { return acts() && taps_ != Taps::Flying && !claimed_press_; }
    void taps_pressed();
    // At the release: true when it was a tap that leaves the tool in hand.
    bool taps_released();
    void take_in_hand();
    void leave_hand();  // the ring and the claim go, the scale comes back
    void show_place();
    // The claim on the next press while in hand: true when it takes it.
    bool offered(eng::Vec2 screen);
    bool pressed_on_self(eng::Vec2 screen) const;
    eng::Routine fly(eng::Vec3 to);
};
