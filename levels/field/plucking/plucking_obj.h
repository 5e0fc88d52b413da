#pragma once
// The plucking level: the child taps eight cocoa pods on two trees, and each
// tapped pod drops to the ground.
#include <vector>

#include "frame/skeleton/level_controller.h"
#include "frame/skeleton/level_table.h"
#include "platform/core/routine.h"

class PluckingObj : public ChainController<PluckingObj, level_table::kPlucking> {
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
