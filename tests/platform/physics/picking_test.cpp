/*
 * Checks ray picking against box colliders: which objects a ray hits, in what order and how far
 * away. The fixture's constructor lays out one scene with its objects spaced along x, so that a
 * ray along +z at a chosen x meets just the object or pair it is aimed at. The tests cast into
 * that layout through raycast_all, raycast and raycast_one, and some add objects of their own, a
 * scene load or a camera first.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "tests/platform/physics/physics_fixture.h"

using namespace eng;

namespace {

struct PickingTest : ::testing::Test, test::PhysicsFixture {
    // The numbers expected in the tests follow from this layout. A box made without a size reaches
    // 0.5 from its centre in x and y and 0.1 in z, so a ray from z -10 meets one at z 0 after 9.9
    // units. Moving or resizing an object here changes those results.
    PickingTest() {
        box("A", {0, 0, 0});
        box("Rot", {5, 0, 0}, {2, 0.2f, 0.2f}).set_local_euler({0, 0, 45});
        auto& parent = make("Parent");
        parent.set_local_position({10, 0, 0});
        parent.set_local_scale({2, 2, 1});
        box("Scaled", {1, 0, 0}, {1, 1, 0.2f}, &parent);  // world x 11..13, y -1..1
        box("Near", {20, 0, -1});
        box("Far", {20, 0, 1});
        box("Inactive", {30, 0, 0}).set_active(false);
        box("Disabled", {40, 0, 0}).get<BoxCollider>().set_enabled(false);
        box("Doomed", {50, 0, 0}).destroy();
        box("Offset", {60, 0, 0}).get<BoxCollider>().center = {0.5f, 0, 0};  // x 60..61
        trigger("Trigger", {70, 0, 0});
    }
};

struct RayCase {
    const char* what;
    Vec3 origin;
    std::vector<std::string> hits;  // nearest first
    float first_distance = 0;
    float max_distance = 1e8f;
};

TEST_F(PickingTest, RaysAlongZHitBoxesInTheirObjectsFrame) {
    // The rotated box is 2 long and 0.2 thick at 45 degrees: (5.5, 0.5) lies 0.71 along its length
    // and hits, while (5.9, 0) is 0.64 off its long axis and misses. With a limit of 10, Near at
    // 8.9 is kept and Far at 10.9 is dropped.
    const RayCase cases[] = {
        {"centre", {0, 0, -10}, {"A"}, 9.9f},
        {"just inside the corner", {0.49f, 0.49f, -10}, {"A"}, 9.9f},
        {"just outside", {0.51f, 0, -10}, {}},
        {"rotated box, on its diagonal", {5.5f, 0.5f, -10}, {"Rot"}, 9.9f},
        {"rotated box, where it would be unrotated", {5.9f, 0, -10}, {}},
        {"scaled parent, inside the grown box", {12.9f, 0.9f, -10}, {"Scaled"}, 9.9f},
        {"scaled parent, outside", {13.1f, 0, -10}, {}},
        {"two at different z, nearest first", {20, 0, -10}, {"Near", "Far"}, 8.9f},
        {"beyond max distance", {20, 0, -10}, {"Near"}, 8.9f, 10},
        {"inactive object", {30, 0, -10}, {}},
        {"disabled collider", {40, 0, -10}, {}},
        {"object being destroyed", {50, 0, -10}, {}},
        {"offset centre", {60.9f, 0, -10}, {"Offset"}, 9.9f},
        {"offset centre, the side it left", {59.9f, 0, -10}, {}},
        {"triggers are pickable", {70, 0, -10}, {"Trigger"}, 9.9f},
        {"starting inside a box", {0, 0, 0}, {}},
        {"box behind the origin", {0, 0, 5}, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto hits = raycast_all(scene(), c.origin, {0, 0, 1}, c.max_distance);
        std::vector<std::string> names;
        for (auto& h : hits) names.push_back(h.collider->object().name);
        EXPECT_EQ(names, c.hits);
        // A case that expects no hit leaves first_distance at 0, so there is nothing to compare.
        // The direction has length 1 along z, which makes the hit's z the origin's z plus the
        // distance.
        if (!hits.empty()) {
            EXPECT_NEAR(hits[0].distance, c.first_distance, 1e-4);
            EXPECT_NEAR(hits[0].point.z, c.origin.z + c.first_distance, 1e-4);
        }
    }
}

TEST_F(PickingTest, DistancesAreWorldDistancesAlongTheRay) {
    // A distance counted in multiples of this direction would come out as 8.9 / 3 = 2.97.
    auto hits = raycast_all(scene(), {20, 0, -10}, {0, 0, 3});  // any length of direction
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].distance, 8.9f, 1e-4);
    EXPECT_NEAR(hits[1].distance, 10.9f, 1e-4);

    // A slanted ray through the scaled box: distance in world units, not the box's.
    Vec3 from{11, 0, -10}, dir = glm::normalize(Vec3(0.05f, 0, 1));
    // The ray covers 9.9 in z to the front face and drifts 9.9 * 0.05 = 0.495 in x, entering at x
    // 11.495. The parent doubles x, so a length taken in the box's own frame would come out
    // shorter than the world length of about 9.91.
    auto hit = raycast(scene(), from, dir);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name, "Scaled");
    EXPECT_NEAR(hit->distance, glm::length(hit->point - from), 1e-4);
    EXPECT_NEAR(hit->point.z, -0.1f, 1e-4);
}

TEST_F(PickingTest, OneColliderIsTestedAloneEvenWithAnotherInFront) {
    auto& far = scene().find("Far").get<BoxCollider>();
    auto hit = raycast_one(far, {20, 0, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10.9f, 1e-4);
    EXPECT_EQ(raycast(scene(), {20, 0, -10}, {0, 0, 1})->collider->object().name, "Near");
    // Far ends at x 20.5, so x 21 misses it. A disabled collider gives no hit even when it is
    // asked for directly.
    EXPECT_FALSE(raycast_one(far, {21, 0, -10}, {0, 0, 1}));
    EXPECT_FALSE(raycast_one(scene().find("Disabled").get<BoxCollider>(), {40, 0, -10}, {0, 0, 1}));
}

TEST_F(PickingTest, PolygonCollidersAreNotPicked) {
    auto& o = make("Flat");
    o.set_local_position({80, 0, 0});
    auto& poly = o.add<PolygonCollider2D>();
    EXPECT_TRUE(raycast_all(scene(), {80, 0, -10}, {0, 0, 1}).empty());
    EXPECT_FALSE(raycast_one(poly, {80, 0, -10}, {0, 0, 1}));
}

TEST_F(PickingTest, AKeptObjectsColliderGoesOnWorkingInTheNextScene) {
    box("Kept", {90, 0, 0}).keep_across_loads();
    engine.scenes().load_now("next");
    EXPECT_TRUE(raycast_all(scene(), {0, 0, -10}, {0, 0, 1}).empty()) << "the old scene's colliders went with it";
    auto hit = raycast(scene(), {90, 0, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name, "Kept");
    // The zone overlaps the kept box, so the probe shows that the collider still takes part in
    // trigger contacts after the load, not just in rays.
    auto& zone = trigger("Zone", {90.5f, 0, 0});
    auto& probe = zone.add<test::TriggerProbe>();
    step_frames();
    EXPECT_EQ(probe.met, std::vector<std::string>{"Kept"});
}

TEST_F(PickingTest, TheMainCameraRayAtAnObjectsScreenPointHitsIt) {
    auto& cam_obj = make("Camera");
    cam_obj.tag = "MainCamera";
    cam_obj.set_local_position({5, 0, -10});
    Camera& cam = cam_obj.add<Camera>();
    // The point is on the rotated box's diagonal. Projecting it to the screen and casting back
    // through the same pixel must lead to the same box, which ties world_to_screen and screen_ray
    // together as inverses.
    Vec3 screen = cam.world_to_screen({5.5f, 0.5f, 0});
    Vec3 origin, dir;
    cam.screen_ray(Vec2(screen), origin, dir);
    auto hit = raycast(scene(), origin, dir);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name, "Rot");
}

}  // namespace
