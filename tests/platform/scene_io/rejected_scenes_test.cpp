/*
 * Gives the scene loader and the scene checker input they must refuse, and compares the error
 * text: first the place, as file and line, then the words that name the fault. Small broken scenes
 * come from the fixture folder; huge ones, and those that need pipes or links, are written to
 * temporary folders named after the process id, which destructors remove. Tests on
 * RejectedScenesTest run with the fixture's engine, while the CheckScenes tests build one
 * themselves or leave that to the check. The component types have to be registered before a scene
 * that names them is read.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets/asset_library.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/platform/scene_io/gadget.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

struct RejectedScenesTest : ::testing::Test, test::EngineFixture {
    RejectedScenesTest() { test::register_scene_test_types(); }

    // Loads into a scene that dies with the call, so nothing half built by one case reaches the
    // next. A load that succeeds gives "(loaded)", which contains none of the expected messages,
    // so the case fails and shows why.
    std::string error_of(const std::string& name) {
        Scene throwaway(name);
        std::string error;
        if (load_scene_file(test::test_scenes_dir(), name, throwaway, error)) return "(loaded)";
        return error;
    }
};

TEST_F(RejectedScenesTest, MessagesNameFileLineAndTheOffendingName) {
    // The number cases meet different limits. 1e400 does not fit a double, so the parse itself
    // stops; 1e+39 fits a double but not a float; 1e+20 fits a float but not the 16-bit range of
    // the sprite order. bad_world_place is judged on the position and scale that result through
    // the parents, and names the innermost object.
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
        // Wiring: a message must reach a method of its target, taking what it passes.
        {"bad_message", "scenes/bad_message.json:7:",
         "PShovel1.Presser.TouchUp: \"Shovel1_wrok\" is no method of \"Controller\" (Controls)"},
        {"bad_message_argument", "scenes/bad_message_argument.json:6:",
         "Controls.Shovel1_work on \"Controller\" takes no argument, but the message passes ObjectNumber 2"},
        {"bad_message_target", "scenes/bad_message_target.json:5:",
         "Menu.ui_button.message: sends \"OnPlay\", but target is not set"},
        // Numbers: finite, in their field's range, with the number's own line.
        {"bad_huge_position", "scenes/bad_huge_position.json:5:",
         "Thing.position[0]: 1e+39 is out of range (-10000 to 10000)"},
        {"bad_overflow", "scenes/bad_overflow.json:5:", "does not parse: number overflow parsing '1e400'"},
        {"bad_order", "scenes/bad_order.json:4:", "Thing.sprite.order: 1e+20 is out of range (-32768 to 32767)"},
        {"bad_colour", "scenes/bad_colour.json:4:", "Thing.Gadget.shade[2]: 2 is out of range (0 to 1)"},
        {"bad_integer", "scenes/bad_integer.json:4:", "Thing.Gadget.count: expected an integer, found 2.5"},
        {"bad_world_place", "scenes/bad_world_place.json:7:",
         "Outer/Middle/Inner: through its parents it stands at (0, 10000, 0) with a scale of 1e+06"},
    };
    for (auto& c : cases) {
        std::string error = error_of(c.scene);
        // The place must open the message, while the fault may stand anywhere in it. For "nope"
        // the place is empty, so this comparison holds for whatever the error is and the next one
        // decides: a file that is not there has no line to report.
        EXPECT_EQ(error.substr(0, c.where.size()), c.where) << c.scene << ": " << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << c.scene << ": " << error;
    }
}

// Files too big to keep in the tree, written for the test.
struct GeneratedScenes {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("cocoa-hostile-" + std::to_string(::getpid()) + "/scenes");
    GeneratedScenes() { std::filesystem::create_directories(dir / "common"); }
    // dir is the inner "scenes" folder, so its parent is removed; removing dir alone would leave
    // the folder named after the process behind.
    ~GeneratedScenes() { std::filesystem::remove_all(dir.parent_path()); }
    void write(const std::string& relative, const std::string& text) const {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a loader opens the file. Binary mode keeps the newlines as written, and with them
        // the line numbers.
        std::ofstream(dir / relative, std::ios::binary) << text;
    }
};

// Reserves the whole length up front, as results here reach a megabyte.
std::string repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// Fragment 0 includes fragment 1 twice, which includes fragment 2 twice...
void write_doubling(const GeneratedScenes& g, const std::string& scene, int levels) {
    // Path of fragment i as an include spells it, for example "common/doubling_15_0.json".
    auto name = [&](int i) { return "common/" + scene + "_" + std::to_string(i) + ".json"; };
    g.write(scene + ".json", "{\"objects\": [{\"include\": \"" + name(0) + "\"}]}");
    for (int i = 0; i < levels; ++i)
        g.write(name(i), "{\"objects\": [{\"include\": \"" + name(i + 1) + "\"},\n{\"include\": \"" + name(i + 1) +
                             "\"}]}");
    // The chain ends in one object, so the expanded scene would hold 2^levels of them: 2^15 is
    // 32,768.
    g.write(name(levels), "{\"objects\": [{\"name\": \"Leaf\"}]}");
}

// A few small files can expand to millions of objects, and deep nesting can use up the stack of a
// recursive reader. These cases expect a limit to stop the work and the error to name that limit,
// with the file and line where it was passed.
TEST_F(RejectedScenesTest, HostileFilesAreRefusedBeforeTheyExhaustStackOrMemory) {
    GeneratedScenes g;
    const size_t deep = 50000;
    // Nested far past the parser's and the error quoting's reach.
    g.write("deep_array.json", "{\"objects\": [{\"name\": \"Deep\",\n\"position\": " + repeat("[", deep) +
                                   repeat("]", deep) + "}]}");
    g.write("deep_unclosed.json", "{\"objects\": [\n\n" + repeat("{\"a\": ", deep));
    // Fragment 0 is the first include of the chain and fragment 15 the sixteenth, which the depth
    // limit of 16 still admits. The object count has to stop this one, inside the leaf file.
    write_doubling(g, "doubling_15", 15);  // 32,768 objects
    write_doubling(g, "doubling_24", 24);  // 16.7 million objects
    // A 1 MB fragment included seventeen times, one include a line from line 3.
    g.write("common/big.json", "{\"objects\": [{\"name\": \"Big\", \"tag\": \"" + repeat("x", 1 << 20) + "\"}]}");
    g.write("big_scene.json", "{\n\"objects\": [\n" + repeat("{\"include\": \"common/big.json\"},\n", 16) +
                                  "{\"include\": \"common/big.json\"}]}");

    struct Case {
        std::string scene;
        std::string where;
        std::string what;
    } cases[] = {
        {"deep_array", "scenes/deep_array.json:2:", "nested deeper than 64 objects and arrays"},
        {"deep_unclosed", "scenes/deep_unclosed.json:3:", "nested deeper than 64 objects and arrays"},
        {"doubling_15", "scenes/common/doubling_15_15.json:1:", "the scene has more than 20000 objects"},
        {"doubling_24", "scenes/common/doubling_24_15.json:1:", "includes nested deeper than 16"},
        {"big_scene", "scenes/big_scene.json:18:", "the scene is larger than 16 MB with its includes expanded"},
    };
    for (auto& c : cases) {
        Scene throwaway(c.scene);
        std::string error;
        // A load that succeeds ends the test here, since there would be no error to compare.
        ASSERT_FALSE(load_scene_file(g.dir.string(), c.scene, throwaway, error)) << c.scene;
        // At most 300 characters of the error are printed, so a message that quoted its input
        // could not flood the test output.
        EXPECT_EQ(error.substr(0, c.where.size()), c.where) << c.scene << ": " << error.substr(0, 300);
        EXPECT_NE(error.find(c.what), std::string::npos) << c.scene << ": " << error.substr(0, 300);
    }
}

// A data folder of its own (scenes/ and assets/ side by side) with names
// that leave it and files that are not plain files: pipes, a device, a
// folder, a file past its limit. Pipes cannot be kept in the tree, so the
// folder is made here.
struct HostileData {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("cocoa-names-" + std::to_string(::getpid()));
    // Has to stay declared after root: members are initialised in the order of their declaration,
    // and this one is built from root.
    std::filesystem::path scenes = root / "scenes";
    HostileData() {
        namespace fs = std::filesystem;
        log::set_echo(false);
        // folder.svg is made as a directory, so a sprite can name something that exists and looks
        // like a picture but cannot be read as a file.
        for (const char* d : {"scenes/common", "assets/sprites/collections", "assets/sprites/folder.svg", "assets/sounds"})
            fs::create_directories(root / d);
        write("assets/sprites/ok.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"/>");
        // One byte more than the limit of 1,048,576 that the expected message quotes.
        write("assets/sprites/huge.svg", std::string((1 << 20) + 1, ' '));
        write("assets/sprites/collections/good.json", R"({"sprites": {"a": "ok.svg"}})");
        // The scene that uses this collection asks for sprite "a", which is a valid entry. It must
        // be refused for "b" all the same, so the whole listing is checked and not just the sprite
        // in use.
        write("assets/sprites/collections/escaping.json", R"({"sprites": {"a": "ok.svg", "b": "../../../../dev/zero"}})");
        write("scenes/common/ok.json", R"({"objects": [{"name": "Fragment"}]})");
        // Opening a pipe to read normally waits until something opens it to write, and nothing
        // here does. Code that opened one before looking at its type would hang the test instead
        // of failing it. EXPECT is used because ASSERT returns from the function, which a
        // constructor does not allow.
        for (const char* pipe : {"assets/sprites/pipe.svg", "assets/sounds/pipe.wav", "scenes/common/pipe.json"})
            EXPECT_EQ(::mkfifo((root / pipe).c_str(), 0644), 0) << pipe;
        // Reading /dev/zero never reaches an end. The name is a symbolic link inside the folder,
        // so the check has to look at what the link leads to in order to report a device.
        fs::create_symlink("/dev/zero", root / "assets/sprites/zero.svg");
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the device is left
    // alone.
    ~HostileData() { std::filesystem::remove_all(root); }
    void write(const std::string& relative, const std::string& text) const {
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    // A scene whose one object has `body` on its third line.
    void scene(const std::string& name, const std::string& body) const {
        // The two newlines before the body fix its line, which is why the test can expect ":3:"
        // for each case.
        write("scenes/" + name + ".json", "{\"objects\": [\n  {\"name\": \"Thing\",\n   " + body + "}]}");
    }
};

// Gives each fault a scene of its own, adds one good scene and one scene name that leaves the
// folder, and runs them through a single check. The check must go on after a failure, and its
// output is compared line by line with the names in the order they were passed.
TEST(CheckScenes, NamesLeavingTheDataFolderAndFilesThatAreNotPlainFilesAreRefused) {
    test::register_scene_test_types();
    HostileData data;
    struct Case {
        std::string scene, body, what;
    } cases[] = {
        {"sprite_escaping", R"("sprite": {"sprite": "../../../../../../../../../../dev/zero"})",
         "Thing.sprite.sprite: picture \"../../../../../../../../../../dev/zero\" climbs out of its folder"},
        {"sprite_absolute", R"("sprite": {"sprite": "/etc/passwd"})",
         "Thing.sprite.sprite: picture \"/etc/passwd\" is an absolute path"},
        {"sprite_missing", R"("sprite": {"sprite": "nowhere.svg"})", "sprites/nowhere.svg: No such file or directory"},
        {"sprite_pipe", R"("sprite": {"sprite": "pipe.svg"})", "sprites/pipe.svg: a pipe, not a regular file"},
        {"sprite_device", R"("sprite": {"sprite": "zero.svg"})", "sprites/zero.svg: a device, not a regular file"},
        {"sprite_folder", R"("sprite": {"sprite": "folder.svg"})", "sprites/folder.svg: a folder, not a file"},
        {"sprite_huge", R"("sprite": {"sprite": "huge.svg"})", "sprites/huge.svg: larger than the 1048576 bytes"},
        {"clip_escaping", R"("audio": {"clip": "../../../dev/zero"})",
         "Thing.audio.clip: sound \"../../../dev/zero\" climbs out of its folder"},
        {"clip_pipe", R"("audio": {"clip": "pipe.wav"})", "sounds/pipe.wav: a pipe, not a regular file"},
        {"frame_escaping", R"("frame_animator": {"clips": [{"name": "a", "frames": ["ok.svg", "/dev/zero"]}]})",
         "Thing.frame_animator.clips[0].frames[1]: picture \"/dev/zero\" is an absolute path"},
        {"collection_escaping", R"("toolkit_sprite": {"collection": "../../../secret", "sprite": "a"})",
         "sprite collection \"../../../secret\" climbs out of its folder"},
        {"collection_listing_escaping", R"("toolkit_sprite": {"collection": "escaping", "sprite": "a"})",
         "sprite collection \"escaping\" lists sprite \"b\" as picture \"../../../../dev/zero\", which climbs out"},
        {"include_absolute", R"("children": [{"include": "/dev/zero"}])",
         "fragment file cannot be read (the name is an absolute path) (include \"/dev/zero\")"},
        {"include_escaping", R"("children": [{"include": "../../../../dev/zero"}])",
         "(the name climbs out of its folder) (include \"../../../../dev/zero\")"},
        {"include_pipe", R"("children": [{"include": "common/pipe.json"}])",
         "scenes/common/pipe.json: a pipe, not a regular file) (include \"common/pipe.json\")"},
    };
    std::vector<std::string> names;
    for (const Case& c : cases) {
        // The scene file and its name are added in the order of the table; the loop that reads the
        // output relies on that order.
        data.scene(c.scene, c.body);
        names.push_back(c.scene);
    }
    // Uses the same kinds of reference as the cases above, with names that stay inside the
    // folders, to show that the rules do not refuse ordinary scenes. Its two objects are Thing and
    // the one brought in by common/ok.json.
    data.scene("good", R"("sprite": {"sprite": "ok.svg"}, "audio": {"clip": ""},
        "toolkit_sprite": {"collection": "good", "sprite": "a"}, "children": [{"include": "common/ok.json"}])");
    names.push_back("good");
    // No such file is written, yet the expected message is about the name and not about a missing
    // file, so the name is judged first.
    names.push_back("../outside");

    std::ostringstream out;
    // Every name but "good" fails: 15 cases and "../outside" make 16 failures out of 17 names.
    EXPECT_EQ(check_scenes(data.scenes.string(), names, out), int(names.size()) - 1);
    std::istringstream lines(out.str());
    std::string line;
    for (const Case& c : cases) {
        // Stops at the first missing line, since later comparisons would repeat the old text.
        ASSERT_TRUE(std::getline(lines, line)) << c.scene;
        EXPECT_TRUE(line.starts_with("scenes/" + c.scene + ".json:3: ")) << line;
        EXPECT_NE(line.find(c.what), std::string::npos) << line;
    }
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "ok good (2 objects)");
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "scene file scenes/../outside.json cannot be read (the name climbs out of its folder)");
}

// The game goes on where the check stops: the scene loads without what it
// cannot have, and each fault is one log line with its file and line.
TEST(CheckScenes, AtLoadEachAssetFaultIsOneLineAndTheSceneStillLoads) {
    test::register_scene_test_types();
    HostileData data;
    data.write("scenes/several.json", R"({"objects": [
        {"name": "A", "sprite": {"sprite": "../../../../../../dev/zero"}},
        {"name": "B", "sprite": {"sprite": "pipe.svg"}, "audio": {"clip": "pipe.wav"}},
        {"name": "C", "sprite": {"sprite": "pipe.svg"}}]})");
    EngineConfig config;
    // Asset names are looked up under this folder, so it must be the one holding the pipes, and
    // must be set before the engine is built from the config.
    config.assets_dir = (data.root / "assets").string();
    Engine engine(config);
    LogCapture log;
    // Each pass loads into a new scene under the same engine, so what keeps the second pass quiet
    // must outlive a scene.
    for (int load = 0; load < 2; ++load) {
        Scene scene("several");
        std::string error;
        ASSERT_TRUE(load_scene_file(data.scenes.string(), "several", scene, error)) << error;
        // An object whose picture or sound is refused still exists.
        EXPECT_EQ(scene.object_count(), 3u);
    }
    EXPECT_TRUE(log.contains("scenes/several.json:2: A.sprite.sprite: picture \"../../../../../../dev/zero\""));
    EXPECT_TRUE(log.contains("scenes/several.json:3: B.sprite.sprite: picture \"pipe.svg\" cannot be read"));
    EXPECT_TRUE(log.contains("scenes/several.json:3: B.audio.clip: sound \"pipe.wav\" cannot be read"));
    // Two loads with four faulty references each would give eight lines if nothing were
    // remembered. The three expected are A's picture, B's picture and B's sound; C's repeat of
    // pipe.svg adds none.
    EXPECT_EQ(log.lines().size(), 3u) << "each asset once, over both loads";
    // Nothing reads it later either, nor says so again.
    EXPECT_FALSE(engine.assets().sprite_size("pipe.svg"));
    // A negative length is how an unreadable clip shows itself, as a missing size does for a
    // sprite. The count after this proves that neither question logged the fault again.
    EXPECT_LT(engine.assets().clip_length("pipe.wav"), 0);
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(RejectedScenesTest, TheCheckBuildsTheBodyOfEveryCollider) {
    // Also on objects and colliders that start switched off: the level may
    // switch them on, and what the check passes must not fail then.
    Scene scene("bodies");
    std::string error;
    ASSERT_TRUE(check_scene_file(test::test_scenes_dir(), "bodies", scene, error)) << error;
    // Counted because the loop would also pass on a scene where it found no collider at all. The
    // total of 4 shows that the ones switched off were visited too.
    int colliders = 0;
    for (SceneObject* o : scene.all_objects())
        for (Collider* c : o->components_of<Collider>()) {
            ++colliders;
            EXPECT_NE(c->body, nullptr) << o->path();
        }
    EXPECT_EQ(colliders, 4);
}

TEST(CheckScenes, ReportsEverySceneAndCountsTheFailures) {
    // No engine is running here: the check brings its own.
    test::register_scene_test_types();
    // Must hold before the check starts, or the test would not show that the check can do without
    // a running engine. The same question afterwards shows that the check's own engine is gone
    // again.
    ASSERT_EQ(Engine::try_current(), nullptr);
    std::string dir = test::test_scenes_dir();
    std::vector<std::string> names = list_scene_files(dir);
    ASSERT_FALSE(names.empty());
    std::ostringstream out;
    int failures = check_scenes(dir, names, out);
    EXPECT_EQ(Engine::try_current(), nullptr);

    std::istringstream lines(out.str());
    std::string line;
    int bad = 0;
    // The check writes one line for each name in the order given, so names and output lines are
    // read in step.
    for (const std::string& name : names) {
        ASSERT_TRUE(std::getline(lines, line)) << name;
        EXPECT_EQ(name.find('/'), std::string::npos) << "fragments are not scenes: " << name;
        // The file name decides what is expected: the prefix bad_ marks a scene that must fail,
        // and any other must pass. A new fixture scene is covered by this test as soon as it is in
        // the folder, so it has to be named accordingly.
        if (name.starts_with("bad_")) {
            ++bad;
            EXPECT_NE(line.find("scenes/"), std::string::npos) << line;
        } else {
            EXPECT_TRUE(line.starts_with("ok " + name + " (")) << line;
        }
    }
    // Compares the returned count with the number of bad_ names, so a failure that was printed but
    // not counted shows up here.
    EXPECT_EQ(failures, bad);
    EXPECT_NE(out.str().find("ok good (5 objects)"), std::string::npos) << out.str();
}

}  // namespace
