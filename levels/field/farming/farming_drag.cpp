/*
 * Decides what follows once a farming tool has arrived: its name is looked up in a table, and a
 * match passes the marker to the FarmingObj method that starts its routine. Without a match the
 * marker is armed for a tap.
 */
#include "levels/field/farming/farming_drag.h"

#include "interaction/steps/routine_steps.h"
#include "levels/field/farming/farming_obj.h"
#include "platform/engine/engine.h"

using namespace eng;

namespace {
// The controller's entry keeps the marker as obj1 and starts the routine.
struct HandOver {
    const char* tool;
    void (FarmingObj::*entry)(ObjectRef marker);
};
constexpr HandOver kHandOvers[] = {
    {"SeedBag", &FarmingObj::SeedBagWork},   // seddBag_Wait
    {"Watercan", &FarmingObj::WaterWork},    // WaterWork_Wait
    {"Watercan2", &FarmingObj::Water2Work},  // Water2Work_Wait
};
}  // namespace

void FarmingDrag::hand_over() {
    SceneObject& m = marker();
    for (const HandOver& h : kHandOvers) {
        if (object().name != h.tool) continue;
        // Looked up only after a name matches, so other tools need no FarmingObj in their scene.
        FarmingObj& controller = find("Controller").get<FarmingObj>();
        (controller.*h.entry)(ObjectRef(m));
        return;
    }
    arm_tap(m);
}
