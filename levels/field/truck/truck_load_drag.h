#pragma once
// The truck level's basket: a draggable tool without a placeholder marker.
// It goes into the truck when its world position enters the drop box; while
// held it is drawn below its front (its first child) with the cut pod halves
// in between, and a hint shows where it goes. Its arrival completes the
// level: it raises DeliveryTruckObj::next.
#include "interaction/drag/draggable_tool.h"

class TruckLoadDrag : public DraggableTool {
public:
    static void describe(eng::Describer<TruckLoadDrag>& d) { describe_tool(d); }

    // Where the basket's centre is "on the truck", bounds excluded: over the
    // cargo bed, which the truck's picture (at (2.3, -1.3) in the scene)
    // draws from x 2.0 to 4.0 and y -1.16 to -0.26, a little past its open
    // end, and up to 0.9 above it (held over the bed). A basket whose centre
    // is on the bed's floor line still covers the bed.
    static constexpr float kLeft = 2.0f, kRight = 4.2f, kBottom = -1.2f, kTop = 0.9f;
    static bool in_drop_box(eng::Vec3 world) {
        return world.x > kLeft && world.x < kRight && world.y > kBottom && world.y < kTop;
    }

    // The basket stays in the truck: it loses its drag, highlight and collider.
    void OnEnableFalse() override;

protected:
    bool has_marker() const override { return false; }
    int held_order() const override { return 48; }
    void pick_up_extras() override;
    bool arrival_test() override { return in_drop_box(object().position()); }
    // The middle of the cargo bed.
    std::optional<eng::Vec3> guide_target() const override { return eng::Vec3{3.0f, -0.7f, 0}; }
    void arrive() override;
    void release_extras() override;

private:
    // The basket's front, drawn above the pods.
    eng::SceneObject& front() const;
    // Both halves of both pods.
    void order_pods(int order);
};
