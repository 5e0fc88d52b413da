/*
 * Drives trigger callbacks through whole frames of a scene and counts what probes on either side
 * of an overlap hear. The fixture puts a trigger zone with a probe at the origin; a test then
 * moves, changes or removes another collider and compares enters, stays and the names met. Counts
 * are read at chosen moments, because the frame in which something enters or goes can still bring
 * a stay. A test that clears the scene has to build the zone again before it uses the shared
 * pointers.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.h"

using namespace eng;

namespace {

using test::TriggerProbe;

struct TriggerTest : ::testing::Test, test::PhysicsFixture {
    // Both pointers refer to things the scene holds, so they must not be used after the scene is
    // cleared or the zone is destroyed, until make_zone() sets them again.
    SceneObject* zone = nullptr;
    TriggerProbe* zone_probe = nullptr;
    TriggerTest() { make_zone(); }
    void make_zone() {
        zone = &trigger("Zone", {0, 0, 0});
        zone_probe = &zone->add<TriggerProbe>();
    }

    // Frames until the first enter reaches the zone (a frame may pass without a physics step).
    void frames_until_enter() {
        // Stops on the very frame of the first enter, so the caller can check exact counts for it.
        // After three frames it gives up, and the caller's assertion fails instead of the loop
        // running on.
        for (int i = 0; i < 3 && zone_probe->enters == 0; ++i) frame();
    }
};

TEST_F(TriggerTest, EnterOnceStayEveryFrameNothingAfterLeaving) {
    auto& visitor = box("Visitor", {5, 0, 0});
    auto& visitor_probe = visitor.add<TriggerProbe>();
    step_frames();
    EXPECT_EQ(zone_probe->enters + zone_probe->stays, 0);

    visitor.set_position({0.8f, 0, 0});
    frames_until_enter();
    ASSERT_EQ(zone_probe->enters, 1);
    EXPECT_EQ(zone_probe->stays, 1) << "the entering frame stays too, after the enter";
    EXPECT_EQ(zone_probe->met, std::vector<std::string>{"Visitor"});

    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(zone_probe->enters, 1);
    // One stay from the entering frame plus ten from the loop makes 11, so a stay comes once per
    // frame.
    EXPECT_EQ(zone_probe->stays, 11);
    // The object that came in hears of it as well.
    EXPECT_EQ(visitor_probe.enters, 1);
    EXPECT_EQ(visitor_probe.stays, 11);
    EXPECT_EQ(visitor_probe.met, std::vector<std::string>{"Zone"});

    visitor.set_position({5, 0, 0});
    step_frames();
    // Read only after the leaving has been stepped through, so a stay heard on the way out is not
    // held against the ten frames that follow.
    int stays = zone_probe->stays;
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(zone_probe->stays, stays);
    EXPECT_EQ(zone_probe->enters, 1);

    visitor.set_position({-0.8f, 0, 0});
    step_frames();
    EXPECT_EQ(zone_probe->enters, 2) << "coming back is a new enter";
}

struct MeetingCase {
    const char* what;
    // Gets the whole fixture, so a case can make objects with its helpers or change the zone
    // itself.
    std::function<void(TriggerTest&)> build;  // puts something overlapping the zone
    int enters;
};

TEST_F(TriggerTest, TriggersMeetEveryKindOfCollider) {
    const MeetingCase cases[] = {
        {"a plain static collider", [](TriggerTest& t) { t.box("Rock", {0.5f, 0, 0}); }, 1},
        {"a kinematic body",
         [](TriggerTest& t) { t.box("Lift", {0.5f, 0, 0}).add<Rigidbody>().is_kinematic = true; }, 1},
        {"a dynamic body",
         [](TriggerTest& t) { t.box("Pod", {0.5f, 0, 0}).add<Rigidbody>().use_gravity = false; }, 1},
        {"a 2D polygon",
         [](TriggerTest& t) {
             auto& o = t.make("Leaf");
             o.set_local_position({0.3f, 0.3f, 0});
             // The fourth point dips to 0.2 between two corners at height 1, which makes the
             // outline concave. The object's offset puts the first corner at (0.3, 0.3).
             o.add<PolygonCollider2D>().points = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.2f}, {0, 1}};
         },
         1},
        {"another trigger", [](TriggerTest& t) { t.trigger("Hole", {0.5f, 0, 0}); }, 1},
        {"something far away", [](TriggerTest& t) { t.box("Far", {5, 0, 0}); }, 0},
        {"its own object's solid collider", [](TriggerTest& t) { t.zone->add<BoxCollider>(); }, 0},
        {"its child's collider", [](TriggerTest& t) { t.box("Lid", {0.2f, 0, 0}, {1, 1, 0.2f}, t.zone); }, 0},
        {"its parent's collider",
         [](TriggerTest& t) {
             auto& basket = t.box("Basket", {0.2f, 0, 0});
             // The centres are at most 0.2 apart whether or not reparenting keeps the world
             // position, so the count of zero has to come from the parent link and not from
             // distance.
             t.zone->set_parent(&basket);
         },
         0},
        {"an inactive object", [](TriggerTest& t) { t.box("Asleep", {0.5f, 0, 0}).set_active(false); }, 0},
        {"a disabled collider",
         [](TriggerTest& t) { t.box("Off", {0.5f, 0, 0}).get<BoxCollider>().set_enabled(false); }, 0},
    };
    for (const MeetingCase& c : cases) {
        SCOPED_TRACE(c.what);
        scene().clear();
        make_zone();
        c.build(*this);
        // A fixed six frames instead of frames_until_enter(): cases that expect nothing need time
        // for a wrong enter to show, and the others need time for a second one.
        for (int i = 0; i < 6; ++i) frame();
        EXPECT_EQ(zone_probe->enters, c.enters);
        // Compares two yes-or-no answers: stays must come exactly when an enter is expected,
        // whatever their number.
        EXPECT_EQ(zone_probe->stays > 0, c.enters > 0);
    }
}

TEST_F(TriggerTest, ATriggerOnAMovingOrKinematicObjectFindsStaticColliders) {
    // Here the zone carries the body and does the moving, while the rock has none and stays still.
    zone->add<Rigidbody>().is_kinematic = true;
    box("Rock", {3, 0, 0});
    step_frames();
    ASSERT_EQ(zone_probe->enters, 0);
    zone->set_position({2.5f, 0, 0});
    frames_until_enter();
    EXPECT_EQ(zone_probe->met, std::vector<std::string>{"Rock"});
}

TEST_F(TriggerTest, AColliderChangedAtRunTimeIsTheColliderThatCounts) {
    auto& rock = box("Rock", {2, 0, 0});
    step_frames();
    // The rock is not moved, so the enter can only come from its new size being noticed.
    rock.get<BoxCollider>().size = {3, 1, 0.2f};  // now reaches x = 0.5
    frames_until_enter();
    EXPECT_EQ(zone_probe->enters, 1);

    zone->get<BoxCollider>().is_trigger = false;  // two plain colliders: no trigger calls
    // Read before any frame runs, so even one late stay after the switch would fail the test.
    int stays = zone_probe->stays;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(zone_probe->stays, stays);
}

TEST_F(TriggerTest, CollidersThatGoMidContactDoNotCrashOrHearMore) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& visitor)> end;
    };
    const Case cases[] = {
        {"visitor destroyed", [](SceneObject& v) { v.destroy(); }},
        {"visitor deactivated", [](SceneObject& v) { v.set_active(false); }},
        {"visitor collider disabled", [](SceneObject& v) { v.get<BoxCollider>().set_enabled(false); }},
        {"visitor collider destroyed", [](SceneObject& v) { v.destroy_component(v.get<BoxCollider>()); }},
    };
    for (const Case& c : cases) {
        // Each ending is tried twice, because removing a collider while its own enter call is
        // running is a different path from removing it between frames.
        for (bool from_inside_the_call : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (from_inside_the_call ? " inside on_trigger_enter" : " between frames"));
            scene().clear();
            make_zone();
            auto& visitor = box("Visitor", {0.5f, 0, 0});
            ObjectRef visitor_ref = visitor;
            // The handler acts on the object it is handed, so the visitor goes while the zone is
            // still being told about it.
            if (from_inside_the_call)
                zone_probe->on_enter = [&](Collider& other) { c.end(other.object()); };
            frames_until_enter();
            ASSERT_EQ(zone_probe->enters, 1);
            if (!from_inside_the_call) c.end(visitor);
            // One frame is left uncounted for the removal to take effect; the five after it must
            // add nothing.
            frame();
            int stays = zone_probe->stays;
            for (int i = 0; i < 5; ++i) frame();
            EXPECT_EQ(zone_probe->stays, stays);
            EXPECT_EQ(zone_probe->enters, 1);
        }
    }
    // Failures in trigger calls are logged with the word "trigger", so this covers all eight runs
    // at once.
    EXPECT_FALSE(log.contains("trigger"));
}

TEST_F(TriggerTest, TheZoneItselfGoingMidContactIsQuiet) {
    auto& visitor = box("Visitor", {0.5f, 0, 0});
    auto& visitor_probe = visitor.add<TriggerProbe>();
    frames_until_enter();
    ASSERT_EQ(visitor_probe.enters, 1);
    // From here on only the visitor's probe may be read, since the zone's probe goes with the
    // zone.
    zone->destroy();
    for (int i = 0; i < 5; ++i) frame();
    int stays = visitor_probe.stays;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(visitor_probe.stays, stays);
}

TEST_F(TriggerTest, AFailingTriggerCallIsLoggedAndTheFrameGoesOn) {
    zone_probe->on_enter = [](Collider&) { throw SceneError("no such seed"); };
    auto& second = zone->add<TriggerProbe>();
    box("Visitor", {0.5f, 0, 0});
    frames_until_enter();
    EXPECT_TRUE(log.contains("\"Zone\" (TriggerProbe) trigger enter: no such seed"));
    EXPECT_EQ(second.enters, 1) << "the next component still hears of it";
    // The probe that threw must go on receiving stays at the same rate as its neighbour, so one
    // failure does not silence it.
    EXPECT_EQ(second.stays, zone_probe->stays);
}

}  // namespace
