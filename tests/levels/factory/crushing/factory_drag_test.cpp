// The crushing factory's tool: how its layered children are drawn held and
// let go, its close arrival, and an arrival without a cheer.
#include <gtest/gtest.h>

#include <string>

#include "levels/factory/crushing/factory_drag.h"
#include "platform/engine/engine.h"
#include "tests/support/stage.h"

using namespace eng;

namespace {

// A tool at (-1, 0) drawn at order 10 with two children (5 and 7, as a scene
// might leave them), and its marker exactly 0.4 above it, with three
// children at alpha 0.2.
struct ToolStage : test::Stage {
    SceneObject* tool;
    SceneObject* marker;
    SceneObject* kids[2];
    SceneObject* marks[3];
    FactoryDrag* drag;

    explicit ToolStage(const std::string& name) {
        tool = &sprite(name, {-1, 0, 0}, 10);
        kids[0] = &sprite("Kid0", {0, 0, 0}, 5, tool);
        kids[1] = &sprite("Kid1", {0, 0, 0}, 7, tool);
        marker = &sprite("P" + name, {-1, 0.4f, 0});
        for (int k = 0; k < 3; ++k) {
            marks[k] = &sprite("Mark" + std::to_string(k), {0, 0, 0}, 0, marker);
            marks[k]->get<SpriteRenderer>().color.a = 0.2f;
        }
        drag = &tool->add<FactoryDrag>();
        frame();
    }
    void expect_kids(int a, int b) const {
        EXPECT_EQ(order(*kids[0]), a);
        EXPECT_EQ(order(*kids[1]), b);
    }
    void expect_marks(float a, float b, float last) const {
        EXPECT_FLOAT_EQ(alpha(*marks[0]), a);
        EXPECT_FLOAT_EQ(alpha(*marks[1]), b);
        EXPECT_FLOAT_EQ(alpha(*marks[2]), last);
    }
};

struct Layers {
    const char* tool;
    int held0, held1;  // the children's orders while the tool is held (at 50)
    int rest0, rest1;  // after the release (the tool back at its own 10)
    float marks_held;  // the marker's children but the last, while held
    float marks_rest;
};

TEST(FactoryDragLayers, HeldAndLetGoFourTenthsAwayTheChildrenKeepTheirPlace) {
    const Layers cases[] = {
        {"Oil", 51, 7, 11, 7, 0.2f, 0.2f},
        {"CocoJar", 51, 49, 11, 9, 0.5f, 0},
        {"Crusher", 51, 52, 11, 12, 0.2f, 0.2f},
        {"Shelf", 5, 7, 5, 7, 0.2f, 0.2f},  // any other tool: only the common steps
    };
    for (const Layers& c : cases) {
        SCOPED_TRACE(c.tool);
        ToolStage t(c.tool);
        t.press(*t.drag, -1, 0);
        EXPECT_EQ(test::Stage::order(*t.tool), 50);
        EXPECT_FLOAT_EQ(test::Stage::alpha(*t.marker), 0.5f);
        t.expect_kids(c.held0, c.held1);
        t.expect_marks(c.marks_held, c.marks_held, 0.2f);

        t.drag_to(*t.drag, -1, 0);  // exactly 0.4 from the marker is not there
        EXPECT_FLOAT_EQ(t.drag->distance, 0.4f);
        EXPECT_TRUE(t.tool->active_self());
        t.drag->on_pointer_up();
        EXPECT_EQ(t.tool->local_position(), Vec3(-1, 0, 0));
        EXPECT_EQ(test::Stage::order(*t.tool), 10);
        EXPECT_FLOAT_EQ(test::Stage::alpha(*t.marker), DraggableTool::kGhostAlpha);  // back to its ghost
        t.expect_kids(c.rest0, c.rest1);
        t.expect_marks(c.marks_rest, c.marks_rest, 0.2f);
    }
}

TEST(FactoryDragArrival, JustInsideItArrivesWithABurstAndNoCheer) {
    ToolStage t("CocoJar");
    t.press(*t.drag, -1, 0);
    t.drag_to(*t.drag, -1, 0.015625f);  // 0.384 from the marker
    EXPECT_FALSE(t.tool->active_self());
    EXPECT_EQ(t.bursts_playing(), 1);
    EXPECT_TRUE(test::Stage::playing(eng::find("ParSound")));
    EXPECT_EQ(t.cheers_playing(), 0);
    // Only the marker itself turns opaque; its children keep the half alpha.
    EXPECT_FLOAT_EQ(test::Stage::alpha(*t.marker), 1);
    t.expect_marks(0.5f, 0.5f, 0.2f);
}

}  // namespace
