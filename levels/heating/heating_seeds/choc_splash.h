#pragma once
// The chocolate splash that lands on the view after the mixer has run. The
// child rubs it away: it fades in every frame in which the finger moves over
// it (a resting finger does not count), four seconds of rubbing in all, and
// once clear the mixer rises and the stove is due again. Sparkles
// ("RubSparkles", when the scene has them) follow the rubbing finger.
#include "interaction/guide/guide_gesture.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/message/registry.h"

class ChocSplash : public eng::Component, public Guided {
public:
    eng::Vec2 Pos{0, 0};   // not used
    eng::Vec2 CPos{0, 0};  // the pointer's world point in the last frame it moved
    float Val = 1;         // the alpha to come; may go below 0

    static void describe(eng::Describer<ChocSplash>& d);

    void start() override;
    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;

    // A rub over it while it is in view and not yet clear.
    std::optional<GuideGesture> guide_gesture() const override;

private:
    void clear();
};
