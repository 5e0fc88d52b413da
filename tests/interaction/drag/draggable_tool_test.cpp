// The draggable tool's shared steps, on the tool as the contract has it (a
// seed bag whose hand-over is only recorded). The pointer phases are called
// directly, with the pointer moved by real input events; one test goes
// through picking as the engine delivers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/drag/draggable_tool.h"
#include "interaction/effects/highlights.h"
#include "platform/physics/colliders.h"
#include "platform/tween/tween.h"
#include "tests/support/stage.h"

using namespace eng;

namespace {

// The contract's defaults; the hand-over notes the marker it was given.
struct ContractTool : DraggableTool {
    std::vector<std::string> hand_overs;
    static void describe(Describer<ContractTool>& d) { describe_tool(d); }
    void hand_over() override { hand_overs.push_back(marker().name); }
};

struct DragStage : test::Stage {
    SceneObject* tool = nullptr;
    SceneObject* marker = nullptr;
    ContractTool* drag = nullptr;
    std::vector<std::string> events;

    // The bag waits at (-2, 0) with sorting order 5; its marker lies at
    // (2, 0, marker_z), hidden in the scene until the bag's turn.
    explicit DragStage(float marker_z = 0) {
        static bool registered = false;
        if (!registered) Registry::instance().add<ContractTool>("ContractTool"), registered = true;
        tool = &sprite("SeedBag", {-2, 0, 0}, 5);
        tool->add<BoxCollider>().size = {1, 1, 0.2f};
        marker = &sprite("PSeedBag", {2, 0, marker_z});
        marker->get<SpriteRenderer>().color.a = 0;
        drag = &tool->add<ContractTool>();
        drag->ActionDownEvent.push_back([this] { events.push_back("down"); });
        drag->ActionMoveEvent.push_back([this] { events.push_back("move"); });
        drag->ActionUpEvent.push_back([this] { events.push_back("up"); });
        frame();  // start: home and sorting order taken
    }
    const std::vector<std::string>& hand_overs() const { return drag->hand_overs; }

    void press(float x, float y) { Stage::press(*drag, x, y); }
    void drag_to(float x, float y) { Stage::drag_to(*drag, x, y); }
    void release() { drag->on_pointer_up(); }
    Vec3 at() const { return tool->position(); }
};

struct DraggableToolTest : ::testing::Test, DragStage {};

TEST_F(DraggableToolTest, ReleasedShortOfItsMarkerTheToolGoesHomeAndItsGhostStays) {
    EXPECT_FLOAT_EQ(alpha(*marker), DraggableTool::kGhostAlpha) << "its turn: the ghost shows where it goes";
    press(-2, 0);
    EXPECT_EQ(order(*tool), 50);
    EXPECT_FLOAT_EQ(alpha(*marker), 0.5f);
    EXPECT_TRUE(playing(find("TouchSound")));

    drag_to(0.5f, 0.25f);
    EXPECT_EQ(at(), Vec3(0.5f, 0.25f, 0));
    EXPECT_NEAR(drag->distance, 1.5207f, 1e-4f);

    release();
    // Home in a short flight, not a jump.
    advance(DraggableTool::kHomeSeconds / 2);
    EXPECT_GT(tool->local_position().x, -2);
    EXPECT_LT(tool->local_position().x, 0.5f);
    advance(DraggableTool::kHomeSeconds);
    EXPECT_EQ(tool->local_position(), Vec3(-2, 0, 0));
    EXPECT_FALSE(tween::is_tweening(*tool));
    EXPECT_EQ(order(*tool), 5);
    EXPECT_FLOAT_EQ(alpha(*marker), DraggableTool::kGhostAlpha);
    EXPECT_TRUE(tool->active_self());
    EXPECT_TRUE(engine.platform().cursor_visible);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "move", "up"}));
    EXPECT_TRUE(hand_overs().empty());
    EXPECT_EQ(bursts_playing(), 0);
}

TEST_F(DraggableToolTest, CloseEnoughWhileHeldItArrivesAtOnce) {
    press(-2, 0);
    drag_to(1.25f, 0);  // 0.75 from the marker, the finger still down
    EXPECT_FLOAT_EQ(drag->distance, 0.75f);
    EXPECT_EQ(bursts_playing(), 1);
    EXPECT_EQ(cheers_playing(), 1);
    EXPECT_TRUE(playing(find("ParSound")));
    EXPECT_FLOAT_EQ(alpha(*marker), 1);
    EXPECT_FALSE(tool->active_self());
    EXPECT_EQ(hand_overs(), (std::vector<std::string>{"PSeedBag"}));
    // The move event still comes; the engine sends no release to an
    // inactive tool, so it neither goes home nor hides its marker.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "move"}));
    EXPECT_FALSE(drag->is_live());
}

struct Reach {
    const char* what;
    float marker_z;
    float x;  // where the tool is dragged, on y 0
    float distance;
    bool arrives;
};

TEST(DraggableToolReach, TheThresholdIsStrictAndTheDistanceThreeDimensional) {
    const Reach cases[] = {
        {"exactly 1.0 is not there", 0, 1, 1, false},
        {"a hair closer is", 0, 1.015625f, 0.984375f, true},
        {"a marker lower down counts its z", 0.75f, 1.5f, 0.901388f, true},
        {"close in x y, too far in z", 1, 1.5f, 1.118034f, false},
        {"right above a marker at z 1: exactly 1.0", 1, 2, 1, false},
    };
    for (const Reach& c : cases) {
        SCOPED_TRACE(c.what);
        DragStage t(c.marker_z);
        t.press(-2, 0);
        t.drag_to(c.x, 0);
        EXPECT_NEAR(t.drag->distance, c.distance, 1e-5f);
        EXPECT_EQ(!t.tool->active_self(), c.arrives);
        EXPECT_EQ(t.hand_overs().size(), c.arrives ? 1u : 0u);
    }
}

TEST_F(DraggableToolTest, EachPickUpTakesItsOwnOffset) {
    press(-2.5f, 0.25f);  // off the bag's centre
    drag_to(0, 0.25f);
    EXPECT_EQ(at(), Vec3(0.5f, 0, 0));
    release();
    advance(DraggableTool::kHomeSeconds);

    press(-1.75f, -0.25f);  // the other side this time: the bag must not jump
    EXPECT_EQ(at(), Vec3(-2, 0, 0));
    drag_to(-1.25f, -0.25f);
    EXPECT_EQ(at(), Vec3(-1.5f, 0, 0));
    release();

    // Caught on its way home, it stays under the finger.
    advance(DraggableTool::kHomeSeconds / 2);
    Vec3 caught = at();
    EXPECT_LT(caught.x, -1.5f);
    EXPECT_GT(caught.x, -2);
    drag->on_pointer_down();
    advance(DraggableTool::kHomeSeconds);
    EXPECT_EQ(at(), caught);
}

TEST_F(DraggableToolTest, TheHighlightWaitsWhileTheToolIsHeld) {
    tool->add<ScaleBtnEffect>();
    advance(0.1);
    press(-2, 0);
    Vec3 held = tool->local_scale();
    advance(0.3);
    EXPECT_EQ(tool->local_scale(), held);
    ASSERT_EQ(scene().tweens().tweens_of(*tool).size(), 1u);
    EXPECT_TRUE(scene().tweens().tweens_of(*tool)[0]->paused);

    release();
    advance(0.1);
    EXPECT_NE(tool->local_scale(), held);
    EXPECT_FALSE(scene().tweens().tweens_of(*tool)[0]->paused);
}

TEST_F(DraggableToolTest, ThroughPickingAShortDragGoesHomeAndALongOneArrives) {
    using T = InputEvent::Type;
    mouse(T::MouseDown, -2, 0);
    mouse(T::MouseMove, -1, 0.5f);
    mouse(T::MouseMove, 0, 0.5f);
    EXPECT_EQ(at(), Vec3(0, 0.5f, 0));
    mouse(T::MouseUp, 0, 0.5f);
    advance(DraggableTool::kHomeSeconds);
    EXPECT_EQ(at(), Vec3(-2, 0, 0));
    EXPECT_FLOAT_EQ(alpha(*marker), DraggableTool::kGhostAlpha);

    mouse(T::MouseDown, -2, 0);
    for (float x = -1.5f; x <= 2; x += 0.5f) mouse(T::MouseMove, x, 0);
    EXPECT_FALSE(tool->active_self());
    mouse(T::MouseUp, 2, 0);
    EXPECT_FLOAT_EQ(alpha(*marker), 1);  // no release reached the arrived bag
    EXPECT_EQ(hand_overs().size(), 1u);
    // Seven steps up to x 1.5, where it arrived; the step to x 2 reached nothing.
    std::vector<std::string> expected{"down", "move", "move", "up", "down"};
    expected.insert(expected.end(), 7, "move");
    EXPECT_EQ(events, expected);
}

}  // namespace
