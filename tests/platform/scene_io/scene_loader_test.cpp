/*
 * Loads fixture scenes through the engine's scene manager and compares the resulting objects with
 * what the files should give: hierarchy, transforms, fields, references, lifecycle order and
 * merged includes. The fixture installs the loader, load() makes a scene the current one and at()
 * finds an object in it by path, so a test calls load() first. Probes report their lifecycle calls
 * to one journal through a static pointer that the fixture sets and clears. The last test checks
 * that a failed load keeps the scene already there.
 */
#include "platform/scene_io/scene_loader.h"

#include <gtest/gtest.h>

#include "platform/physics/colliders.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/core/probe.h"
#include "tests/platform/scene_io/gadget.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

struct SceneLoaderTest : ::testing::Test, test::EngineFixture {
    std::vector<std::string> journal;
    SceneLoaderTest() {
        test::register_scene_test_types();
        test::Probe::journal = &journal;
        engine.scenes().set_loader(make_scene_loader(test::test_scenes_dir()));
    }
    // Clears the pointer while the journal still exists. Members are destroyed before base
    // classes, so the engine in the base goes after the vector, and a probe still alive then would
    // hold a pointer to freed memory.
    ~SceneLoaderTest() override { test::Probe::journal = nullptr; }

    void load(const std::string& name) {
        // Empties the journal first, so that entries from an earlier load do not mix with this
        // one's.
        journal.clear();
        // A failed ASSERT leaves this function but not the test that called it. The last log line
        // is added because load_now returns no error text.
        ASSERT_TRUE(engine.scenes().load_now(name)) << (log.lines().empty() ? "" : log.lines().back().text);
    }
    SceneObject& at(const std::string& path) {
        SceneObject* o = scene().try_find_path(path);
        // Throws instead of returning null, so a wrong path fails the test with the path in its
        // message and not with a crash.
        if (!o) throw SceneError("test scene has nothing at " + path);
        return *o;
    }
    static std::vector<std::string> types(const SceneObject& o) {
        std::vector<std::string> out;
        for (Component* c : o.components()) out.push_back(c->type_name());
        return out;
    }
    static std::vector<std::string> names(const std::vector<SceneObject*>& list) {
        std::vector<std::string> out;
        for (SceneObject* o : list) out.push_back(o->name);
        return out;
    }
};

void expect_near(Vec3 got, Vec3 want, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " [" << i << "]";
}

TEST_F(SceneLoaderTest, BuildsObjectsHierarchyAndTransforms) {
    load("good");
    // (Roots are not compared: the manager moves kept objects, Shovel, to the front.)
    EXPECT_EQ(scene().object_count(), 5u);
    // Children are compared as an ordered list, so a change in their order fails too.
    EXPECT_EQ(names(at("Cocos").children()), (std::vector<std::string>{"Pod1", "Pod2"}));
    EXPECT_EQ(at("Controller").tag, "GameController");
    EXPECT_FALSE(at("Cocos/Pod2").active_self());
    EXPECT_TRUE(at("Shovel").kept_across_loads());
    EXPECT_FALSE(at("Cocos").kept_across_loads());

    struct Case {
        std::string path;
        Vec3 position, euler, scale;
    } cases[] = {
        {"Cocos", {1, 2, 0}, {0, 0, 30}, {2, 2, 2}},            // [x, y], a number for z, a uniform scale
        {"Cocos/Pod1", {0.5f, 0, -1}, {10, 20, 45}, {2, 3, 1}},  // full vectors, [x, y] scale
        {"Shovel", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},             // defaults
    };
    for (auto& c : cases) {
        SceneObject& o = at(c.path);
        expect_near(o.local_position(), c.position, c.path + " position");
        expect_near(o.local_euler(), c.euler, c.path + " rotation");
        expect_near(o.local_scale(), c.scale, c.path + " scale");
    }
}

TEST_F(SceneLoaderTest, AttachesComponentsInFileOrderWithTheirFields) {
    load("good");
    EXPECT_EQ(types(at("Controller")), (std::vector<std::string>{"Gadget", "Probe"}));
    EXPECT_EQ(types(at("Shovel")), (std::vector<std::string>{"box_collider", "sprite"}));

    auto& g = at("Controller").get<test::Gadget>();
    EXPECT_EQ(g.count, 7);
    EXPECT_FLOAT_EQ(g.speed, 2.5f);
    EXPECT_TRUE(g.on);
    EXPECT_EQ(g.label, "a // not a comment");
    EXPECT_EQ(g.aim, Vec2(1, 2));
    EXPECT_EQ(g.offset, Vec3(1, 2, 3));
    // The outer parentheses are needed: without them the preprocessor would split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(g.tint, (Color{1, 0.5f, 0, 0.25f}));
    EXPECT_EQ(g.shade, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(g.picture.name, "farming/shovel.svg");
    EXPECT_EQ(g.clip.name, "touch.ogg");
    EXPECT_EQ(g.numbers, (std::vector<int>{3, 1, 2}));

    // References by name (to an object further down the file), by path, by
    // child index, and null.
    EXPECT_EQ(g.target.get(), &at("Shovel"));
    // Ends the test on a wrong size, before the indexing below could run past the end. The null
    // reference counts as an entry, which makes it three.
    ASSERT_EQ(g.targets.size(), 3u);
    EXPECT_EQ(g.targets[0].get(), &at("Cocos/Pod2"));
    EXPECT_EQ(g.targets[1].get(), &at("Cocos/Pod1"));
    EXPECT_FALSE(g.targets[2]);

    auto& pod = at("Cocos/Pod2").get<SpriteRenderer>();
    EXPECT_EQ(pod.sprite.name, "plucking/cocoa_pod.svg");
    EXPECT_EQ(pod.sorting_order, 3);
    // The channels come to 0.2, 0.4 and 0.6, with an alpha of 1.
    EXPECT_EQ(pod.color, (Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}));
    EXPECT_EQ(at("Shovel").get<BoxCollider>().size, Vec3(1, 2, 0.2f));
}

TEST_F(SceneLoaderTest, ComponentsListedAsDisabledStartSwitchedOff) {
    load("good");
    EXPECT_FALSE(at("Controller").get<test::Probe>().enabled());
    // Disabling works per component: the Gadget on the same object stays on.
    EXPECT_TRUE(at("Controller").get<test::Gadget>().enabled());
}

TEST_F(SceneLoaderTest, AwakeAndEnableRunInFileOrderOnceTheWholeFileIsBuilt) {
    load("lifecycle");
    // B is disabled (awake, no enable); C's object is inactive (nothing yet).
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "d:awake", "d:enable"}));
    // D was built with a reference to another object, which must lead to that very object and not
    // to a copy.
    EXPECT_EQ(at("D").get<test::Probe>().other.get(), &at("A/B"));
    frame();
    EXPECT_EQ(journal.back(), "d:update");
    // B was awake but is switched off, so a frame must not start it.
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "b:start") == journal.end());
}

TEST_F(SceneLoaderTest, IncludesBringFragmentsWithTheirOverridesMerged) {
    load("includes");
    EXPECT_EQ(names(scene().roots()), (std::vector<std::string>{"NextBtn", "OtherButton", "Cheer1", "Cheer2"}));

    // Overrides replace values and arrays, merge into components, keep the rest.
    SceneObject& next = at("NextBtn");
    expect_near(next.local_position(), {6, -2.23f, 0}, "NextBtn position");
    EXPECT_EQ(next.get<test::Gadget>().count, 5);
    EXPECT_EQ(next.get<test::Gadget>().label, "next");
    EXPECT_EQ(next.get<SpriteRenderer>().sorting_order, 9);
    EXPECT_EQ(next.get<SpriteRenderer>().sprite.name, "common/next_button.svg");
    // One Gadget in the list shows that the override was merged into the fragment's component and
    // not added as a second one.
    EXPECT_EQ(types(next), (std::vector<std::string>{"sprite", "Gadget"}));
    EXPECT_EQ(names(next.children()), (std::vector<std::string>{"Arrow"}));

    // The same fragment again, renamed and otherwise as written.
    SceneObject& other = at("OtherButton");
    expect_near(other.local_position(), {1, 1, 0}, "OtherButton position");
    // The first include set this count to 5. Reading 1 here shows that its overrides did not
    // change the fragment for later uses.
    EXPECT_EQ(other.get<test::Gadget>().count, 1);

    // A fragment of two roots, one of them an include renamed in the fragment,
    // referring to each other.
    EXPECT_EQ(at("Cheer1").get<SpriteRenderer>().sprite.name, "common/star.svg");
    // The reference must lead to the object that carries the new name in this scene.
    EXPECT_EQ(at("Cheer2").get<test::Gadget>().target.get(), &at("Cheer1"));
}

TEST_F(SceneLoaderTest, ARejectedSceneLeavesTheCurrentOneInPlace) {
    load("good");
    // The failure has to show in three places: the return value, a log line with file and line,
    // and a current scene that is still "good".
    EXPECT_FALSE(engine.scenes().load_now("bad_field"));
    EXPECT_TRUE(log.contains("scenes/bad_field.json:8: unknown field \"cuont\" of Gadget"));
    EXPECT_EQ(scene().name(), "good");
}

}  // namespace
