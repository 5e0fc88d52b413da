#pragma once
// The farming tool (also the plucking and truck levels' chain tool): the
// draggable tool as it is, plus its hand-over by name once it arrives.
#include <functional>
#include <string>

#include "interaction/drag/draggable_tool.h"

class FarmingDrag : public DraggableTool {
public:
    static void describe(eng::Describer<FarmingDrag>& d) { describe_tool(d); }

    // Tools that the farming controller animates after they arrive, and the
    // controller entry that takes the marker over (it keeps the marker as
    // obj1 and starts the tool's timed routine).
    struct HandOver {
        const char* tool;
        const char* entry;
    };
    static constexpr HandOver kHandOvers[] = {
        {"SeedBag", "SeedBagWork"},   // seddBag_Wait
        {"Watercan", "WaterWork"},    // WaterWork_Wait
        {"Watercan2", "Water2Work"},  // Water2Work_Wait
    };

    // The farming level's side of those hand-overs, if it wants its own.
    // Left empty, the entry is sent by name, with the marker, to the scene
    // object "Controller".
    static inline std::function<void(const std::string& entry, eng::SceneObject& marker)> level_hand_over;

protected:
    // A tool of the table hands over to the controller; any other one (the
    // shovels) arms its marker as a tap target that pulses.
    void hand_over() override;
};
