#pragma once
// The final scene: after the start bar the delivery van drives off while the
// camera follows it; when the camera arrives the end panel comes up with a
// cheer, offering replay (the farming level) or home (the title).
#include "frame/skeleton/level_controller.h"
#include "frame/skeleton/level_row.h"

// The level's row (level_row.h). The final scene: a start bar, no task chain,
// no Next button.
inline constexpr LevelRow kFinalRow{.aspect = Aspect::StartOnly, .bar_log = "progress bar working.."};

class FinalObj : public LevelController<FinalObj, kFinalRow>, public StartBar {
public:
    eng::ObjectRef Canvas_Ad;  // the end panel, inactive until the drive ends

    static void describe(eng::Describer<FinalObj>& d);

    // The camera's drive has ended.
    void CompAnim();
    void OnReplay();
    void OnHomeBtn();

protected:
    void level_start() override;
    void bar_full() override;
};
