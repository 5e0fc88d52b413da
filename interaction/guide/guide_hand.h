#pragma once
// The guide hand, on the object "GuideHand" that every level scene includes
// (scenes/common/guide_hand.json). When the child has had something to do
// and has not touched the screen for `idle_seconds`, a friendly hand shows
// the gesture that thing needs: from a tool to its place for a drag, a
// press on a tap target, a circle for a turn, a scribble for rubbing. It
// repeats every `repeat_seconds`, hides at the first touch and waits its
// idle time again once the touch ends. It needs no level code; it asks what
// the frame already knows, in this order:
//
// 1. the entry of the level's task chain whose turn it is, when one of its
//    components is Guided and answers (a draggable tool does);
// 2. the thing it showed last time, while that still waits, so the hand
//    does not hop between targets;
// 3. any other Guided component that answers (a wheel, a surface to rub),
//    then enabled tap buttons with a highlight (selectEffect,
//    ScaleBtnEffect, ButtonEffect) on active objects, in scene order;
// 4. the Next button once it has slid in and stands still.
//
// Nothing shows while a start bar fills, nor while nothing waits for the
// child (a routine is animating); the idle time counts only while
// something waits, and starts again after the game stood still (a cover
// over it, the app away).
#include <optional>
#include <string>

#include "interaction/guide/guide_gesture.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

class GuideHand : public eng::Component {
public:
    eng::ObjectRef pointer;  // moved to the fingertip; shown while the hand shows
    eng::ObjectRef hand;     // the hand's picture (a child of pointer)
    eng::ObjectRef touch;    // the ring under the fingertip while it presses
    eng::ObjectRef trail;    // its children: dots along the way the pressed finger went
    float idle_seconds = 5;
    float repeat_seconds = 3.5f;

    static void describe(eng::Describer<GuideHand>& d);
    void start() override;
    void update() override;

    struct Pick {
        eng::ObjectRef target;
        GuideGesture gesture;
    };
    // What the hand would show now, if anything.
    std::optional<Pick> choose() const;

private:
    void hide();
    void show(const Pick& p, float t);
    void lay_trail(const Pick& p, float t);
    bool waiting_for_a_bar() const;

    float idle_ = 0;     // seconds untouched while something waits
    bool showing_ = false;
    float phase_ = 0;    // seconds into the current cycle
    double last_real_ = -1;  // the real clock at the last update
    Pick current_;
};

// The gesture a scene object needs, told by the scene, for a thing whose own
// component does not say (or has none): "tap", "drag" (to `to`), "turn" or
// "rub" about its position.
class GuideMark : public eng::Component, public Guided {
public:
    std::string gesture = "tap";
    eng::ObjectRef to;
    float radius = 0.5f;

    static void describe(eng::Describer<GuideMark>& d);
    std::optional<GuideGesture> guide_gesture() const override;
};
