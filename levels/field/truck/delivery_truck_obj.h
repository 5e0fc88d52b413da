#pragma once
// The truck level: a basket and a pod slide onto the cutting board, the
// child taps the knife to cut each of two pods, then carries the basket into
// the truck.
#include <vector>

#include "frame/skeleton/level_controller.h"
#include "frame/skeleton/level_row.h"
#include "platform/core/routine.h"

// The level's row (level_row.h): what Adding attaches, the aspect rule, where
// the Next button slides to.
inline constexpr LevelRow kTruckRow{.tool = "FarmingDrag", .highlight = "ScaleBtnEffect",
                                    .aspect = Aspect::StartAndEveryFrame,
                                    .reveal = Reveal{.x = 2.5f, .y = 0.75f, .delay = 2}};

class DeliveryTruckObj : public ChainController<DeliveryTruckObj, kTruckRow>, public StartBar {
public:
    eng::ObjectRef Knife;
    int Count = 0;
    int cocoNmbr = 1;  // the pod at the cutting place: 1, 2, then 3 when both are cut
    eng::ObjectRef obj1;

    static void describe(eng::Describer<DeliveryTruckObj>& d);

    eng::Routine TruckArrive();
    eng::Routine KnifeClick();
    void OnNextBtn();

protected:
    void level_start() override;
    void bar_full() override;
};
