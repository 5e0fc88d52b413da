#pragma once
// The generic draggable item, for scenes with up to six loose items: a tool
// named "Item" + i (i from 1 to 6) goes onto its marker "Pitem" + i. It is
// drawn with a toolkit sprite, pulses with a ButtonEffect while it waits,
// and arrives when it lies within 0.3 of its marker on both axes; then it
// is parked, invisible, under "Done".
#include <string>

#include "interaction/drag/draggable_tool.h"

class Drag : public DraggableTool {
public:
    static void describe(eng::Describer<Drag>& d) { describe_tool(d); }

    // i for a name "Item" + i with i from 1 to 6; 0 for any other name.
    static int item_number(const std::string& name);
    std::string marker_name() const override { return "Pitem" + std::to_string(item_number(object().name)); }

protected:
    bool acts() const override { return item_number(object().name) != 0; }
    // Six items wait at once; their markers keep the scene's look.
    bool shows_ghost() const override { return false; }
    int& order_of(eng::SceneObject& o) const override;
    void set_color(eng::SceneObject& o, eng::Color c) const override;
    void lift() override;
    const char* pick_up_sound() const override { return "ClickSound"; }
    bool arrival_test() override;
    void arrive() override;
    void put_back() override;
};
