/*
 * Lets small scenes run through the physics and checks where bodies end up when they fall, rest,
 * bounce, slide, are thrown or are moved by the game. A typical test builds objects with the
 * fixture's helpers, sets fields on a body, lets frames pass and reads position and velocity back.
 * Physics goes in fixed steps of 1/50 s while the fixture's frames come 60 a second, so one frame
 * may hold no step, and the worked numbers count steps. Tests that play several scenes in turn
 * clear the scene before each, so no body meets those of the case before. The last test simulates
 * nothing and only writes and reads fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_settings.h"
#include "tests/platform/physics/physics_fixture.h"

using namespace eng;

namespace {

struct BodiesTest : ::testing::Test, test::PhysicsFixture {};

// A pod hanging at y = 3 above a ground whose top is at y = 0.5.
struct LandingCase {
    const char* what;
    // Gets the fixture as an argument because the builders capture nothing. The object returned is
    // the one that is given the Rigidbody, which need not be the one with the collider.
    std::function<SceneObject&(BodiesTest&)> build;  // returns the falling object
    // Height of the object's origin at rest: the ground's top plus the distance from the origin
    // down to the collider's lowest edge, so 0.5 + 0.25 = 0.75 for a pod half a unit tall.
    float rest_y;
};

TEST_F(BodiesTest, AHangingBodyFallsWhenItsGravityIsSwitchedOnAndStaysOnTheGround) {
    const LandingCase cases[] = {
        {"box collider on the body, wide ground box",
         [](BodiesTest& t) -> SceneObject& {
             t.box("Ground", {0, 0, 0}, {10, 1, 0.2f});
             // The pod spans z 0.4 to 0.6 and the ground -0.1 to 0.1. They share no depth, yet the
             // pod must land, so contact goes by x and y alone.
             return t.box("Pod", {0, 3, 0.5f}, {0.5f, 0.5f, 0.2f});
         },
         0.75f},
        {"ground sized by its object's scale",
         [](BodiesTest& t) -> SceneObject& {
             // With no size given the box is 1 by 1, and the scale of 10 makes it as wide as the
             // ground of the first case.
             t.box("Ground", {0, 0, 0}).set_local_scale({10, 1, 1});
             return t.box("Pod", {0, 3, 0.5f}, {0.5f, 0.5f, 0.2f});
         },
         0.75f},
        {"collider on a child of the body",
         [](BodiesTest& t) -> SceneObject& {
             t.box("Ground", {0, 0, 0}, {10, 1, 0.2f});
             auto& pod = t.make("Pod");
             pod.set_local_position({0, 3, 0.5f});
             // The shell's centre is 0.25 below the pod and its half height is 0.25, so its lower
             // edge is 0.5 below the pod's origin, which comes to rest at 0.5 + 0.5 = 1.0.
             t.box("Shell", {0, -0.25f, 0}, {0.5f, 0.5f, 0.2f}, &pod);
             return pod;
         },
         1.0f},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.what);
        scene().clear();
        SceneObject& pod = c.build(*this);
        auto& rb = pod.add<Rigidbody>();
        rb.use_gravity = false;
        advance(1);
        EXPECT_NEAR(pod.position().y, 3, 1e-4) << "hangs while gravity is off";

        rb.use_gravity = true;
        step_frames();
        // The body has hung still for a second by now, so switching gravity on must set a resting
        // body moving at once.
        EXPECT_LT(pod.position().y, 3);
        advance(3);
        EXPECT_NEAR(pod.position().y, c.rest_y, 0.05);
        float landed = pod.position().y;
        advance(2);
        EXPECT_NEAR(pod.position().y, landed, 1e-3) << "stays on the ground";
        EXPECT_NEAR(pod.position().x, 0, 1e-3);
        EXPECT_NEAR(pod.position().z, 0.5f, 1e-6) << "the physics leaves z alone";
        EXPECT_NEAR(rb.velocity.y, 0, 0.05);
    }
}

// Two pods hang one above the other, the lower one half under the upper;
// the upper is plucked first and falls past it onto the ground.
TEST_F(BodiesTest, HangingBodiesStayWhereTheyHangWhateverFallsPastThem) {
    // The upper pod covers x -0.35 to 0.35 and the lower one 0 to 0.7, so the fall leads straight
    // through the lower pod's left half. Two colliding bodies would stop or push each other there.
    box("Ground", {0, 0, 0}, {10, 1, 0.2f});
    auto& upper = box("Upper", {0, 4, 0}, {0.7f, 0.9f, 0.2f});
    auto& lower = box("Lower", {0.35f, 2.5f, 0}, {0.7f, 0.9f, 0.2f});
    auto& zone = trigger("Zone", {0.35f, 2.5f, 0}, {0.2f, 0.2f, 0.2f});
    auto& probe = zone.add<test::TriggerProbe>();
    for (auto* pod : {&upper, &lower}) pod->add<Rigidbody>().use_gravity = false;
    advance(0.5);
    // Looked at before the upper pod is let go: its right edge at x 0.35 would pass through the
    // zone, which begins at x 0.25, and could add a second name.
    EXPECT_EQ(probe.met, std::vector<std::string>{"Lower"}) << "a trigger still sees a hanging body";

    upper.get<Rigidbody>().use_gravity = true;
    advance(3);
    EXPECT_NEAR(upper.position().y, 0.95f, 0.05) << "it fell past the lower pod onto the ground";
    EXPECT_NEAR(upper.position().x, 0, 1e-3);
    // Compared exactly, so even the slightest nudge from the passing pod fails.
    EXPECT_EQ(lower.position(), Vec3(0.35f, 2.5f, 0)) << "the lower pod was not knocked loose";
}

TEST_F(BodiesTest, AnObjectMovedByTheGameTakesItsBodyAlong) {
    box("Ground", {0, 0, 0}, {10, 1, 0.2f});
    auto& pod = box("Pod", {0, 3, 0}, {0.5f, 0.5f, 0.2f});
    pod.add<Rigidbody>();
    advance(3);
    // The pod has to be at rest before it is moved, so that the move is made on a settled body.
    ASSERT_NEAR(pod.position().y, 0.75f, 0.05);
    pod.set_position({3, 4, 0});
    frame();
    EXPECT_NEAR(pod.position().x, 3, 1e-3);
    // Not exactly 4, because a step in this frame may already have let it drop a little.
    EXPECT_GT(pod.position().y, 3.5f);
    advance(3);
    EXPECT_NEAR(pod.position().x, 3, 1e-3);
    EXPECT_NEAR(pod.position().y, 0.75f, 0.05);
}

TEST_F(BodiesTest, KinematicBodiesAndPlainCollidersFollowTheirTransform) {
    auto& lift = box("Lift", {0, 0, 0}, {2, 0.2f, 0.2f});
    lift.add<Rigidbody>().is_kinematic = true;
    auto& pod = box("Pod", {0, 1, 0}, {0.5f, 0.5f, 0.2f});
    pod.add<Rigidbody>();
    advance(2);
    // The lift's top is at 0.1 and the pod's half height is 0.25, so it rests at 0.35.
    ASSERT_NEAR(pod.position().y, 0.35f, 0.05);
    // The game moves the lift down and away; the pod falls with nothing under it.
    lift.set_position({0, -5, 0});
    advance(0.5);
    // Half a second of free fall is about 1.2 units, well past 0 from 0.35. The pod was resting,
    // so it has to notice that its support has gone.
    EXPECT_LT(pod.position().y, 0);
    EXPECT_NEAR(lift.position().y, -5, 1e-6) << "nothing moves a kinematic body but the game";
}

TEST_F(BodiesTest, ARigidbody2DWaitsForItsSimulationThenTakesForceAndSpin) {
    auto& cart = make("Cart");
    // The corners average to (0, 0), so turning about the shape's centre does not swing the
    // object's position, and the y check at the end can be tight.
    cart.add<PolygonCollider2D>().points = {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0, 0.5f}};
    auto& rb = cart.add<Rigidbody2D>();
    rb.gravity_scale = 0;
    rb.set_simulated(false);
    rb.add_force({190, 0});  // dropped: the body is out of the simulation
    advance(1);
    EXPECT_NEAR(cart.position().x, 0, 1e-6);
    EXPECT_NEAR(cart.euler().z, 0, 1e-6);

    rb.set_simulated(true);
    rb.add_force({190, 0});  // one step of 190 N on 1 kg: 3.8 m/s
    rb.set_angular_velocity(90);
    step_frames();
    // The force counts for one step only. Were it applied again in a second step, or the dropped
    // one added to it, this would be 7.6.
    EXPECT_NEAR(rb.velocity.x, 3.8f, 1e-3);
    EXPECT_NEAR(rb.angular_velocity, 90, 1e-3);
    // Measured from here because the steps just run have already moved and turned the cart.
    Vec3 from = cart.position();
    float turned = cart.euler().z;
    for (int i = 0; i < 60; ++i) frame();  // one second: 50 steps
    EXPECT_GT(from.x, 0);
    EXPECT_NEAR(cart.position().x - from.x, 3.8f, 1e-2);
    EXPECT_NEAR(cart.position().y, 0, 1e-4);
    EXPECT_NEAR(cart.euler().z - turned, 90, 0.1);
}

TEST_F(BodiesTest, ABouncyColliderThrowsAFallingBodyBackUp) {
    // A sweet dropped from y = 3 onto a floor whose top is at y = 0.5.
    struct Case {
        const char* what;
        float sweet, floor;  // bounciness of each
        bool bounces;
    };
    const Case cases[] = {
        {"neither is bouncy", 0, 0, false},
        {"the sweet is", 0.6f, 0, true},
        {"the floor is", 0, 0.6f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene().clear();
        // Each bouncy case leaves the other side at 0, so one springy surface must be enough;
        // multiplying the two values would give no bounce at all.
        box("Floor", {0, 0, 0}, {10, 1, 0.2f}).get<BoxCollider>().bounciness = c.floor;
        auto& sweet = make("Sweet");
        sweet.set_local_position({0, 3, 0});
        auto& shape = sweet.add<PolygonCollider2D>();
        shape.points = {{-0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}};
        shape.bounciness = c.sweet;
        sweet.add<Rigidbody2D>();
        float highest_after_landing = 0;
        bool landed = false;
        // Two seconds are enough: the fall of 2.4 units takes about 0.7 s, and a rebound at 0.6 of
        // the speed rises about 0.86 more in another 0.4 s.
        for (int i = 0; i < 120; ++i) {
            frame();
            // The sweet rests at 0.5 + 0.1 = 0.6, and the extra 0.05 allows for a step that does
            // not end exactly on the floor.
            if (sweet.position().y < 0.65f) landed = true;
            // Recorded only after landing, as the start at y = 3 would otherwise count as the
            // highest point.
            if (landed) highest_after_landing = std::max(highest_after_landing, sweet.position().y);
        }
        // A sweet that never came down would leave the height at 0 and pass the check for no
        // bounce.
        EXPECT_TRUE(landed);
        if (c.bounces)
            EXPECT_GT(highest_after_landing, 0.8f) << "it leaps back up off the floor";
        else
            EXPECT_LT(highest_after_landing, 0.65f) << "it stays where it lands";
    }
}

TEST_F(BodiesTest, AFloorsFrictionSetsHowFarAPushedBodySlides) {
    // A block pushed to 3.8 units/s along a floor slides v^2 / (2 g mu),
    // mu being the square root of the product of the two frictions.
    for (float floor : {0.4f, 0.04f}) {
        SCOPED_TRACE(floor);
        scene().clear();
        box("Floor", {0, 0, 0}, {40, 1, 0.2f}).get<BoxCollider>().friction = floor;
        auto& block = make("Block");
        // The block starts just touching the floor, 0.5 + 0.2 = 0.7, and far to the left: the
        // floor reaches from -20 to 20 and the longer slide is about 5.8 units.
        block.set_local_position({-15, 0.7f, 0});
        block.add<PolygonCollider2D>().points = {{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {-0.2f, 0.2f}};
        auto& rb = block.add<Rigidbody2D>();
        advance(0.5);  // settled on the floor
        float from = block.position().x;
        rb.add_force({190, 0});
        // On the slipperier floor mu is about 0.126 and the block needs about 3.1 s to stop, so
        // six seconds cover both cases.
        advance(6);
        // The 0.4 is the block's own friction, which the test leaves at its default. If that
        // default changes, this number must follow.
        float mu = std::sqrt(0.4f * floor);
        // The tolerance is 15 percent of the expected distance, about 1.84 units for 0.4 and 5.8
        // for 0.04.
        EXPECT_NEAR(block.position().x - from, 3.8f * 3.8f / (2 * 9.81f * mu), 0.15f * 3.8f * 3.8f / (2 * 9.81f * mu));
    }
}

TEST_F(BodiesTest, MassScalesTheForceAndGravityScaleTheFall) {
    struct Case {
        float mass, gravity_scale;
        float expect_vx, expect_vy;  // after the first step
    };
    // Speed after one step is 190 * 0.02 / mass, so mass 4 gives 0.95. The fall is 9.81 * 0.02 *
    // gravity_scale whatever the mass.
    const Case cases[] = {{1, 0, 3.8f, 0}, {2, 0, 1.9f, 0}, {1, 1, 3.8f, -9.81f * 0.02f}, {4, 0.5f, 0.95f, -9.81f * 0.01f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << " gravity " << c.gravity_scale);
        scene().clear();
        auto& o = make("Body");
        auto& rb = o.add<Rigidbody2D>();
        rb.mass = c.mass;
        rb.gravity_scale = c.gravity_scale;
        rb.add_force({190, 0});
        // Stops at the first frame that held a step. A fixed number of frames could run a second
        // one and double the fall speed; the sideways push makes the velocity nonzero in every
        // case.
        for (int i = 0; i < 3 && rb.velocity == Vec2(0, 0); ++i) frame();
        EXPECT_NEAR(rb.velocity.x, c.expect_vx, 1e-3);
        EXPECT_NEAR(rb.velocity.y, c.expect_vy, 1e-3);
    }
}

// A small body thrown at a thin wall, faster than the wall is thick in a
// step: continuous collision stops it at the wall, and a scene whose
// PhysicsSettings switch it off lets it through (so only slow scenes may).
TEST_F(BodiesTest, ContinuousCollisionStopsAFastBodyAtAThinWallUnlessTheSceneSwitchesItOff) {
    struct Case {
        const char* what;
        // The first says whether the scene has a PhysicsSettings at all, the second what is
        // written into it; without one the second is not used.
        bool settings, continuous;
        bool stopped;
    };
    const Case cases[] = {
        {"by default", false, true, true},
        {"settings that keep it", true, true, true},
        {"settings that switch it off", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene().clear();
        if (c.settings) make("PhysicsSettings").add<PhysicsSettings>().continuous = c.continuous;
        // The wall spans x 1.975 to 2.025. At 0.6 a step the ball's centre goes from 1.8 to 2.4
        // and the ball reaches only 0.05 to each side, so it overlaps the wall at neither step and
        // tests of end positions alone would miss it.
        box("Wall", {2, 0, 0}, {0.05f, 4, 0.2f});
        auto& ball = box("Ball", {0, 0, 0}, {0.1f, 0.1f, 0.2f});
        auto& rb = ball.add<Rigidbody2D>();
        rb.gravity_scale = 0;
        rb.velocity = {30, 0};  // 0.6 units a step
        advance(0.5);
        EXPECT_EQ(ball.position().x < 2, c.stopped) << "at x " << ball.position().x;
    }
    scene().clear();
    // The last case switched it off, so this shows that the choice does not outlive the scene that
    // made it.
    EXPECT_TRUE(scene().physics().continuous()) << "the default comes back with the settings gone";
}

TEST_F(BodiesTest, FixedStepsGiveTheSameMotionAtAnyFrameRate) {
    for (double fps : {30.0, 60.0, 144.0, 200.0}) {
        SCOPED_TRACE(fps);
        scene().clear();
        auto& o = make("Mover");
        auto& rb = o.add<Rigidbody>();
        rb.use_gravity = false;
        rb.velocity = {1, 0, 0};
        // A runner of its own on the same engine, with this rate's frame length. At 30 a second
        // some frames must hold two steps, and at 200 only one frame in four holds one.
        HeadlessRunner at_rate(engine, 1.0 / fps);
        for (int i = 0; i < int(fps); ++i) at_rate.frame();  // one second: 50 steps of 1/50 s
        // One step moves the body 0.02, far more than the tolerance, so a single step lost or
        // added fails.
        EXPECT_NEAR(o.position().x, 1.0f, 1e-4);
    }
}

TEST_F(BodiesTest, SceneFilesCanSetEveryBodyAndColliderField) {
    struct Case {
        const char* type;
        const char* field;
        Json value;
    };
    const Case cases[] = {
        {"box_collider", "center", Json::array({0.5, 1.5, 0})},
        {"box_collider", "size", Json::array({2, 3, 0.5})},
        {"box_collider", "trigger", true},
        {"box_collider", "bounciness", 0.5},
        {"box_collider", "friction", 0.125},
        {"polygon_collider_2d", "points", Json::array({Json::array({0, 0}), Json::array({1, 0}), Json::array({0, 1})})},
        {"polygon_collider_2d", "trigger", true},
        {"polygon_collider_2d", "bounciness", 0.25},
        {"polygon_collider_2d", "friction", 0.0},
        {"rigidbody", "use_gravity", false},
        {"rigidbody", "is_kinematic", true},
        {"rigidbody", "mass", 2.5},
        {"rigidbody", "velocity", Json::array({1, -2, 0})},
        {"rigidbody_2d", "simulated", false},
        {"rigidbody_2d", "gravity_scale", 0.5},
        {"rigidbody_2d", "mass", 3},
        {"rigidbody_2d", "angular_velocity", 45},
        {"rigidbody_2d", "velocity", Json::array({1.5, 0})},
    };
    auto& o = make("Holder");
    o.set_active(false);  // fields only; nothing simulates
    // None of these fields refers to another object, so a setter that asks for one throws and
    // fails the test.
    RefResolver no_refs = [](const std::string& s) -> ObjectRef { throw SceneError("no " + s); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        Component& comp = o.add(c.type);
        // Looked up by its name in the type's description; a name that is not there gives null and
        // stops the test before it is used.
        const FieldInfo* f = comp.type()->field(c.field);
        ASSERT_TRUE(f);
        f->set(comp, c.value, no_refs);
        // The fractions in the table are exact in binary, such as 0.5 and 0.125, so they survive a
        // float unchanged. A value like 0.1 would come back slightly different and fail.
        EXPECT_EQ(f->get(comp), c.value);
    }
}

}  // namespace
