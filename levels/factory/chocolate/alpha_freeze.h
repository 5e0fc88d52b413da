#pragma once
// The frost on the freezer's glass. While the child rubs it, a mask stamp
// (a copy of "DepthMask") is put under the finger every frame and hides the
// frost there; after 201 stamped frames, in one stroke or several, the
// frost is gone and Factory2Obj.AfterFreeze starts. Nothing is stamped while
// the finger is over the plate (the finger detector says so).
#include "interaction/effects/finger_detect.h"
#include "interaction/guide/guide_gesture.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/message/registry.h"

class Alpha_Freeze : public eng::Component, public Guided {
public:
    static constexpr int kFramesToClear = 201;

    eng::Vec3 Pos{0, 0, 0};   // the finger's world point at the last drag step
    eng::Vec3 Pos2{0, 0, 0};  // not used
    int count = 0;            // frames stamped; never reset but at start
    // Rubbing allowed. The finger detector writes it, so it owns it; the
    // frost sheet knows it under its own name too.
    static inline bool& ColOk = fingerDetect::ColOk;
    bool fingerPress = false;  // the pointer is down on the sheet

    static void describe(eng::Describer<Alpha_Freeze>& d);

    void start() override;
    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;
    void update() override;

    // A rub on the sheet while it is there to be rubbed.
    std::optional<GuideGesture> guide_gesture() const override;
};
