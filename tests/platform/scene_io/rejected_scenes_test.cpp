/*
 * Checks that faulty scene files are refused with a message that says where and why. The first
 * test loads one faulty scene after another into a scene of its own and compares the start of the
 * message with a file and line, and the rest with the reason. The second runs the batch check over
 * the whole fixture directory and matches its report line by line with the list of names. Line
 * numbers are part of the expectations, so editing a fixture scene can shift them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/engine.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/platform/scene_io/gadget.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

struct RejectedScenesTest : ::testing::Test, test::EngineFixture {
    // Without the test types a scene using Gadget would fail as an unknown component before its
    // intended fault is reached.
    RejectedScenesTest() { test::register_scene_test_types(); }

    std::string error_of(const std::string& name) {
        // Loads into a separate scene, so a half-built result does not touch the engine's current
        // one. A scene that loads by mistake returns a text that holds none of the expected
        // reasons, so the test fails and shows it.
        Scene throwaway(name);
        std::string error;
        if (load_scene_file(test::test_scenes_dir(), name, throwaway, error)) return "(loaded)";
        return error;
    }
};

TEST_F(RejectedScenesTest, MessagesNameFileLineAndTheOffendingName) {
    struct Case {
        std::string scene;
        std::string where;  // "file:line:"
        std::string what;
    } cases[] = {
        {"bad_parse", "scenes/bad_parse.json:4:", "does not parse"},
        {"bad_component", "scenes/bad_component.json:4:", "unknown component \"Gadgte\" on Thing"},
        // Comments and strings holding quotes, braces and "//" do not shift lines.
        {"bad_field", "scenes/bad_field.json:8:", "unknown field \"cuont\" of Gadget"},
        {"bad_value", "scenes/bad_value.json:5:", "bad value for Thing.Gadget.count: expected an integer"},
        {"bad_transform", "scenes/bad_transform.json:5:", "Thing/Inner.position: expected [x, y] or [x, y, z]"},
        {"bad_dangling", "scenes/bad_dangling.json:3:",
         "no object named \"Pshovel\" (reference from Controller.Gadget.target)"},
        // An array element is found on its own line.
        {"bad_dangling_path", "scenes/bad_dangling_path.json:5:",
         "nothing at \"Cocos/#5\" (reference from Controller.Gadget.targets[1])"},
        {"bad_ambiguous", "scenes/bad_ambiguous.json:6:",
         "ambiguous reference: 2 objects are named \"Pod\" (reference from Controller.Gadget.target)"},
        {"bad_enabled", "scenes/bad_enabled.json:4:", "\"enabled\" names Probe, which Thing does not have"},
        {"bad_unnamed", "scenes/bad_unnamed.json:4:", "an object needs \"name\""},
        // Includes: the cycle is reported where it closes, an override where it
        // is written, a fragment's own fault in the fragment.
        {"bad_cycle", "scenes/common/cycle_b.json:4:",
         "include cycle: bad_cycle.json -> common/cycle_a.json -> common/cycle_b.json -> common/cycle_a.json"},
        {"bad_missing_include", "scenes/bad_missing_include.json:4:",
         "no fragment file scenes/common/nope.json (include \"common/nope.json\")"},
        {"bad_include_many", "scenes/bad_include_many.json:4:",
         "include \"common/pair.json\" has 2 root objects, so \"position\" cannot be merged into it"},
        {"bad_override", "scenes/bad_override.json:4:", "unknown field \"cuont\" of Gadget"},
        {"bad_in_fragment", "scenes/common/broken.json:4:", "unknown field \"sprit\" of sprite"},
        {"nope", "", "no scene file scenes/nope.json"},
    };
    for (auto& c : cases) {
        std::string error = error_of(c.scene);
        // The location must open the message, while the reason may stand anywhere in it. For the
        // missing file the expected location is empty, so this comparison holds trivially and only
        // the reason counts.
        EXPECT_EQ(error.substr(0, c.where.size()), c.where) << c.scene << ": " << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << c.scene << ": " << error;
    }
}

// Uses TEST and not the fixture on purpose, as the fixture would already have an engine running.
TEST(CheckScenes, ReportsEverySceneAndCountsTheFailures) {
    // No engine is running here: the check brings its own.
    test::register_scene_test_types();
    ASSERT_EQ(Engine::try_current(), nullptr);
    std::string dir = test::test_scenes_dir();
    std::vector<std::string> names = list_scene_files(dir);
    // With no names the loop below would check nothing and the counts would agree at zero.
    ASSERT_FALSE(names.empty());
    std::ostringstream out;
    int failures = check_scenes(dir, names, out);
    // The engine used for the check must be gone again when the call returns.
    EXPECT_EQ(Engine::try_current(), nullptr);

    // The report is expected to have one line per name in the order of the list, so both are
    // walked together.
    std::istringstream lines(out.str());
    std::string line;
    int bad = 0;
    for (const std::string& name : names) {
        // Stops at a report that is too short, since the later lines could not be matched with
        // their names.
        ASSERT_TRUE(std::getline(lines, line)) << name;
        EXPECT_EQ(name.find('/'), std::string::npos) << "fragments are not scenes: " << name;
        // The file name decides what is expected: a fixture scene that must fail needs the bad_
        // prefix, and one without it must load. A scene named otherwise breaks this test.
        if (name.starts_with("bad_")) {
            ++bad;
            // A failure line has to carry the path of the file at fault, which for an included
            // fragment is not the scene's own.
            EXPECT_NE(line.find("scenes/"), std::string::npos) << line;
        } else {
            EXPECT_TRUE(line.starts_with("ok " + name + " (")) << line;
        }
    }
    // The returned number must match the failures implied by the names, not just be above zero.
    EXPECT_EQ(failures, bad);
    EXPECT_NE(out.str().find("ok good (5 objects)"), std::string::npos) << out.str();
}

}  // namespace
