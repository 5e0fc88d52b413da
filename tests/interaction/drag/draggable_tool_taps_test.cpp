// Assist mode on the draggable tool: every drag as two taps, through the
// real input path (picking, claimed presses, tap buttons).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/skeleton/tap_button.h"
#include "frame/state/assist_mode.h"
#include "interaction/drag/draggable_tool.h"
#include "interaction/effects/highlights.h"
#include "platform/physics/colliders.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween.h"
#include "tests/support/stage.h"

using namespace eng;

namespace {

// Counts arrivals instead of passing the tool on, so a test can tell a tool still in flight (0)
// from one that has arrived (1).
struct TapTool : DraggableTool {
    int hand_overs = 0;
    static void describe(Describer<TapTool>& d) { describe_tool(d); }
    void hand_over() override { ++hand_overs; }
};

// The tap button finds its method by name, so the string registered here must match the one given
// to TouchUp in the fixture.
struct Pressed : Component {
    int taps = 0;
    void Tapped() { ++taps; }
    static void describe(Describer<Pressed>& d) { d.method("Tapped", &Pressed::Tapped); }
};

// Two bags, at (-2, 0) and (-2, -2.5), their markers (pictures without a
// collider) at (2, 0) and (2, -2.5); a button at (0, 2.5); the ring that
// shows the place.
struct TapsTest : ::testing::Test, test::Stage {
    TapTool* bag = nullptr;
    TapTool* other = nullptr;
    Pressed* button = nullptr;

    TapsTest() {
        static bool registered = false;
        // The registry outlives each fixture, while this constructor runs once per test; the
        // static flag keeps the types from being registered again.
        if (!registered) {
            Registry::instance().add<TapTool>("TapTool");
            Registry::instance().add<Pressed>("TapsPressed");
            registered = true;
        }
        // Assist mode is on before the tools exist. The one test that needs it off changes the
        // setting after this constructor has run.
        engine.prefs().set_int(assist_mode::kKey, 1);
        bag = &tool("SeedBag", 0);
        other = &tool("Watercan", -2.5f);
        SceneObject& b = sprite("Button", {0, 2.5f, 0});
        b.add<BoxCollider>().size = {1, 1, 0.2f};
        button = &b.add<Pressed>();
        TapButton& tb = b.add<TapButton>();
        tb.targetObject = ObjectRef(&b);
        tb.TouchUp = "Tapped";
        // The ring starts hidden, so finding it active later means that a tool has shown it.
        sprite("TapPlace", {0, 0, -1}).set_active(false);
        frame();
    }
    // Tool and marker are tied by name, "P" plus the tool's, and lie 4 apart on the same y. The
    // collider reaches 0.5 to each side of the tool, so a tap at (-2.2, 0.1) still hits the bag at
    // (-2, 0).
    TapTool& tool(const std::string& name, float y) {
        SceneObject& t = sprite(name, {-2, y, 0}, 5);
        t.add<BoxCollider>().size = {1, 1, 0.2f};
        t.add<ScaleBtnEffect>();
        sprite("P" + name, {2, y, 0});
        return t.add<TapTool>();
    }
    // Press and release fall on the same point with no move or wait between them, which is what
    // makes this a tap and not a drag.
    void tap(float x, float y) {
        mouse(InputEvent::Type::MouseDown, x, y);
        mouse(InputEvent::Type::MouseUp, x, y);
    }
    SceneObject& o(const std::string& name) { return find(name); }
    // A held tool's pulse is paused, not removed, so having a tween is not enough. Only the first
    // tween is looked at, and an object without tweens counts as not pulsing.
    bool pulsing(const std::string& name) {
        auto tweens = scene().tweens().tweens_of(o(name));
        return !tweens.empty() && !tweens[0]->paused;
    }
};

TEST_F(TapsTest, ATapPicksTheToolUpAndATapOnItsGhostSendsItThereToArrive) {
    tap(-2, 0);
    EXPECT_TRUE(bag->in_hand_by_taps());
    EXPECT_TRUE(playing(o("TouchSound")));
    EXPECT_FLOAT_EQ(alpha(o("PSeedBag")), 0.5f) << "the pick-up's highlight";
    EXPECT_EQ(order(o("SeedBag")), 50);
    EXPECT_FALSE(pulsing("SeedBag"));
    EXPECT_TRUE(o("TapPlace").active_self());
    EXPECT_EQ(Vec2(o("TapPlace").position()), Vec2(2, 0)) << "the ring on its place";
    // Being in hand has no time limit within these two seconds, and the tool stays at its home
    // position until a place is tapped.
    advance(2);
    EXPECT_TRUE(bag->in_hand_by_taps()) << "it waits in hand";
    EXPECT_EQ(o("SeedBag").position(), Vec3(-2, 0, 0));

    // The ghost has no collider of its own; a tap a little off its middle counts.
    tap(2.5f, 0.5f);
    EXPECT_TRUE(bag->flying_by_taps());
    EXPECT_FALSE(o("TapPlace").active_self());
    // The hand-over belongs to the end of the flight: right after the tap the count is still 0 and
    // the ring is already gone.
    EXPECT_EQ(bag->hand_overs, 0);
    advance(DraggableTool::kFlightSeconds);
    EXPECT_FALSE(o("SeedBag").active_self());
    EXPECT_EQ(bag->hand_overs, 1);
    EXPECT_FLOAT_EQ(alpha(o("PSeedBag")), 1);
    EXPECT_EQ(bursts_playing(), 1);
    EXPECT_EQ(cheers_playing(), 1);
    EXPECT_TRUE(playing(o("ParSound")));
}

TEST_F(TapsTest, ATapElsewhereSendsItHomeAndATapOnItKeepsItInHand) {
    tap(-2, 0);
    tap(-2.2f, 0.1f);  // on the bag again
    EXPECT_TRUE(bag->in_hand_by_taps());
    // (0, -1) misses both tools, the button and the bag's place, so this tap has no target and
    // only puts the bag back.
    tap(0, -1);  // on nothing
    EXPECT_FALSE(bag->in_hand_by_taps());
    EXPECT_FALSE(o("TapPlace").active_self());
    advance(DraggableTool::kHomeSeconds);
    EXPECT_EQ(o("SeedBag").position(), Vec3(-2, 0, 0));
    EXPECT_EQ(order(o("SeedBag")), 5);
    EXPECT_FLOAT_EQ(alpha(o("PSeedBag")), DraggableTool::kGhostAlpha);
    EXPECT_TRUE(pulsing("SeedBag"));
    tap(2, 0);  // its place, with nothing in hand: nothing happens
    advance(1);
    EXPECT_TRUE(o("SeedBag").active_self());
    EXPECT_EQ(bag->hand_overs, 0);
}

// A child who taps something else means that thing: the tool in hand goes
// home and the tap goes on to what it landed on.
TEST_F(TapsTest, ATapOnAnotherTargetSendsTheToolHomeAndReachesThatTarget) {
    tap(-2, 0);
    // One tap does two jobs: it sends the bag home and picks up the can, and the ring moves from
    // the bag's place to the can's.
    tap(-2, -2.5f);  // the other tool: it is picked up instead
    EXPECT_FALSE(bag->in_hand_by_taps());
    EXPECT_TRUE(other->in_hand_by_taps());
    EXPECT_EQ(Vec2(o("TapPlace").position()), Vec2(2, -2.5f));
    tap(0, 2.5f);  // the button: pressed, and the can goes home
    advance(0.3);
    EXPECT_EQ(button->taps, 1);
    EXPECT_FALSE(other->in_hand_by_taps());
    // The can never left its home position while in hand, so this rules out that the tap on the
    // button was taken as a destination for it.
    EXPECT_EQ(o("Watercan").position(), Vec3(-2, -2.5f, 0));
}

TEST_F(TapsTest, ATapOnThePlaceIsTheToolsAloneNotAButtonsUnderIt) {
    // The ghost has no collider, so picking alone would find the button at this spot. The tool in
    // hand has to claim the press first, or the button would count a tap as well.
    o("Button").set_local_position({2, 0, 1});  // behind the bag's ghost
    frame();
    tap(-2, 0);
    tap(2, 0);
    advance(0.5);
    EXPECT_EQ(button->taps, 0);
    EXPECT_EQ(bag->hand_overs, 1);
}

TEST_F(TapsTest, DraggingWorksAsEverWithAssistModeOn) {
    using T = InputEvent::Type;
    mouse(T::MouseDown, -2, 0);
    mouse(T::MouseMove, -1, 0);
    // Let go at x -1, the bag is still 3 from its marker at x 2, so it goes home; having moved,
    // the press is not taken as a pick-up by tap.
    mouse(T::MouseUp, -1, 0);
    EXPECT_FALSE(bag->in_hand_by_taps()) << "a drag let go short goes home";
    advance(DraggableTool::kHomeSeconds);
    EXPECT_EQ(o("SeedBag").position(), Vec3(-2, 0, 0));
    mouse(T::MouseDown, -2, 0);
    // Arrival needs a distance below 1. At x 1 the bag is exactly 1 from its marker and does not
    // arrive; at x 1.5 it is 0.5 away and does, with the button still down.
    for (float x = -1.5f; x <= 1.5f; x += 0.5f) mouse(T::MouseMove, x, 0);
    EXPECT_FALSE(o("SeedBag").active_self());
    EXPECT_EQ(bag->hand_overs, 1);
}

TEST_F(TapsTest, InHandItCanStillBeDraggedToItsPlaceAndArrivesAtItsOwnSize) {
    using T = InputEvent::Type;
    const Vec3 size = o("SeedBag").local_scale();
    tap(-2, 0);
    EXPECT_NE(o("SeedBag").local_scale(), size) << "a little bigger in hand";
    mouse(T::MouseDown, -2, 0);
    // The press that begins the drag must restore the size at once. Otherwise the tool would be
    // dragged, and would arrive, at its enlarged in-hand size.
    EXPECT_EQ(o("SeedBag").local_scale(), size);
    for (float x = -1.5f; x <= 1.5f; x += 0.5f) mouse(T::MouseMove, x, 0);
    EXPECT_FALSE(o("SeedBag").active_self());
    EXPECT_EQ(o("SeedBag").local_scale(), size);
    EXPECT_EQ(bag->hand_overs, 1);
}

// The colour machine's way: no place of its own, it goes where it is sent.
struct Machine : TapTool {
    static void describe(Describer<Machine>& d) { describe_tool(d); }
    // Whatever point is tapped becomes the destination, so for this tool a tap on empty ground is
    // not a reason to go home.
    std::optional<Vec3> tap_destination(Vec3 tapped) const override { return tapped; }
    bool stays_where_set() const override { return true; }
    // With no arrival there is no hand-over either; the tool ends its flight by being set down,
    // with its sorting order and pulse restored.
    bool arrival_test() override { return false; }
};

TEST_F(TapsTest, AToolWithoutAPlaceWaitsWhereItWasSentAndAHeldFingerDoesNotDragIt) {
    static bool registered = false;
    if (!registered) Registry::instance().add<Machine>("TapsMachine"), registered = true;
    // The bag's own component makes way for the machine on the same object, so the fixture's bag
    // pointer must not be used from here on. The frame below lets the new component start.
    o("SeedBag").destroy_component(*bag);
    Machine& m = o("SeedBag").add<Machine>();
    frame();
    tap(-2, 0);
    ASSERT_TRUE(m.in_hand_by_taps());
    using T = InputEvent::Type;
    // The flight starts on the press, without waiting for the release: the tool is at (1, 1) while
    // the finger is still down. The later move to (3, -1) belongs to that same press and must not
    // be taken as a drag.
    mouse(T::MouseDown, 1, 1);  // held on after the flight, then moved
    advance(DraggableTool::kFlightSeconds + 0.1);
    EXPECT_EQ(o("SeedBag").position(), Vec3(1, 1, 0));
    mouse(T::MouseMove, 3, -1);
    mouse(T::MouseUp, 3, -1);
    // Waits as long as a trip home takes, so a tool wrongly sent back would have left (1, 1) by
    // now.
    advance(DraggableTool::kHomeSeconds);
    EXPECT_EQ(o("SeedBag").position(), Vec3(1, 1, 0)) << "set down there, not home";
    EXPECT_EQ(order(o("SeedBag")), 5);
    EXPECT_TRUE(pulsing("SeedBag"));
}

TEST_F(TapsTest, WithAssistModeOffATapIsAShortDragAndGoesHome) {
    // The tools have already started with the setting on, so this also checks that they follow a
    // change made afterwards.
    engine.prefs().set_int(assist_mode::kKey, 0);
    tap(-2, 0);
    EXPECT_FALSE(bag->in_hand_by_taps());
    // Nothing is in hand, so a tap on the bag's place must not send it there.
    tap(2, 0);
    advance(1);
    EXPECT_TRUE(o("SeedBag").active_self());
    EXPECT_EQ(o("SeedBag").position(), Vec3(-2, 0, 0));
    EXPECT_FALSE(o("TapPlace").active_self());
}

TEST_F(TapsTest, AToolTakenAwayWhileInHandLetsGoOfTheNextTap) {
    tap(-2, 0);
    // Disabling the tool has to end the in-hand state too: the ring goes, the next tap reaches the
    // button, and a tap on the old place starts no flight.
    bag->set_enabled(false);
    EXPECT_FALSE(o("TapPlace").active_self());
    tap(0, 2.5f);
    advance(0.3);
    EXPECT_EQ(button->taps, 1);
    tap(2, 0);
    advance(1);
    EXPECT_EQ(bag->hand_overs, 0);
}

}  // namespace
