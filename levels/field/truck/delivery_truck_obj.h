#pragma once
// The truck level: a basket and a pod slide onto the cutting board, the
// child taps the knife to cut each of two pods, then carries the basket into
// the truck.
#include <vector>

#include "frame/skeleton/level_controller.h"
#include "frame/skeleton/level_table.h"
#include "platform/core/routine.h"

class DeliveryTruckObj : public ChainController<DeliveryTruckObj, level_table::kTruck>, public StartBar {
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
