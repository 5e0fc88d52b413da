// The generic numbered item.
#include <gtest/gtest.h>

#include "interaction/drag/drag.h"
#include "interaction/effects/highlights.h"
#include "platform/physics/colliders.h"
#include "platform/render/toolkit_sprite.h"
#include "platform/tween/tween.h"
#include "tests/support/stage.h"

using namespace eng;

namespace {

// Zero means "not served". The match is on the whole name: "Item12" gives 0 rather than the 1 of
// its first digit, and both "item3" and the marker's own name "Pitem3" fail on their first letter.
TEST(DragItemNumber, OnlyItemOneToSixAreServed) {
    const std::pair<const char*, int> cases[] = {
        {"Item1", 1}, {"Item6", 6}, {"Item0", 0}, {"Item7", 0}, {"Item12", 0}, {"Item", 0}, {"item3", 0}, {"Pitem3", 0},
    };
    for (auto [name, i] : cases) EXPECT_EQ(Drag::item_number(name), i) << name;
}

// "Item3" at (-1, 0), tilted, with sorting order 4 and its pulse; its
// marker "Pitem3" at (2, 1); the shelf "Done".
struct DragTest : ::testing::Test, test::Stage {
    SceneObject* item = nullptr;
    SceneObject* marker = nullptr;
    Drag* drag = nullptr;

    // The marker stays "Pitem3" whatever name is passed, so build("Item7") puts a marker in the
    // scene that is not numbered for its item. The closing frame lets the components start before
    // a test calls the pointer phases.
    void build(const char* name = "Item3") {
        auto& particles = make("Particles");
        for (int i = 0; i < 3; ++i) make("P" + std::to_string(i), &particles).add<ParticleSystem>().play_on_awake = false;
        sound("ClickSound");
        make("Done");
        item = &toolkit(name, {-1, 0, 0}, 4);
        item->set_local_euler({0, 0, 20});
        item->add<BoxCollider>();
        item->add<ButtonEffect>();
        marker = &toolkit("Pitem3", {2, 1, 0}, 0);
        drag = &item->add<Drag>();
        frame();
    }
    SceneObject& toolkit(const std::string& name, Vec3 at, int order) {
        auto& o = make(name);
        o.set_local_position(at);
        o.add<ToolkitSprite>().sorting_order = order;
        return o;
    }
    static const ToolkitSprite& look(const SceneObject& o) { return o.get<ToolkitSprite>(); }
    // Presses the item's exact centre, so there is no grab offset and the points given to drag_to
    // are the item's own positions.
    void press() { Stage::press(*drag, -1, 0); }
    void drag_to(float x, float y) { Stage::drag_to(*drag, x, y); }
};

TEST_F(DragTest, PickUpDropsThePulseAndReleaseGivesANewOne) {
    build();
    press();
    EXPECT_EQ(look(*item).sorting_order, 50);
    EXPECT_FLOAT_EQ(look(*marker).color.a, 0.5f);
    EXPECT_EQ(item->local_euler().z, 0);
    // The tween has to stop within the press itself, while the component's removal is checked only
    // after the next frame.
    EXPECT_FALSE(tween::is_tweening(*item));
    EXPECT_TRUE(playing(find("ClickSound")));
    frame();
    EXPECT_FALSE(item->try_get<ButtonEffect>());

    drag_to(1.5f, 0.5f);  // 0.5 off on both axes: not there
    drag->on_pointer_up();
    // The new pulse is there at once, before the flight home has run; position and sorting order
    // are checked after it.
    EXPECT_TRUE(item->try_get<ButtonEffect>());
    advance(DraggableTool::kHomeSeconds);
    EXPECT_EQ(item->local_position(), Vec3(-1, 0, 0));
    EXPECT_EQ(look(*item).sorting_order, 4);
    EXPECT_FLOAT_EQ(look(*marker).color.a, 0);
}

TEST_F(DragTest, WithinASquareOfItsMarkerTheItemIsParkedUnderDone) {
    build();
    press();
    // No release follows: coming close enough during the drag is what parks the item. Here 2 -
    // 1.75 and 1.25 - 1 are both 0.25, while 0.5 on both axes was too far in the test above.
    drag_to(1.75f, 1.25f);  // 0.25 off on both axes
    EXPECT_EQ(look(*item).color, (Color{0, 0, 0, 0}));
    EXPECT_EQ(item->parent(), &find("Done"));
    EXPECT_FLOAT_EQ(look(*marker).color.a, 1);
    EXPECT_TRUE(playing(find("ParSound")));
    frame();
    EXPECT_FALSE(item->try_get<Drag>());
    EXPECT_FALSE(item->try_get<BoxCollider>());
}

// The drag ends exactly on "Pitem3", where a served item would be parked, so an unmoved item shows
// that number 0 stops both the press and the drag.
TEST_F(DragTest, AnUnnumberedItemIgnoresThePointer) {
    build("Item7");
    press();
    drag_to(2, 1);
    EXPECT_EQ(item->position(), Vec3(-1, 0, 0));
    EXPECT_EQ(look(*item).sorting_order, 4);
    EXPECT_TRUE(item->try_get<ButtonEffect>());
}

}  // namespace
