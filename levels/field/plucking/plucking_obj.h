#pragma once
// The plucking level: the child taps eight cocoa pods on two trees, and each
// tapped pod drops to the ground.
#include <vector>

#include "frame/skeleton/level_controller.h"
#include "frame/skeleton/level_row.h"
#include "platform/core/routine.h"

// The level's row (level_row.h): what Adding attaches, the aspect rule, where
// the Next button slides to.
inline constexpr LevelRow kPluckingRow{.tool = "FarmingDrag", .highlight = "ScaleBtnEffect",
                                       .aspect = Aspect::EveryFrameOnly,
                                       .reveal = Reveal{.x = 4.05f, .y = -0.95f, .delay = 2}};

class PluckingObj : public ChainController<PluckingObj, kPluckingRow> {
public:
    std::vector<eng::ObjectRef> Cocos;  // every pluckable pod of both trees
    int Count = 0;                      // pods plucked so far
    eng::ObjectRef obj1;

    static void describe(eng::Describer<PluckingObj>& d);

    eng::Routine Ok();
    eng::Routine ClickCoco1(int i);
    eng::Routine ClickCoco2(int i);
    void OnNextBtn();

protected:
    void level_start() override;

private:
    eng::Routine pluck(const char* group, int i);
};
