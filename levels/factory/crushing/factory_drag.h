#pragma once
// The crushing factory's tool (the selection controller's Adding names it
// too): the draggable tool with a close arrival (below 0.4 of its marker),
// a celebration burst without a cheer on arrival and no hand-over; the scene
// carries the level on. Some tools are drawn in layers, so their children
// keep their place in front of or behind the tool whether it is held or at
// rest.
#include "interaction/drag/draggable_tool.h"

class FactoryDrag : public DraggableTool {
public:
    static void describe(eng::Describer<FactoryDrag>& d) { describe_tool(d); }

protected:
    float arrival_distance() const override { return 0.4f; }
    void pick_up_extras() override;
    // Burst, opaque marker, the tool leaves.
    void arrive() override;
    void release_extras() override;

private:
    // The layered children at `base` (the tool's own order: held or Sort),
    // and the marker's own children at `marker_alpha` where the tool has them.
    void layer(int base, float marker_alpha);
};
