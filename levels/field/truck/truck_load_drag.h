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

    // Where the basket's centre is "on the truck", bounds excluded: anywhere
    // over the cargo bed, whose wooden side and posts the truck's picture
    // (3.6 x 2.2 at (2.3, -1.3) in the scene) draws from x 1.98 to 4.06 and
    // y -1.96 to -1.06, a little past its open end, and up to 0.9 above it
    // (held over the bed). The basket settles at (2.96, -1.22), inside.
    static constexpr float kLeft = 1.95f, kRight = 4.2f, kBottom = -1.97f, kTop = 0.9f;
    static bool in_drop_box(eng::Vec3 world) {
        return world.x > kLeft && world.x < kRight && world.y > kBottom && world.y < kTop;
    }

    // The basket stays in the truck: it loses its drag, highlight and collider.
    void OnEnableFalse() override;
    bool has_marker() const override { return false; }

protected:
    int held_order() const override { return 48; }
    void pick_up_extras() override;
    bool arrival_test() override { return in_drop_box(object().position()); }
    // The middle of the cargo bed.
    std::optional<eng::Vec3> guide_target() const override { return eng::Vec3{3.0f, -1.5f, 0}; }
    void arrive() override;
    void release_extras() override;

private:
    // The basket's front, drawn above the pods.
    eng::SceneObject& front() const;
    // Both halves of both pods.
    void order_pods(int order);
};
