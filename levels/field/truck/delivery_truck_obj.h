#pragma once
// The truck level: a basket and a pod slide onto the cutting board, the
// child taps the knife to cut each of two pods, then carries the basket into
// the truck.
#include <vector>

#include "frame/skeleton/start_bar.h"
#include "platform/routine/routine.h"

class DeliveryTruckObj : public StartBarLevel {
public:
    static inline bool next = false;

    eng::ObjectRef Knife;
    int Count = 0;
    int cocoNmbr = 1;  // the pod at the cutting place: 1, 2, then 3 when both are cut
    eng::ObjectRef obj1;

    static void describe(eng::Describer<DeliveryTruckObj>& d);

    eng::Routine TruckArrive();
    eng::Routine KnifeClick();
    void OnNextBtn();

protected:
    const LevelConfig& config() const override;
    bool& next_flag() override { return next; }
    void bar_started() override;
    void bar_full() override;
};
