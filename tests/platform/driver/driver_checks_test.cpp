/*
 * Tests the checks of the play driver: lines of script text are parsed into conditions, the driver
 * judges them against a live scene, and both the verdict and the reported text are compared. The
 * fixture builds the scene and a helper carries a line from the parser to the driver. Further
 * tests wait on a condition, run whole scripts for their messages, write static fields and read
 * them back, and dump the scene as JSON. Static fields are shared by all tests in the process, so
 * their values must be set before they are relied on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/driver/script.h"
#include "platform/driver/script_runner.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "tests/platform/driver/driver_fixture.h"

using namespace eng;

namespace {

// A scene with one of everything the checks read.
struct DriverChecksTest : ::testing::Test, test::DriverFixture {
    SceneObject* basket;
    DriverChecksTest() {
        auto& parent = make("Truck");
        parent.set_local_position({1, 0, 0});
        basket = &make("Basket", &parent);
        // The parent stands at (1, 0) without rotation or scale, so the world position is (1 + 2,
        // 0 + 0.5). That is why `position Basket` finds 3 0.5 and `local Basket` finds 2 0.5.
        basket->set_local_position({2, 0.5f, 0});
        basket->set_local_euler({0, 0, 90});
        basket->set_local_scale({2, 1, 1});
        auto& sprite = basket->add<SpriteRenderer>();
        sprite.color.a = 0.5f;
        sprite.sorting_order = 3;
        basket->add<test::PointerCounter>().label = "full";
        // Present but switched off, which lets the table tell a disabled component from one that
        // is not there at all.
        basket->add<BoxCollider>().set_enabled(false);
        // The second child of Truck. `Truck/#1` counts children from zero, so it names the same
        // object as `Truck/Hidden`.
        auto& hidden = make("Hidden", &parent);
        hidden.set_active(false);
        auto& radio = make("Radio");
        auto& source = radio.add<AudioSource>();
        source.clip.name = "music_loop.ogg";
        source.loop = true;
        source.play();
        // Has a source that was not started. It must read as silent, while Basket, with no source
        // at all, is reported as a failure of its own kind.
        make("Mute").add<AudioSource>();
        engine.prefs().set_int("Music", 1);
        // This static outlives each test and another test writes 9 to it, so it is set again here
        // for the rows that expect 7.
        test::PointerCounter::ups_total = 7;
        log::info("the basket is in else");
    }

    // Goes through the script parser, so the rows use the same syntax as a play script. A line
    // that does not parse is recorded with EXPECT, since gtest's ASSERT macros need a function
    // returning void; the check then still goes ahead.
    CheckResult check(const std::string& expect_line) {
        Command c;
        bool empty;
        std::string error;
        EXPECT_TRUE(parse_line(expect_line, c, empty, error)) << expect_line << ": " << error;
        return driver.check(c.condition);
    }
};

// Some numbers in the rows depend on tolerances. Basket is at x 3, so 3.1 is 0.1 off: a miss by
// default, a hit when a third number allows 0.2. An angle of 450 is 360 + 90, and -270.2 is the
// same as 89.8, which is 0.2 degrees from 90. Rows about missing objects, components or fields
// expect a failed check with a reason, not an exception.
TEST_F(DriverChecksTest, ExpectationsCompareWhatTheSceneShows) {
    struct Case {
        const char* line;
        bool ok;
        const char* found;  // a fragment of what is reported as found
    } cases[] = {
        {"expect scene test", true, "scene \"test\""},
        {"expect scene other", false, "scene \"test\""},
        {"expect active Basket", true, "active"},
        {"expect inactive Truck/Hidden", true, "inactive"},
        {"expect active Truck/#1", false, "inactive"},
        {"expect active Nobody", false, "no object \"Nobody\""},
        {"expect position Basket 3 0.5", true, "3 0.5"},
        {"expect position Basket 3.1 0.5", false, "3 0.5"},
        {"expect position Basket 3.1 0.5 0.2", true, ""},
        {"expect local Basket 2 0.5", true, "2 0.5"},
        {"expect scale Basket 2 1", true, "2 1"},
        {"expect rotation Basket 450", true, "90"},   // angles compare modulo 360
        {"expect rotation Basket -270.2", true, ""},  // within the default half degree
        {"expect rotation Basket 0", false, "90"},
        {"expect alpha Basket 0.5", true, "0.5"},
        {"expect alpha Radio 1", false, "no sprite"},
        {"expect order Basket 3", true, "3"},
        {"expect order Basket 2", false, "3"},
        {"expect playing Radio", true, "playing"},
        {"expect silent Mute", true, "silent"},
        {"expect playing Basket", false, "no audio source"},
        {"expect still Basket", true, "still"},
        {"expect tweening Basket", false, "still"},
        {"expect has Basket sprite", true, ""},
        {"expect lacks Basket audio", true, ""},
        {"expect has Basket NoSuchGizmo", false, "no component type \"NoSuchGizmo\""},
        {"expect enabled Basket sprite", true, "enabled"},
        {"expect disabled Basket box_collider", true, "disabled"},
        {"expect enabled Basket audio", false, "no audio on it"},
        {"expect field Basket PointerCounter.label full", true, "\"full\""},
        {"expect field Basket PointerCounter.label \"full\"", true, ""},
        {"expect field Basket PointerCounter.downs 0", true, "0"},
        {"expect field Basket sprite.color [1, 1, 1, 0.50001]", true, ""},  // numbers within 1e-4
        {"expect field Basket sprite.color [1, 1, 1, 0.6]", false, "[1.0,1.0,1.0,0.5]"},
        {"expect field Basket sprite.shine 1", false, "no field \"shine\""},
        {"expect static PointerCounter.ups_total 7", true, "7"},
        {"expect static PointerCounter.ups_total 8", false, "7"},
        {"expect static PointerCounter.nothing 8", false, "no static field"},
        {"expect log \"is in else\"", true, ""},
        {"expect log in else", true, ""},
        {"expect log \"in the if\"", false, "no such line"},
        {"expect pref Music 1", true, "pref \"Music\" 1"},
        {"expect pref Music 0", false, "pref \"Music\" 1"},
        {"expect nopref Consent", true, "no pref"},
        {"expect nopref Music", false, "pref \"Music\" 1"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        CheckResult r = check(c.line);
        EXPECT_EQ(r.ok, c.ok) << "found " << r.found;
        // An empty fragment is found in any string, so rows with "" test the verdict alone.
        EXPECT_NE(r.found.find(c.found), std::string::npos) << r.found;
        // The expected text must be filled in for checks that pass as well as for those that fail.
        EXPECT_FALSE(r.expected.empty());
    }
}

TEST_F(DriverChecksTest, UntilRunsFramesUntilTheConditionHolds) {
    // With `islocal` the target is local x 3, so Basket goes from local 2 to 3. Truck adds 1,
    // which makes it world x 3 to 4, the value the `until` line waits for.
    tween::move(*basket, {{"x", 3}, {"time", 1}, {"easetype", "linear"}, {"islocal", true}});
    // The tween must count as running as soon as it is started, before any frame has passed.
    EXPECT_TRUE(check("expect tweening Basket").ok);
    Command c;
    bool empty;
    std::string error;
    ASSERT_TRUE(parse_line("until position Basket 4 0.5 within 2", c, empty, error));
    double before = engine.time();
    CheckResult r = driver.until(c.condition, c.seconds);
    EXPECT_TRUE(r.ok) << r.found;
    // The tween lasts 1 s and the limit is 2 s, so a time near 1 shows that the wait ended on the
    // condition and not on the limit.
    EXPECT_NEAR(engine.time() - before, 1, 0.05);  // it stops as soon as it holds

    // The tween has brought Basket to 4 0.5 and nothing moves it on, so this condition cannot come
    // true. The wait must use up its whole 0.5 s and then report where Basket really is.
    ASSERT_TRUE(parse_line("until position Basket 9 9 within 0.5", c, empty, error));
    before = engine.time();
    r = driver.until(c.condition, c.seconds);
    EXPECT_FALSE(r.ok);
    // The expected text is built from the parsed condition: the name gains quotes and the time
    // limit is added.
    EXPECT_EQ(r.expected, "position \"Basket\" 9 9 within 0.5 s");
    EXPECT_EQ(r.found, "4 0.5");
    EXPECT_NEAR(engine.time() - before, 0.5, 1e-6);
}

TEST_F(DriverChecksTest, AFailedScriptNamesItsLineWhatWasExpectedAndWhatWasFound) {
    struct Case {
        const char* script;
        bool ok;
        const char* message;
    } cases[] = {
        {"wait 0.5\nexpect active Basket\n", true, "demo.play: 2 commands, 0.5 s of game time, ok"},
        {"# a comment\nwait 0.1\n\nexpect position Basket 1 1 0.05\nwait 5\n", false,
         "demo.play:4: expected position \"Basket\" 1 1 0.05, found 3 0.5"},
        {"tap Nobody\n", false, "demo.play:1: tap \"Nobody\": no object \"Nobody\" in scene \"test\""},
        {"wait 1\njump\nwait soon\n", false, "demo.play:2: unknown command \"jump\"\ndemo.play:3: seconds must be"},
        // Mistakes only a run can see.
        {"finger 1 down 0 0\nfinger 1 down 0 0\n", false,
         "demo.play:2: finger 1 down 0 0: finger 1 is already down; lift it first (finger 1 up)"},
        {"scene 99999999999999999999\n", false,
         "demo.play:1: scene 99999999999999999999: build position 99999999999999999999 is outside the build list"},
        {"expect scene 99999999999999999999\n", false,
         "demo.play:1: expect scene \"99999999999999999999\": build position 99999999999999999999 is outside"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        // All rows share one engine, so game time adds up: 0.5 s and 0.1 s from the first two
        // scripts. The bound of 1 s after the loop therefore also proves that `wait 1` did not run
        // in the script that failed to parse.
        ScriptOutcome out = run_script(driver, parse_script(c.script), "demo.play");
        EXPECT_EQ(out.ok, c.ok);
        // Compares just the start of the message, so a row may leave out its tail. A message
        // shorter than the row's text still fails.
        EXPECT_EQ(out.message.substr(0, std::string(c.message).size()), c.message);
    }
    // The failing expect stopped the script: the `wait 5` after it never ran.
    EXPECT_LT(engine.time(), 1.0);
}

// A shared record that is not a component, like the game's state record.
struct Scoreboard {
    // Holds its value for the whole process; the test below leaves it at 3.
    static inline int level = 1;
    static void describe(Describer<Scoreboard>& d) { d.static_field("level", &level); }
};

TEST_F(DriverChecksTest, SetStaticWritesWhatExpectStaticReads) {
    // Registration gives the record the name that `set static` and `expect static` look up, so it
    // has to come before the scripts run.
    Registry::instance().add_record<Scoreboard>("Scoreboard");
    struct Case {
        const char* line;
        const char* error;  // "" when it works; then what `expect static` reads back
        const char* reads;
    } cases[] = {
        {"set static PointerCounter.ups_total 9", "", "expect static PointerCounter.ups_total 9"},
            {"set static Scoreboard.level 3", "", "expect static Scoreboard.level 3"},
        {"set static Nobody.x 1", "no component type or record \"Nobody\"", ""},
        {"set static PointerCounter.nothing 1", "has no static field \"nothing\"", ""},
        {"set static PointerCounter.ups_total many", "expected an integer", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptOutcome out = run_script(driver, parse_script(c.line), "set.play");
        // An empty error text marks a row that should succeed; its search in the next line then
        // matches any message.
        EXPECT_EQ(out.ok, *c.error == 0) << out.message;
        EXPECT_NE(out.message.find(c.error), std::string::npos) << out.message;
        // Rows that fail have nothing to read back.
        if (*c.reads) {
            EXPECT_TRUE(check(c.reads).ok) << c.reads;
        }
    }
    // Reads the C++ variable itself, so the write is known to have reached it and not just a value
    // kept by the driver.
    EXPECT_EQ(Scoreboard::level, 3);
    // A record is no component: nothing can attach it.
    EXPECT_THROW(make("Holder").add("Scoreboard"), SceneError);
}

TEST_F(DriverChecksTest, DumpWritesTheWholeSceneState) {
    tween::move(*basket, {{"x", 3}, {"time", 1}});
    // Stops a quarter of the way through the 1 s tween, so that the dump has a running tween to
    // list.
    driver.wait(0.25);
    auto path = std::filesystem::temp_directory_path() / "cocoa-driver-dump-test.json";
    driver.dump(path.string());
    std::ifstream in(path);
    Json j = Json::parse(in);
    std::filesystem::remove(path);

    EXPECT_EQ(j["scene"], "test");
    EXPECT_NEAR(j["time"].get<double>(), engine.time(), 1e-9);
    Json truck;
    // The top-level list holds root objects, with children nested inside them. If Truck were
    // missing, the value would stay null and the assertion below would end the test before
    // anything is indexed.
    for (auto& o : j["objects"])
        if (o["name"] == "Truck") truck = o;
    ASSERT_TRUE(truck.is_object());
    for (const char* key : {"name", "tag", "active", "local", "world", "rotation", "scale", "components", "children"})
        EXPECT_TRUE(truck.contains(key)) << key;
    ASSERT_EQ(truck["children"].size(), 2u);
    const Json& b = truck["children"][0];
    EXPECT_EQ(b["name"], "Basket");
    // Basket is in mid-tween, so its x is compared with the live object instead of a fixed number.
    // No frame runs after the dump, so the two still agree.
    EXPECT_EQ(b["world"][0].get<float>(), basket->position().x);
    EXPECT_EQ(b["local"][1], 0.5);
    EXPECT_EQ(b["scale"], Json::array({2.0, 1.0, 1.0}));
    EXPECT_NEAR(b["rotation"].get<float>(), 90, 1e-3);
    // Components are listed in the order they were added, and the disabled collider is among them.
    EXPECT_EQ(b["components"], Json::array({"sprite", "PointerCounter", "box_collider"}));
    EXPECT_EQ(b["sprite"]["order"], 3);       // what the sprite shows of itself
    EXPECT_EQ(b["sprite"]["color"][3], 0.5);
    EXPECT_EQ(b["tweens"], Json::array({"move"}));
    // An inactive child still belongs in the dump, marked as such.
    EXPECT_EQ(truck["children"][1]["active"], false);
}

}  // namespace
