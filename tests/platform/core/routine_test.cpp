/*
 * Checks when coroutines resume and what ends them, with frames of a fixed 1/60 s. Timer's
 * routines write down the frame number each time they go on, and the tests start them, advance the
 * engine and compare those numbers or the count of routines still running. Delayed calls by name
 * are checked on a probe at the end.
 */
#include <gtest/gtest.h>

#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "tests/platform/core/probe.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

struct Timer : Component {
    std::vector<uint64_t> resumed_frames;
    static void describe(Describer<Timer>&) {}
    Routine waits(double seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await wait(seconds);
            resumed_frames.push_back(eng::time::frame());
        }
    }
    Routine waits_real(double seconds) {
        co_await wait_real(seconds);
        resumed_frames.push_back(eng::time::frame());
    }
    Routine fails() {
        // Waits first, so the throw comes from a resumed routine and not from the call that starts
        // it.
        co_await wait(0);
        throw SceneError("no scene object named \"PShovel\"");
    }
    Routine child_then_mark(RoutineRef other) {
        co_await wait_for(other);
        resumed_frames.push_back(eng::time::frame());
    }
    Routine deactivates_self() {
        co_await wait(0);
        // Ends the routine at its next wait and not on the spot: 999 is recorded, 1000 is not.
        object().set_active(false);
        resumed_frames.push_back(999);  // the rest of this step still runs
        co_await wait(0);
        resumed_frames.push_back(1000);
    }
};

struct RoutineTest : ::testing::Test, test::EngineFixture {
    Timer* timer = nullptr;
    RoutineTest() {
        static bool registered = false;
        // The registry outlives a test while this fixture is built for each one, so the flag keeps
        // Timer from being registered again.
        if (!registered) Registry::instance().add<Timer>("Timer"), registered = true;
        timer = &make("T").add<Timer>();
    }
};

struct WaitCase {
    double seconds;
    int times;
    std::vector<uint64_t> frames;  // frames (1-based) in which it resumes
};

TEST_F(RoutineTest, WaitsResumeInTheFrameTheirTimeIsUp) {
    // Started before frame 1 at time 0; frames advance 1/60 s each.
    const WaitCase cases[] = {
        {0, 3, {1, 2, 3}},        // 0 lets one frame pass
        {0.5, 1, {30}},           // 30 frames of 1/60
        {0.3, 2, {18, 36}},
        {1.0 / 60, 2, {1, 2}},
        {0.01, 2, {1, 2}},        // shorter than a frame: still one frame each
    };
    for (const auto& c : cases) {
        timer->resumed_frames.clear();
        // Frames go on counting from case to case, so each case is measured from its own start.
        uint64_t base = engine.frame_count();
        timer->start_routine(timer->waits(c.seconds, c.times));
        // The extra 0.2 s is needed where waits are shorter than a frame: two of 0.01 s ask for
        // 0.02 s but take two frames, about 0.033 s. It also gives a surplus resume time to show.
        advance(c.seconds * c.times + 0.2);
        std::vector<uint64_t> rel;
        for (auto f : timer->resumed_frames) rel.push_back(f - base);
        EXPECT_EQ(rel, c.frames) << "wait " << c.seconds;
    }
}

TEST_F(RoutineTest, RealTimeWaitAndWaitForAnotherRun) {
    RoutineRef slow = timer->start_routine(timer->waits(0.25, 1));
    // Started after the routine it waits for, and expected to go on in the very frame that one
    // ends.
    timer->start_routine(timer->child_then_mark(slow));
    timer->start_routine(timer->waits_real(0.1));
    advance(0.5);
    ASSERT_EQ(timer->resumed_frames.size(), 3u);
    EXPECT_EQ(timer->resumed_frames[0], 6u);   // real time 0.1 s
    EXPECT_EQ(timer->resumed_frames[1], 15u);  // the 0.25 s wait
    EXPECT_EQ(timer->resumed_frames[2], 15u);  // the waiter, in the same pass
}

TEST_F(RoutineTest, AThrowEndsTheRoutineAndIsLogged) {
    // The name given here is the one the log line reports.
    timer->start_routine(timer->fails(), "Shovel1_work");
    frame();
    frame();
    EXPECT_EQ(scene().routines().count(), 0u);
    EXPECT_TRUE(log.contains("\"T\" (Timer) in routine Shovel1_work: no scene object named \"PShovel\""));
}

TEST_F(RoutineTest, RoutinesEndWithDeactivationDestroyAndSceneChange) {
    timer->start_routine(timer->deactivates_self());
    advance(0.1);
    EXPECT_EQ(timer->resumed_frames, (std::vector<uint64_t>{999}));
    EXPECT_EQ(scene().routines().count(), 0u);

    timer->object().set_active(true);
    timer->start_routine(timer->waits(1, 1));
    timer->object().destroy();
    // Destruction takes effect when the frame ends, so the count is read after one. The object and
    // timer are gone from here on, hence the new object below.
    frame();
    EXPECT_EQ(scene().routines().count(), 0u);

    auto& t2 = make("T2").add<Timer>();
    t2.start_routine(t2.waits(1, 1));
    engine.scenes().load_now("other");
    EXPECT_EQ(scene().routines().count(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRunByNameOnceWhenDue) {
    test::register_probe();
    auto& p = make("P").add<test::Probe>();
    p.invoke("Ping", 2.0f);
    p.invoke("NoSuchMethod", 0.1f);  // a name that matches nothing calls nothing
    // Stops short of the 2 s; the next 0.2 s pass it, and the last 2 s would show a call that
    // repeats.
    advance(1.9);
    EXPECT_EQ(p.count, 0);
    advance(0.2);
    EXPECT_EQ(p.count, 1);
    advance(2);
    EXPECT_EQ(p.count, 1);
}

}  // namespace
