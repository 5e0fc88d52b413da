/*
 * Checks scene objects through the engine's real frames: placing and parenting, lookups, the order
 * of component callbacks, destruction, copying and scene loads. Most tests build a small tree,
 * change it, and read it back either at once or after a frame, because some changes show
 * immediately and others wait for the frame's end. Probes write the callbacks they get into the
 * fixture's journal.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>

#include "platform/engine/engine.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/core/probe.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

struct SceneObjectTest : ::testing::Test, test::EngineFixture {
    std::vector<std::string> journal;
    SceneObjectTest() {
        test::register_probe();
        test::Probe::journal = &journal;
    }
    // Cleared before the journal and the fixture base go, as probes may still be told of their
    // end.
    ~SceneObjectTest() override { test::Probe::journal = nullptr; }
};

void expect_near(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(SceneObjectTest, ParentingKeepsTheWorldPlaceUnlessAskedNot) {
    auto& parent = make("Parent");
    parent.set_local_position({2, 1, 0});
    parent.set_local_euler({0, 0, 90});
    parent.set_local_scale({2, 2, 1});
    auto& child = make("Child");
    child.set_local_position({3, 0, 0});

    child.set_parent(&parent);
    // The parent is at (2, 1), turned 90 degrees and doubled. The child's offset (1, -1) turned
    // back is (-1, -1), and halved it is the local place below; a local turn of -90 cancels the
    // parent's.
    expect_near(child.position(), {3, 0, 0});
    expect_near(child.local_position(), {-0.5f, -0.5f, 0});
    EXPECT_NEAR(child.euler().z, 0, 1e-3);
    expect_near(child.local_scale(), {0.5f, 0.5f, 1});

    auto& other = make("Other");
    other.set_local_position({1, 0, 0});
    // With false the local values stay and the world place follows: (1, 0) doubled and turned is
    // (0, 2), and added to (2, 1) gives (2, 3).
    other.set_parent(&parent, false);
    expect_near(other.local_position(), {1, 0, 0});
    expect_near(other.position(), {2, 3, 0});
}

TEST_F(SceneObjectTest, EulerAnglesReadBackInZeroTo360) {
    auto& o = make("O");
    o.set_local_euler({0, 0, -90});
    EXPECT_NEAR(o.local_euler().z, 270, 1e-4);
    // 270 and 100 make 370, which reads back as 10.
    o.rotate({0, 0, 100});
    EXPECT_NEAR(o.local_euler().z, 10, 1e-4);
    o.set_local_euler({-3.5f, 0, 0});
    EXPECT_NEAR(o.euler().x, 356.5f, 1e-3);
    // Through the quaternion and back.
    Vec3 e = euler_from_quat(quat_from_euler({20, 30, 40}));
    expect_near(e, {20, 30, 40});
}

// Turns of exactly 0 about an axis are made without a sine and cosine; the
// quaternion must still be the one the three turns multiply to, to the last
// bit, or bodies the physics moves would drift from run to run of a scene.
TEST(QuatFromEuler, AxesNotTurnedGiveTheFullProductToTheLastBit) {
    // The reference: always all three turns, with the one about z applied first, then x, then y.
    auto full = [](Vec3 e) {
        Quat qx = glm::angleAxis(e.x * kDegToRad, Vec3(1, 0, 0));
        Quat qy = glm::angleAxis(e.y * kDegToRad, Vec3(0, 1, 0));
        Quat qz = glm::angleAxis(e.z * kDegToRad, Vec3(0, 0, 1));
        return qy * qx * qz;
    };
    // Holds edge cases of "exactly 0": -0.0 equals 0 yet has other bits, and 1e-30 is tiny but
    // still a turn.
    const Vec3 turns[] = {{0, 0, 0},     {0, 0, 37.25f},   {0, 0, -179.9f}, {0, 0, 180},
                          {0, 0, -0.0f}, {-0.0f, 0, 12.5f}, {0, 90, 0},      {30, 0, 0},
                          {0, 0, 1e-30f}, {0, 0, 7200.5f}};
    for (Vec3 e : turns) {
        Quat got = quat_from_euler(e), want = full(e);
        // The bits are compared because == would let 0.0 pass for -0.0.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(want[i]))
                << "turn " << e.x << " " << e.y << " " << e.z << ", component " << i;
    }
}

TEST_F(SceneObjectTest, LookupsThatMissThrowSceneErrorsWithNames) {
    auto& parent = make("Cocos");
    make("Pod1", &parent);
    make("Pod2", &parent);
    EXPECT_EQ(&scene().find("Pod2"), &parent.child(1));
    // A "#" step in a path picks a child by its index from 0, so #1 is Pod2.
    EXPECT_EQ(scene().try_find_path("Cocos/#1"), &parent.child(1));
    EXPECT_EQ(scene().try_find_path("Cocos/Pod1"), &parent.child(0));
    EXPECT_EQ(scene().try_find("Nope"), nullptr);
    try {
        parent.child(5);
        // Reached only if child(5) did not throw. The catch is written out so that the message can
        // be checked for the parent's name.
        FAIL();
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("Cocos"), std::string::npos);
    }
    EXPECT_THROW(scene().find("Nope"), SceneError);
    EXPECT_THROW(parent.get<SpriteRenderer>(), SceneError);
    EXPECT_EQ(parent.try_get<SpriteRenderer>(), nullptr);
}

// Lookups are answered from what the scene found last until something
// changes: every change shows in the very next lookup.
TEST_F(SceneObjectTest, LookupsFollowEveryChangeAtOnce) {
    auto& holder = make("Holder");
    auto& first = make("Pod", &holder);
    first.set_active(false);
    // Filled in by the steps as they run. The lambdas hold these by reference, so the steps depend
    // on their order.
    SceneObject* second = nullptr;
    SceneObject* copy = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        // Gives the object a lookup of "Pod" must return. The last step uses it to look up the
        // copy as well, and answers null on a miss so that the comparison fails.
        std::function<SceneObject*()> found;
    };
    const Step steps[] = {
        {"an inactive one is found", [] {}, [&] { return &first; }},
        {"an active one made later comes first", [&] { second = &make("Pod"); }, [&] { return second; }},
        {"the first switched on comes first", [&] { first.set_active(true); }, [&] { return &first; }},
        {"its parent switched off", [&] { holder.set_active(false); }, [&] { return second; }},
        {"the active one being destroyed", [&] { second->destroy(); }, [&] { return &first; }},
        {"moved out from under the parent", [&] { first.set_parent(nullptr); }, [&] { return &first; }},
        {"a copy has a name of its own", [&] { copy = &scene().copy(first); }, [&] { return &first; }},
        {"and is found by it", [] {}, [&] { return scene().try_find("Pod(Clone)") == copy ? &first : nullptr; }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // This lookup also gives the scene a fresh answer to remember, which the next step's
        // change must then overturn.
        EXPECT_EQ(scene().try_find("Pod"), s.found());
    }
    // The destroyed object really goes now, and must not linger in a remembered answer.
    frame();
    EXPECT_EQ(scene().try_find("Pod"), &first) << "after the frame";
}

TEST_F(SceneObjectTest, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesGoEmpty) {
    auto& o = make("Gone");
    auto& p = o.add<test::Probe>();
    ObjectRef ref(o);
    frame();
    o.destroy();
    EXPECT_TRUE(ref);  // still there until the frame ends
    // The component counts as dead from the call to destroy, though the handle stays filled until
    // the frame ends.
    EXPECT_FALSE(p.is_live());
    frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    // Following an empty handle throws, while get gives null.
    EXPECT_THROW(*ref, SceneError);
    EXPECT_EQ(scene().try_find("Gone"), nullptr);
}

TEST_F(SceneObjectTest, LifecycleOrderAcrossAFrame) {
    auto& o = make("A");
    o.add<test::Probe>();
    // Both come from add itself, before any frame has run; start waits for the frame and comes
    // once, ahead of the first update.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:awake", "p:enable"}));
    frame();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"p:awake", "p:enable", "p:start", "p:update", "p:update"}));
    journal.clear();
    // The frame spent inactive adds no update. After that the object is switched on but its
    // component off before the next frame, so there is again no update, and no second start.
    o.set_active(false);
    frame();
    o.set_active(true);
    o.get<test::Probe>().set_enabled(false);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"p:disable", "p:enable", "p:disable"}));
}

TEST_F(SceneObjectTest, ComponentAddedDuringAFrameStartsInTheNext) {
    auto& o = make("A");
    frame();
    auto& p = o.add<test::Probe>();
    EXPECT_FALSE(p.started());
    frame();
    EXPECT_TRUE(p.started());
    EXPECT_EQ(journal.back(), "p:update");
}

// The update pass keeps its own list of the components that update; the list
// must follow the tree as it changes.
TEST_F(SceneObjectTest, UpdatesFollowSceneOrderAsTheTreeChanges) {
    // Tags tell the probes apart in the shared journal.
    auto probe = [&](SceneObject& o, const char* tag) { o.add<test::Probe>().tag_in_journal = tag; };
    auto& a = make("A");
    probe(a, "a");
    auto& b = make("B");
    b.add<SpriteRenderer>();  // draws, never updates
    auto& c = make("C", &b);
    probe(c, "c");
    auto& d = make("D");
    probe(d, "d");
    // Runs one frame and returns the tags of the updates in order. Entries not ending in
    // ":update", such as the start of a new probe, are dropped, and the seven characters of the
    // ending are cut off.
    auto updates = [&] {
        journal.clear();
        frame();
        std::vector<std::string> out;
        for (auto& j : journal)
            if (j.size() > 7 && j.substr(j.size() - 7) == ":update") out.push_back(j.substr(0, j.size() - 7));
        return out;
    };
    using Order = std::vector<std::string>;
    // A parent comes before its children and these before its next sibling; B itself has nothing
    // to update yet.
    EXPECT_EQ(updates(), (Order{"a", "c", "d"}));
    a.set_parent(&c);
    EXPECT_EQ(updates(), (Order{"c", "a", "d"})) << "A moved under C";
    probe(b, "b");
    EXPECT_EQ(updates(), (Order{"b", "c", "a", "d"})) << "a component attached later takes its object's place";
    c.set_active(false);
    EXPECT_EQ(updates(), (Order{"b", "d"})) << "C and A below it are inactive";
    c.set_active(true);
    d.destroy();
    EXPECT_EQ(updates(), (Order{"b", "c", "a"})) << "D, being destroyed, updates no more";
    // The frame above ended with D's removal, so this one checks the list after D has really gone.
    EXPECT_EQ(updates(), (Order{"b", "c", "a"}));
}

TEST_F(SceneObjectTest, MovingAnObjectMovesEverythingBelowItAtOnce) {
    auto& top = make("Top");
    auto& mid = make("Mid", &top);
    auto& leaf = make("Leaf", &mid);
    leaf.set_local_position({1, 0, 0});
    expect_near(leaf.position(), {1, 0, 0});  // read, so it is worked out and kept
    // Taken after a read, so the move below has to outdate a place already worked out.
    uint64_t seen = leaf.transform_version();

    top.set_local_position({0, 5, 0});
    EXPECT_NE(leaf.transform_version(), seen);
    expect_near(leaf.position(), {1, 5, 0});
    mid.set_local_euler({0, 0, 90});
    // Mid's turn swings the leaf from (1, 0) to (0, 1) about Top's (0, 5).
    expect_near(leaf.position(), {0, 6, 0});
    EXPECT_NEAR(leaf.euler().z, 90, 1e-4);
    top.set_local_scale({2, 2, 1});
    // The matrix's fourth column is the place: Top's doubling makes the offset (0, 2), hence 7.
    // The direction below keeps length 1 in spite of the scale.
    expect_near(Vec3(leaf.world_matrix()[3]), {0, 7, 0});
    expect_near(leaf.right(), {0, 1, 0});

    leaf.set_parent(nullptr);
    // Read again because leaving the parent may change the version too; only Top's later move must
    // not.
    seen = leaf.transform_version();
    top.set_local_position({9, 9, 0});
    EXPECT_EQ(leaf.transform_version(), seen) << "no longer below Top";
    expect_near(leaf.position(), {0, 7, 0});
}

TEST_F(SceneObjectTest, AFailingUpdateIsLoggedWithObjectAndComponentAndTheFrameGoesOn) {
    // Made before "Fine", so its throw comes first in the update pass and would cost the other its
    // update if it got out.
    auto& a = make("Broken");
    a.add<test::Probe>().throw_in_update = true;
    auto& b = make("Fine");
    auto& pb = b.add<test::Probe>();
    pb.tag_in_journal = "fine";
    frame();
    frame();
    EXPECT_TRUE(log.contains("\"Broken\" (Probe) update: boom"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "fine:update"), 2);
}

TEST_F(SceneObjectTest, CopyClonesTreeComponentsAndInnerReferences) {
    auto& root = make("Mask");
    root.set_local_position({1, 2, 0});
    auto& inner = make("Inner", &root);
    auto& p = root.add<test::Probe>();
    p.count = 7;
    // Points inside the tree being copied, so the copy's reference must lead to its own child and
    // not back to this one.
    p.other = ObjectRef(inner);
    auto& parent = make("Generated");
    parent.set_local_position({5, 0, 0});
    SceneObject& copy = scene().copy(root, &parent);
    EXPECT_EQ(copy.name, "Mask(Clone)");
    EXPECT_EQ(copy.parent(), &parent);
    // The copy keeps the original's world place under the new parent, and is not shifted by its
    // (5, 0, 0).
    expect_near(copy.position(), {1, 2, 0});
    auto& cp = copy.get<test::Probe>();
    EXPECT_EQ(cp.count, 7);
    EXPECT_EQ(cp.other.get(), &copy.child(0));
}

TEST_F(SceneObjectTest, KeptObjectsMoveToTheNextSceneAndOthersGo) {
    auto& keep = make("Music");
    keep.add<test::Probe>();
    keep.keep_across_loads();
    make("Level");
    engine.scenes().load_now("next");
    EXPECT_NE(scene().try_find("Music"), nullptr);
    EXPECT_EQ(scene().try_find("Level"), nullptr);
    // A kept object must also know its new scene, not just be listed in it.
    EXPECT_EQ(&scene().find("Music").scene(), &scene());
}

TEST_F(SceneObjectTest, LoadingAMissingSceneKeepsTheCurrentOne) {
    make("Still");
    // Stands in for the real loader and fails for any name: it gives its reason in error and
    // returns false.
    engine.scenes().set_loader([](const std::string& name, Scene&, std::string& error) {
        error = "no scene file scenes/" + name + ".json";
        return false;
    });
    engine.scenes().load("5Selection");
    // The load is judged after a frame, unlike load_now, whose result can be read at once.
    frame();
    EXPECT_NE(scene().try_find("Still"), nullptr);
    // The line joins the name asked for with the loader's own reason.
    EXPECT_TRUE(log.contains("cannot load scene \"5Selection\": no scene file scenes/5Selection.json"));
}

}  // namespace
