#pragma once
// The chocolate factory's tool. It has no placeholder marker: each tool is
// known by its tag, moves in its own way (free, or along one axis between
// fixed bounds) and arrives when its position crosses a line or enters a
// box. On arrival it takes itself off the object and hands over to
// Factory2Obj on "Controller"; the packets only count themselves.
#include "interaction/drag/draggable_tool.h"

class Factory2Drag : public DraggableTool {
public:
    static void describe(eng::Describer<Factory2Drag>& d) { describe_tool(d); }

    // One tool of the level: how it moves and where it arrives.
    struct Kind {
        const char* tag;
        bool local;                        // moves and arrives in its parent's frame, else in the world
        eng::Vec3 (*place)(eng::Vec3 p);   // where it goes for the dragged point p
        bool (*arrived)(eng::Vec3 at);     // null: something else ends its task
        void (Factory2Drag::*arrive)();
        eng::Vec3 guide;                   // where the guide hand carries it (same frame)
    };
    // In the order the tags are tested.
    static const Kind kKinds[5];
    static const Kind* kind_of(const std::string& tag);

    bool has_marker() const override { return false; }

protected:
    std::optional<eng::Vec3> guide_target() const override;
    void lift() override;
    void follow(eng::Vec3 p) override;
    bool arrival_test() override;
    void arrive() override;
    void put_back() override;
    // Assist mode: the colour machine, which has no place of its own, goes
    // wherever a tap sends it along its rail and waits there for the sweets.
    std::optional<eng::Vec3> tap_destination(eng::Vec3 tapped) const override;
    bool stays_where_set() const override;

private:
    const Kind* kind() const { return kind_of(object().tag); }
    // The component, its highlight and its collider go; its tweens stop.
    void remove_tool();
    void lid_closed();
    void slider_home();
    void box_loaded();
    void packet_in_box();
};
