/*
 * Lets the random player loose on small stages and checks that a seed repeats its game, that
 * guided gestures follow the aims they are given, and that a fault ends the run with a message
 * naming seed, event and scene. The stage is a template: its parameter is the component put on the
 * squares of one scene, which decides what a touch there does. Runs leave a trace in script
 * commands, which the tests compare or search. The hang is tried in a child process, because that
 * run ends by exiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

#include "platform/core/errors.h"
#include "platform/driver/monkey.h"
#include "tests/platform/driver/driver_fixture.h"

using namespace eng;

namespace {

// Asks for a scene of the build list that is not built, as a level's Next
// button does before its next level exists.
struct Wanderer : Component {
    static void describe(Describer<Wanderer>&) {}
    // The loader refuses this scene and an error line is logged. The run must go on all the same,
    // since the scene was already found to be unbuildable when play began.
    void on_pointer_down() override { Engine::current().scenes().load("Missing"); }
};

// Throws out of a pointer callback. The run has to turn this into a fault that carries the text.
struct Fussy : Component {
    static void describe(Describer<Fussy>&) {}
    void on_pointer_down() override { throw SceneError("fussy was touched"); }
};

// Reacts to nothing, so a run with it can reach its full number of events.
struct Harmless : Component {
    static void describe(Describer<Harmless>&) {}
};

// The callback does not return, so the frame that delivers the press cannot end. The sleep merely
// keeps the loop from using up a processor core.
struct Stuck : Component {
    static void describe(Describer<Stuck>&) {}
    void on_pointer_down() override {
        for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

// Two small scenes of touchable squares and one that is not built; `kind`
// is attached to every square of "Pond".
template <class Kind>
struct MonkeyStage : test::DriverFixture {
    MonkeyStage() {
        auto& r = Registry::instance();
        r.add<Wanderer>("Wanderer");
        r.add<Fussy>("Fussy");
        r.add<Stuck>("Stuck");
        r.add<Harmless>("Harmless");
        engine.scenes().set_build_list({"Meadow", "Missing", "Pond"});
        engine.scenes().set_loader([](const std::string& name, Scene& s, std::string& error) {
            // Refused before anything is created, with the reason in `error` and false as the
            // result.
            if (name == "Missing") {
                error = "no scene file";
                return false;
            }
            // Every scene that loads makes its own camera, as pointer positions are turned into
            // world points through the main camera.
            auto& cam = s.create("Main Camera");
            cam.tag = "MainCamera";
            cam.set_local_position({0, 0, -10});
            cam.add<Camera>();
            for (int i = 0; i < 6; ++i) {
                auto& o = s.create(name + std::to_string(i));
                // Six squares in a zigzag: x runs from -3.5 to -3.5 + 1.4 * 5 = 3.5, with y at -1
                // for even and 1 for odd numbers. The first is at (-3.5, -1) and the last at (3.5,
                // 1), the two ends of the aim given in `run`.
                o.set_local_position({-3.5f + 1.4f * float(i), i % 2 ? 1.0f : -1.0f, 0});
                o.add<BoxCollider>();
                if (name == "Meadow") o.add<Wanderer>();
                if (name == "Pond") o.add<Kind>();
            }
            return true;
        });
    }

    MonkeyOutcome run(uint64_t seed, long events, std::string* trace = nullptr, bool by_taps = false) {
        std::ostringstream out;
        MonkeyOptions m;
        m.seed = seed;
        m.events = events;
        // Short, so that the hang test ends soon; its message quotes this number.
        m.hang_seconds = 0.5;
        m.trace = &out;
        // The game's word on what it waits for: the first square to the last.
        m.aims = [by_taps](Scene&) {
            return std::vector<MonkeyAim>{{MonkeyAim::Kind::Drag, {-3.5f, -1, 0}, {3.5f, 1, 0}, 0.5f, by_taps}};
        };
        MonkeyOutcome o = run_monkey(driver, m);
        if (trace) *trace = out.str();
        return o;
    }
};

// Each run has a stage of its own in its own block, so no engine state passes from one to the next
// and the seed alone decides the game.
TEST(Monkey, TheSameSeedPlaysTheSameGameAndExpectedErrorsPass) {
    std::string first, again, other;
    MonkeyOutcome a, b;
    {
        MonkeyStage<Harmless> stage;
        a = stage.run(5, 300, &first);
        // Once when the scene was tried at the start, then through play.
        EXPECT_GT(stage.log.count("cannot load scene \"Missing\""), 1);
    }
    {
        MonkeyStage<Harmless> stage;
        b = stage.run(5, 300, &again);
    }
    {
        MonkeyStage<Harmless> stage;
        stage.run(6, 300, &other);
    }
    ASSERT_TRUE(a.ok) << a.fault;
    EXPECT_EQ(first, again);
    // Compared exactly: with the same seed even the game time may not differ in its last digit.
    EXPECT_EQ(a.game_seconds, b.game_seconds);
    EXPECT_NE(first, other);
    EXPECT_EQ(a.left_out, std::vector<std::string>{"Missing"});
    EXPECT_EQ(a.events, 300);
    // Every kind of event came up, and the scenes it switched between.
    for (const char* what : {"tap at ", "press at ", "move-to ", "release", "finger ", "back", "background",
                             "foreground", "wait ", "scene \"Pond\"", "in-one-frame\n", "end\n", ": flick\n",
                             ": two-finger tap\n", "# event 300: "})
        EXPECT_NE(first.find(what), std::string::npos) << what;
}

// The guided events of a trace that are taps alone and end on the aim's
// place (3.5, 1): a tool taken to its place by taps.
int guided_by_taps(const std::string& trace) {
    int found = 0;
    std::istringstream lines(trace);
    std::string line;
    bool guided = false, only_taps = true, on_place = false;
    // An event can be judged only once its lines are all read, so this runs at the next event
    // header and once more after the loop for the last event.
    auto close = [&] {
        if (guided && only_taps && on_place) ++found;
    };
    while (std::getline(lines, line)) {
        if (line.rfind("# event ", 0) == 0) {
            close();
            guided = line.find(": guided gesture") != std::string::npos;
            only_taps = true;
            on_place = false;
        } else if (line.rfind("tap at ", 0) == 0) {
            float x = 0, y = 0;
            std::istringstream(line.substr(7)) >> x >> y;
            // Overwritten by each tap, so the last one decides. A tap at 3.4 0.8 is on the place,
            // being 0.1 and 0.2 away.
            on_place = std::abs(x - 3.5f) < 0.35f && std::abs(y - 1) < 0.35f;
        } else if (line.rfind("wait ", 0) != 0) {
            // Any other line, such as a press, rules the event out. Waits between taps do not.
            only_taps = false;
        }
    }
    close();
    return found;
}

// Both runs use the same seed and differ just in what the aim says about taps, so the difference
// in the counts comes from that flag.
TEST(Monkey, WhereTheGameTakesToolsByTapsItTapsThemToTheirPlaces) {
    std::string by_taps, by_hand;
    {
        MonkeyStage<Harmless> stage;
        ASSERT_TRUE(stage.run(5, 300, &by_taps, true).ok);
    }
    {
        MonkeyStage<Harmless> stage;
        ASSERT_TRUE(stage.run(5, 300, &by_hand, false).ok);
    }
    EXPECT_GT(guided_by_taps(by_taps), 0);
    EXPECT_EQ(guided_by_taps(by_hand), 0);
}

TEST(Monkey, AnErrorLineStopsTheRunNamingSeedAndEvent) {
    MonkeyStage<Fussy> stage;
    // The throwing squares are in Pond, so the run must first get there and touch one. The 2000
    // events are an upper limit that it should not reach.
    MonkeyOutcome o = stage.run(7, 2000);
    EXPECT_FALSE(o.ok);
    EXPECT_LT(o.events, 2000);
    EXPECT_NE(o.fault.find("monkey: seed 7, event " + std::to_string(o.events) + " ("), std::string::npos)
        << o.fault;
    EXPECT_NE(o.fault.find("in \"Pond\"): unexpected error: "), std::string::npos) << o.fault;
    EXPECT_NE(o.fault.find("fussy was touched"), std::string::npos) << o.fault;
}

TEST(MonkeyDeathTest, AnEventThatNeverEndsIsAHang) {
    // This style starts the test program afresh for the child process instead of running on from a
    // fork, which matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child, which must exit by itself with code 1. In the pattern the
    // parentheses stand in brackets to match literally, and the event number is left open.
    EXPECT_EXIT(
        {
            MonkeyStage<Stuck> stage;
            stage.run(7, 2000);
        },
        ::testing::ExitedWithCode(1), "monkey: seed 7, event [0-9]+ [(][^)]* in \"Pond\"[)]: no progress in 0.5 s");
}

}  // namespace
