#pragma once
// The headless backend: no window, a fixed step for both game and real time,
// so every run with the same seed and input is identical.
#include <functional>

#include "platform/engine/engine.h"

namespace eng {

/// Runs the engine frame by frame at a fixed step, for tests, play scripts and benchmarks.
class HeadlessRunner {
public:
    /// `step` is both the game and the real seconds of a frame.
    explicit HeadlessRunner(Engine& engine, double step = 1.0 / 60.0) : engine_(engine), step_(step) {}

    /// Where a frame goes: a window that draws and paces it (a script played
    /// in a window); by default straight to the engine.
    std::function<void(double step)> stepper;

    /// One frame of one step.
    void frame() {
        if (stepper)
            stepper(step_);
        else
            engine_.frame(step_, step_);
    }
    /// Runs whole frames until at least `seconds` of game time have passed.
    void advance(double seconds);
    /// How many frames that is: 0.5 s at 60 fps is 30 frames. Negative or NaN
    /// seconds are none; a count too large for a long is the largest one.
    long frames_for(double seconds) const;
    /// Seconds of a frame.
    double step() const { return step_; }
    /// The engine it runs.
    Engine& engine() { return engine_; }

private:
    Engine& engine_;
    double step_;
};

}  // namespace eng
