#pragma once
// Some tasks are measured in frames: a fill bar grows a fixed amount per
// frame, the frost is gone after so many frames of rubbing, a wheel after so
// many frames of turning. The frame they count is the game's 60 Hz step:
// headless, every frame is exactly one step, as the tasks were made for; in a
// window, where frames follow the display, a frame brings as many steps as
// 60 Hz game time has passed (none, one or a few), so a task takes as long on
// every screen.
#include <algorithm>

class SixtyHertz {
public:
    // Steps due in `dt` more seconds. Counted from the total time, so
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

// The time a finger has spent moving, for a task counted while it moves (a
// wheel turned, a splash rubbed). A finger's events need not come every
// frame (a display faster than its touch screen, or a mouse), nor frames
// every 60th of a second (a slow machine): a frame in which it moved counts
// the time since it last moved, up to kGap, the longest frame the engine
// runs; a finger that has rested longer has rested, and counts no more.
class MotionTime {
public:
    static constexpr float kGap = 0.1f;

    // The finger went down: nothing since then yet.
    void press() { since_ = 0; }
    // Every frame it is held.
    void frame(float dt) { since_ += dt; }
    // It has been longer than kGap since it last moved.
    bool resting() const { return since_ > kGap; }
    // It moved in this frame: the time that counts for it.
    float moved() {
        float t = std::min(since_, kGap);
        since_ = 0;
        return t;
    }

private:
    float since_ = 0;
};
