#pragma once
// The fill bars of this level grow by a fixed amount per frame, not per
// second. The frame they count is the game's 60 Hz step: headless, every
// frame is exactly one step, as the bars were made for; in a window, where
// frames follow the display, a frame brings as many steps as 60 Hz game time
// has passed (none, one or a few), so a bar takes as long on every screen.

class SixtyHertz {
public:
    // Steps due in a frame of `dt` seconds. Counted from the total time, so
    // rounding never drifts.
    int steps(float dt) {
        elapsed_ += dt;
        long long due = static_cast<long long>(elapsed_ * 60 + 0.5);
        int n = static_cast<int>(due - taken_);
        taken_ = due;
        return n;
    }

private:
    double elapsed_ = 0;
    long long taken_ = 0;
};
