#pragma once
// Rubbing by taps, for assist mode (frame/state/assist_mode.h): each finger
// that comes onto a rubbing surface adds a tap's worth of rubbing, half a
// second (kTapSteps of the 60 Hz clock, sixty_hertz.h). What a finger held
// there rubs uses it up as it goes; what is left when it lifts goes on
// without it, as a short wipe about where it landed. So a tap rubs half a
// second, a finger held longer rubs for as long as it is held, and taps in
// a row add up. With assist mode off nothing is ever added: the surface
// rubs only under fingers, as it always does.
#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

class TapRub {
public:
    static constexpr int kTapSteps = 30;
    // How far the wipe wanders about the tap, in world units across and up.
    static constexpr float kWipeWidth = 0.35f, kWipeHeight = 0.2f;

    // Every frame: whether a finger is on the surface, where the first one
    // is (world), and whether assist mode is on.
    void frame(bool finger, eng::Vec3 at, bool assist) {
        if (finger && !finger_before_ && assist) {
            left_ += kTapSteps;
            at_ = at;
        }
        finger_before_ = finger;
    }
    // Steps of the taps still to rub; rubbing with no finger on while any are.
    int left() const { return left_; }
    bool wiping() const { return left_ > 0; }
    void used(int steps) { left_ = std::max(0, left_ - steps); }
    // Where the wipe is at its next step: to and fro about the tap, drifting
    // up and down, so a patch the size of a small hand comes clean.
    eng::Vec3 next_point() {
        float a = 0.9f * float(step_++);
        return at_ + eng::Vec3(kWipeWidth * std::sin(a), kWipeHeight * std::sin(0.37f * a), 0);
    }
    eng::Vec3 landed() const { return at_; }

private:
    bool finger_before_ = false;
    int left_ = 0;
    int step_ = 0;
    eng::Vec3 at_{0, 0, 0};
};
