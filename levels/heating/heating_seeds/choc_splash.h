#pragma once
// The chocolate splash that lands on the view after the mixer has run. The
// child rubs it away with any finger, or several: it fades while a finger
// moves over it (a resting finger does not count), by 0.25 for each second
// of rubbing, counted in 60 Hz steps of moving time (sixty_hertz.h), so it
// fades as fast on every screen. It is done once what is left is hardly
// visible (a tenth, after 3.6 s of rubbing), or the first time it is rubbed
// with nothing left; then the mixer rises and the stove is due again.
// Sparkles ("RubSparkles", when the scene has them) follow the rubbing
// finger. In assist mode a tap rubs half a second where it landed and a
// finger held still rubs too (interaction/steps/tap_rub.h).
#include <vector>

#include "interaction/effects/fingers_on.h"
#include "interaction/guide/guide_gesture.h"
#include "interaction/steps/sixty_hertz.h"
#include "interaction/steps/tap_rub.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

class ChocSplash : public eng::Component, public Guided {
public:
    // What is left when it counts as clean: a child sees a clean window.
    static constexpr float kHardlyVisible = 0.1f;

    eng::Vec2 CPos{0, 0};  // the first rubbing finger's world point in the last frame a finger moved
    float Val = 1;         // the alpha to come; may go below 0

    static void describe(eng::Describer<ChocSplash>& d);

    void start() override;
    void update() override;

    // A rub over it while it is in view and not yet clear.
    std::optional<GuideGesture> guide_gesture() const override;

private:
    void rubbed(eng::Vec2 where, int steps);
    void clear();
    void stop_rubbing();
    eng::Vec2 world_point(eng::Vec2 screen) const;

    FingersOn fingers_;
    std::vector<eng::Vec2> last_;  // the fingers on it in the last frame, screen points
    bool rubbing_ = false;
    MotionTime moving_;
    SixtyHertz steps_;
    TapRub taps_;  // assist mode: a tap rubs half a second
};
