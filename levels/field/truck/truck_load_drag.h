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

    // The truck's place in world space, bounds excluded.
    static bool in_drop_box(eng::Vec3 world) {
        return world.x > 2.23f && world.x < 4.14f && world.y > -0.62f && world.y < 0.9f;
    }

    // The basket stays in the truck: it loses its drag, highlight and collider.
    void OnEnableFalse() override;

protected:
    bool has_marker() const override { return false; }
    int held_order() const override { return 48; }
    void pick_up_extras() override;
    bool arrival_test() override { return in_drop_box(object().position()); }
    // The middle of the drop box.
    std::optional<eng::Vec3> guide_target() const override { return eng::Vec3{3.185f, 0.14f, 0}; }
    void arrive() override;
    void release_extras() override;

private:
    // The basket's front, drawn above the pods.
    eng::SceneObject& front() const;
    // Both halves of both pods.
    void order_pods(int order);
};
