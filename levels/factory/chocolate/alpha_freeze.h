#pragma once
// The frost on the freezer's glass. Every finger held on it rubs: a mask
// stamp (a copy of "DepthMask") goes under a rubbing finger for each 60 Hz
// step of rubbing time (sixty_hertz.h) and hides the frost there; after 201
// of them, 3.35 s of rubbing in one stroke or several, the frost is gone and
// Factory2Obj.AfterFreeze starts. Nothing is stamped while the cloth is over
// the freezer's plate (the finger detector says so). The cloth ("Finger")
// goes with the first rubbing finger and is lifted back to where it hangs
// when the last one lifts. In assist mode a tap rubs half a second, the
// cloth wiping on about where it landed (interaction/steps/tap_rub.h).
#include <vector>

#include "interaction/effects/finger_detect.h"
#include "interaction/effects/fingers_on.h"
#include "interaction/guide/guide_gesture.h"
#include "interaction/steps/sixty_hertz.h"
#include "interaction/steps/tap_rub.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

class Alpha_Freeze : public eng::Component, public Guided {
public:
    static constexpr int kFramesToClear = 201;
    // The cloth flies back to its hook in this long.
    static constexpr float kClothHomeSeconds = 0.3f;

    eng::Vec3 Pos{0, 0, 0};   // the first rubbing finger's world point
    int count = 0;            // stamps made (60 Hz steps rubbed); never reset but at start
    // Rubbing allowed. The finger detector writes it, so it owns it; the
    // frost sheet knows it under its own name too.
    static inline bool& ColOk = fingerDetect::ColOk;
    bool fingerPress = false;  // a finger is down on the sheet, or a tap's wipe goes on

    static void describe(eng::Describer<Alpha_Freeze>& d);

    void start() override;
    void update() override;

    // A rub on the sheet while it is there to be rubbed.
    std::optional<GuideGesture> guide_gesture() const override;

private:
    void stamp(eng::Vec3 at);
    void clear();
    eng::Vec3 wipe_step(eng::SceneObject& cloth);

    FingersOn fingers_;
    std::vector<eng::Vec3> rubbing_;  // this frame's fingers on the sheet, world points
    SixtyHertz steps_;
    size_t next_finger_ = 0;          // stamps go round the rubbing fingers
    eng::Vec3 cloth_home_{0, 0, 0};   // where the cloth hangs
    TapRub taps_;                     // assist mode: a tap rubs half a second
};
