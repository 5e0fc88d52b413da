/*
 * Sends taps, drags, rubs, turns and touches through the play driver and reads their effect from
 * counters on the objects that receive them. Gestures are aimed by object name or by world point.
 * The counters' phase lists, pointer positions and final places then show what arrived, where and
 * in what order. Within a table the cases share one scene, so each either resets the object first
 * or starts where the case before it ended.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/driver/script_runner.h"
#include "tests/platform/driver/driver_fixture.h"

using namespace eng;

namespace {

struct DriverPointerTest : ::testing::Test, test::DriverFixture {};

using Phases = std::vector<std::string>;

TEST_F(DriverPointerTest, TapReachesDownThenUpOnTheAimedObject) {
    auto& plain = counter("Plain", {1, 1, 0});
    // The collider sits off the object's position: a tap must aim at the
    // collider, or it misses.
    auto& offset = counter("Offset", {-3, 0, 0});
    // Puts the box around (-1.8, 0.5) in the world, from x -2.0 to -1.6, while the object itself
    // stands at (-3, 0), well outside it.
    offset.object().get<BoxCollider>().center = {1.2f, 0.5f, 0};
    offset.object().get<BoxCollider>().size = {0.4f, 0.4f, 0.2f};
    auto& parent = make("Cocos");
    parent.set_local_position({3, -2, 0});
    make("Pod0", &parent);
    // The second child, after Pod0, so `Cocos/#1` and `Cocos/Pod1` both lead here. Its world
    // position is (3.5, -1.5).
    auto& pod = counter("Pod1", {0.5f, 0.5f, 0}, &parent);

    struct Case {
        const char* object;
        test::PointerCounter* reached;
    } cases[] = {{"Plain", &plain}, {"Offset", &offset}, {"Cocos/#1", &pod}, {"Cocos/Pod1", &pod}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.object);
        // Pod1 is tapped by two rows, so the phases of the first tap must not remain for the
        // second.
        c.reached->phases.clear();
        driver.tap(c.object);
        // A tap has a drag phase even though the pointer stays in place. The counter folds
        // repeated drags into one entry, so the number of frames held does not show.
        EXPECT_EQ(c.reached->phases, (Phases{"down", "drag", "up"}));
    }
    // Four taps, four presses in all: none reached a second counter on the way.
    EXPECT_EQ(plain.downs + offset.downs + pod.downs, 4);
    EXPECT_FALSE(driver.pointer_held());
    EXPECT_THROW(driver.tap("Nowhere"), DriverError);
}

TEST_F(DriverPointerTest, DragMovesThePointerSoAFollowerEndsOnItsTarget) {
    make("PSeedBag").set_local_position({2, 1.5f, 0});
    auto& bag = counter("SeedBag", {0, 0, 0});
    // The bag keeps the offset it was grabbed at. Pressed at the collider's centre, that offset is
    // (-0.3, -0.2), so the pointer must end at (2.3, 1.7) for the bag itself to land on (2, 1.5).
    bag.follow = true;
    // Grabbed away from its own position, as a child grabs a tool's corner.
    bag.object().get<BoxCollider>().center = {0.3f, 0.2f, 0};

    // The order of the rows matters, as the bag is not put back between them. "By a vector" starts
    // from (-1, -2), where the row before left it, and adds (3, 0) to land on (2, -2).
    struct Case {
        const char* what;
        std::function<void()> drag;
        Vec2 lands;
    } cases[] = {
        {"to an object", [&] { driver.drag_to("SeedBag", "PSeedBag", 0.5); }, {2, 1.5f}},
        {"to a point", [&] { driver.drag_to("SeedBag", Vec2{-1, -2}, 0.5); }, {-1, -2}},
        {"by a vector", [&] { driver.drag_by("SeedBag", {3, 0}, 1); }, {2, -2}},
        {"in three steps",
         [&] {
             // The separate calls must land the bag where a single `drag_to` does, so `move_to`
             // has to allow for the grab offset too.
             driver.press("SeedBag");
             driver.move_to("PSeedBag", 0.5);
             driver.release();
         },
         {2, 1.5f}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count below belongs to one drag. The shortest lasts 0.5 s,
        // which is 30 steps at 60 frames a second.
        bag.drags = 0;
        c.drag();
        Vec3 p = bag.object().position();
        EXPECT_NEAR(p.x, c.lands.x, 1e-3);
        EXPECT_NEAR(p.y, c.lands.y, 1e-3);
        EXPECT_GE(bag.drags, 30);  // one step a frame, not one jump
    }
    EXPECT_EQ(bag.ups, 4);
}

// A phone sends several events between two frames, and a quick hand does
// too: a press, its moves and even its release may all come in one frame.
// The press lands where it went down, the drag follows to the latest point,
// and a release there comes after a drag step on it.
TEST_F(DriverPointerTest, EventsOfOneFrameAimThePressWhereItWentDown) {
    auto& tool = counter("Tool", {0, 0, 0});
    tool.follow = true;
    auto& place = counter("Place", {2, 1, 0});  // under the end of the carry

    struct Case {
        const char* what;
        std::function<void()> carry;
        Phases phases;
    } cases[] = {
        {"press, moves and release in one frame",
         [&] {
             // The 0.5 s given to `move_to` takes no game time inside the block; the script case
             // below measures this as a single frame step.
             driver.in_one_frame([&] {
                 driver.press("Tool");
                 driver.move_to("Place", 0.5);
                 driver.release();
             });
         },
         {"down", "drag", "up"}},
        {"a finger's down, moves and up in one frame",
         [&] {
             driver.in_one_frame([&] {
                 driver.finger_down(3, {0, 0});
                 driver.finger_move(3, {1, 0.5f});
                 driver.finger_up(3, {2, 1});
             });
         },
         {"down", "drag", "up"}},
        {"press and moves in one frame, release later",
         [&] {
             driver.in_one_frame([&] {
                 driver.press("Tool");
                 driver.move_to("Place", 0.5);
             });
             // Frames pass here while the pointer is held. The drags they bring fold into one
             // entry, so the phases match those of the other cases.
             driver.wait(0.1);
             driver.release();
         },
         {"down", "drag", "up"}},
        {"a flick over three frames", [&] { driver.flick("Tool", "Place", 0.05); }, {"down", "drag", "up"}},
        {"a flick in one frame", [&] { driver.flick("Tool", "Place", 0); }, {"down", "drag", "up"}},
        {"a script's in-one-frame block, one frame of game time",
         [&] {
             double before = engine.time();
             ScriptOutcome out = run_script(
                 driver, parse_script("in-one-frame\npress Tool\nmove-to Place in 0.5\nrelease\nend\n"), "quick.play");
             EXPECT_TRUE(out.ok) << out.message;
             EXPECT_NEAR(engine.time() - before, runner.step(), 1e-9);
         },
         {"down", "drag", "up"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each carry leaves the tool at (2, 1), on top of Place, so it has to return to the origin
        // before the next press.
        tool.object().set_position({0, 0, 0});
        tool.phases.clear();
        tool.seen.clear();
        c.carry();
        EXPECT_EQ(tool.phases, c.phases);
        // Must stop the test here, because `front()` on an empty vector is undefined.
        ASSERT_FALSE(tool.seen.empty());
        EXPECT_NEAR(tool.seen.front().x, 0, 1e-3);  // pressed where it went down
        Vec3 p = tool.object().position();
        EXPECT_NEAR(p.x, 2, 1e-3);
        EXPECT_NEAR(p.y, 1, 1e-3);
    }
    // Place has a collider of its own where the carry ends. A press aimed at the latest point
    // instead of the first would have counted here.
    EXPECT_EQ(place.downs, 0);
    EXPECT_THROW(driver.end_one_frame(), DriverError);  // nothing to end
}

TEST_F(DriverPointerTest, RubCirclesTheColliderCentreAndTurnSweepsTheAngle) {
    auto& splash = counter("Splash", {1, 1, 0});
    driver.rub("Splash", 1);
    ASSERT_GT(splash.seen.size(), 50u);
    float nearest = 1e9f, farthest = 0;
    // Starts at 1 to leave out the press itself, which need not lie on the circle.
    for (size_t i = 1; i < splash.seen.size(); ++i) {
        // Distance from the centre of a box of size 1. Staying under 0.5 keeps the pointer within
        // the box in every direction.
        float r = glm::length(Vec2(splash.seen[i]) - Vec2(1, 1));
        nearest = std::min(nearest, r), farthest = std::max(farthest, r);
    }
    EXPECT_GT(nearest, 0.1f);   // it wiggles ...
    EXPECT_LT(farthest, 0.5f);  // ... without leaving the object
    EXPECT_EQ(splash.phases.back(), "up");

    auto& wheel = counter("Wheel", {-2, 0, 0});
    wheel.object().get<BoxCollider>().size = {2, 2, 0.2f};
    driver.turn("Wheel", 120, 1);
    Vec2 first = Vec2(wheel.seen.front()) - Vec2(-2, 0);
    Vec2 last = Vec2(wheel.seen.back()) - Vec2(-2, 0);
    // The angles are subtracted without unwrapping, so the sweep must not cross 180 degrees, where
    // atan2 jumps to -180. From 0 to 120 gives 120, but from 90 to 210 would read as -150 - 90 =
    // -240.
    float swept = (std::atan2(last.y, last.x) - std::atan2(first.y, first.x)) * kRadToDeg;
    EXPECT_NEAR(swept, 120, 1);
    EXPECT_NEAR(glm::length(first), glm::length(last), 1e-3);
    EXPECT_GT(glm::length(first), 0.5f);  // held out on the rim, not the hub
}

TEST_F(DriverPointerTest, PressingTwiceOrReleasingNothingIsAMistake) {
    counter("Tool", {0, 0, 0});
    EXPECT_THROW(driver.release(), DriverError);
    driver.press("Tool");
    // The refused press leaves the first one held, so the release that follows still succeeds.
    EXPECT_THROW(driver.press("Tool"), DriverError);
    driver.release();
    // No finger 3 was put down, so there is nothing to move.
    EXPECT_THROW(driver.finger_move(3, {0, 0}), DriverError);
}

TEST_F(DriverPointerTest, FingersAreTouchesByIdAtWorldPoints) {
    auto& tool = counter("Tool", {1, 0, 0});
    driver.finger_down(2, {1, 0});
    const Touch* t = engine.input().touch(2);
    ASSERT_TRUE(t);
    // The touch is still in its first phase when `finger_down` returns, yet the press has already
    // reached the tool.
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_EQ(tool.downs, 1);  // a first touch is the pointer
    driver.finger_move(2, {1.2f, 0.1f});
    Vec3 w = tool.pointer_world();
    EXPECT_NEAR(w.x, 1.2f, 1e-3);
    EXPECT_NEAR(w.y, 0.1f, 1e-3);
    driver.finger_up(2);
    EXPECT_EQ(tool.ups, 1);
}

TEST_F(DriverPointerTest, InTheBackgroundOnlyRealTimePassesAndSoundPauses) {
    double game = engine.time(), real = engine.real_time();
    driver.background();
    EXPECT_TRUE(engine.platform().in_background);
    EXPECT_TRUE(audio->paused);
    driver.wait(1);
    // Game time must not move at all in the background, while real time advances by the full
    // second.
    EXPECT_DOUBLE_EQ(engine.time(), game);
    EXPECT_NEAR(engine.real_time(), real + 1, 1e-9);
    driver.foreground();
    EXPECT_FALSE(audio->paused);
    driver.wait(0.5);
    EXPECT_NEAR(engine.time(), game + 0.5, 1e-9);
    // The driver's own clock counts game time: 0.5 s of the 1.5 s waited. Going to the background
    // and back adds nothing to it.
    EXPECT_NEAR(driver.game_time(), 0.5, 1e-9);
}

}  // namespace
