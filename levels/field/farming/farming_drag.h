#pragma once
// The farming tool: the draggable tool as it is, plus its hand-over by name
// once it arrives. The plucking and truck levels' Adding attach it too (by
// name, from their row); its hand-over only ever reaches the farming
// controller, which is why it lives with the farming level.
#include "interaction/drag/draggable_tool.h"

class FarmingDrag : public DraggableTool {
public:
    static void describe(eng::Describer<FarmingDrag>& d) { describe_tool(d); }

protected:
    // "SeedBag", "Watercan" and "Watercan2" hand their marker to the
    // FarmingObj on "Controller", which animates it; any other tool (the
    // shovels) arms its marker as a tap target that pulses.
    void hand_over() override;
};
