#pragma once
// The heating-seeds tool: the draggable tool with this level's differences.
// It carries the bean pipe, the sugar pipe, the milk pipe, the mixer, the
// empty pot and the full one, and the three trays.
//
// - Some tools keep to a line or a band: the bean pipe slides sideways, the
//   milk pipe runs along its line, the pot stays in its band, trays slide on
//   their line.
// - A tool arrives within 0.6 of its marker; the arrival plays the
//   celebration burst but no cheer, then does what that tool is for.
// - Trays (tag "plate") have no marker: a tray is done once it has been
//   pushed right past local x 7.5, and moves aside by itself.
// - The full pot ("PPot") shows a hint instead of its marker while held.
#include "interaction/drag/draggable_tool.h"

class HeatingSeedsDrag : public DraggableTool {
public:
    static void describe(eng::Describer<HeatingSeedsDrag>& d) { describe_tool(d); }

    // Trays slide on this line (held: world y; sliding in: local y, the
    // same for trays at the scene's root) and are done past this local x.
    static constexpr float kTrayLineY = -2.03f;
    static constexpr float kTrayDoneX = 7.5f;

protected:
    std::optional<eng::Vec3> guide_target() const override;
    void lift() override;
    void follow(eng::Vec3 p) override;
    bool arrival_test() override;
    float arrival_distance() const override { return 0.6f; }
    void arrive() override;
    void put_back() override;

private:
    bool is_tray() const { return object().tag == "plate"; }
    // Pick-up raises the tool to the top and tints its marker as every
    // tool does, except for trays and tools tagged "Frezeer".
    bool lifts_as_contract() const { return !is_tray() && object().tag != "Frezeer"; }
    // The children drawn around the tool, by its name: held, or at home.
    void order_children(bool held);
    // Where it goes, while held: the marker at half alpha, or the full
    // pot's and the trays' hints; hidden again at home.
    void show_target(bool held);
    void tray_done();
};
