// The guide hand: how each gesture moves, when the hand shows and hides,
// and what it shows when several things wait.
#include "interaction/guide/guide_hand.h"

#include <gtest/gtest.h>

#include "frame/skeleton/tap_button.h"
#include "frame/state/assist_mode.h"
#include "interaction/effects/highlights.h"
#include "interaction/guide/guide_pose.h"
#include "levels/field/farming/farming_drag.h"
#include "levels/field/farming/farming_obj.h"
#include "platform/physics/colliders.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween.h"
#include "tests/support/stage.h"

using namespace eng;
namespace gp = guide_pose;

namespace {

// Checks the guide hand in two layers. The GuidePose tests treat the pose as a plain function of a
// gesture and the seconds since it began, and sample it at chosen moments built from the timing
// constants. The GuideHandTest tests run a small stage in which a tool, a marker and a button can
// wait for the player, and watch the pointer object and the result of choose(). Time drives both:
// idle seconds bring the hand out, and a touch or a pause in the game starts the count again.
// Later tests change the scene and expect the choice to follow.
TEST(GuidePose, EachGestureFadesInPressesMovesLiftsAndGoes) {
    const GuideGesture tap{.kind = GestureKind::Tap, .from = {1, 1, 0}};
    const GuideGesture drag{.kind = GestureKind::Drag, .from = {0, 0, 0}, .to = {4, 2, 0}};
    const GuideGesture turn{.kind = GestureKind::Turn, .from = {0, 0, 0}, .radius = 1};
    const GuideGesture rub{.kind = GestureKind::Rub, .from = {2, 0, 0}, .radius = 0.5f};
    const float moving = gp::kFadeIn + gp::kPress;  // the motion starts here
    struct Case {
        const char* what;
        GuideGesture g;
        float t;
        Vec3 at;
        float alpha;
        bool pressed;
    };
    // Places follow from the gesture's own numbers: half a drag from (0, 0) to (4, 2) is (2, 1),
    // half a circle of radius 1 ends opposite its start at (-1, 0), and a rub at full swing stands
    // at 2 + 0.5 = 2.5.
    const Case cases[] = {
        {"a tap comes in from below right", tap, 0, {1.3f, 0.7f, 0}, 0, false},
        {"and presses where the finger goes down", tap, gp::kFadeIn + gp::kPress * 0.75f, {1, 1, 0}, 1, true},
        {"lifts between its two presses", tap, moving + gp::kTapPause / 2, {1, 1, 0}, 1, false},
        {"presses again", tap, moving + gp::kTapPause + 0.1f, {1, 1, 0}, 1, true},
        {"a drag presses on the tool", drag, moving, {0, 0, 0}, 1, true},
        {"is half way half way through", drag, moving + gp::kMotion / 2, {2, 1, 0}, 1, true},
        {"lifts on the place", drag, moving + gp::kMotion + gp::kPress * 0.75f, {4, 2, 0}, 1, false},
        {"a turn goes round the centre", turn, moving + gp::kCircle / 2, {-1, 0, 0}, 1, true},
        {"rubbing swings across", rub, moving + gp::kCircle / 12, {2.5f, 0.1f, 0}, 1, true},
        {"then the hand has gone", drag, gp::duration(GestureKind::Drag), {0, 0, 0}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuidePose p = gp::at(c.g, c.t);
        // Where the hand is invisible its place does not matter, so those rows compare only the
        // alpha and the press.
        if (c.alpha > 0) {
            EXPECT_NEAR(p.at.x, c.at.x, 0.02f);
            EXPECT_NEAR(p.at.y, c.at.y, 0.02f);
        }
        EXPECT_NEAR(p.alpha, c.alpha, 1e-3f);
        EXPECT_EQ(p.pressed, c.pressed);
    }
}

// In assist mode a gesture is shown the way it is done then: by taps.
TEST(GuidePose, ByTapsADragIsATapOnTheToolAndOneOnItsPlaceAndTheRestATap) {
    GuideGesture drag{.kind = GestureKind::Drag, .from = {0, 0, 0}, .to = {4, 2, 0}, .by_taps = true};
    GuideGesture turn{.kind = GestureKind::Turn, .from = {1, 1, 0}, .radius = 1, .by_taps = true};
    GuideGesture rub{.kind = GestureKind::Rub, .from = {2, 0, 0}, .radius = 0.5f, .by_taps = true};
    // Three quarters into a press the finger has changed state: it is down in an opening press and
    // up in the closing one of a drag. The samples stay clear of the moment of change itself.
    const float down = gp::kFadeIn + gp::kPress * 0.75f;         // the first press
    const float carry = gp::kFadeIn + gp::kPress + gp::kTapPause;  // lifted, over to the place
    struct Case {
        const char* what;
        GuideGesture g;
        float t;
        Vec3 at;
        bool pressed;
    };
    // The drag rows follow one timeline: press on the tool, lift, hover for kHover, press on the
    // place. The hover's midpoint is (2, 1) with the finger up, unlike a real drag. The "not a
    // circle" row samples the second press, where the hand still has to be at the centre (1, 1).
    const Case cases[] = {
        {"a drag taps the tool", drag, down, {0, 0, 0}, true},
        {"lifts", drag, carry - 0.05f, {0, 0, 0}, false},
        {"goes over to the place lifted", drag, carry + gp::kHover / 2, {2, 1, 0}, false},
        {"and taps it", drag, carry + gp::kHover + gp::kPress * 0.75f, {4, 2, 0}, true},
        {"a turn is a tap on the wheel", turn, down, {1, 1, 0}, true},
        {"not a circle", turn, gp::kFadeIn + gp::kPress + gp::kTapPause + 0.1f, {1, 1, 0}, true},
        {"a rub is a tap on the surface", rub, down, {2, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuidePose p = gp::at(c.g, c.t);
        EXPECT_NEAR(p.at.x, c.at.x, 0.02f);
        EXPECT_NEAR(p.at.y, c.at.y, 0.02f);
        // Each sampled moment lies after the fade in and before the fade out, so the hand is fully
        // visible.
        EXPECT_EQ(p.alpha, 1);
        EXPECT_EQ(p.pressed, c.pressed);
    }
    EXPECT_EQ(gp::at(drag, gp::duration(drag)).alpha, 0) << "then the hand has gone";
    // The version by taps must fit in the time of the ordinary drag, and a turn by taps takes
    // exactly as long as a tap.
    EXPECT_LE(gp::duration(drag), gp::duration(GestureKind::Drag));
    EXPECT_EQ(gp::duration(turn), gp::duration(GestureKind::Tap));
}

// A level stage with the guide hand, a task chain whose shovel is dragged
// to its marker, and a highlighted tap button.
struct GuideHandTest : ::testing::Test, test::Stage {
    // Plain pointers into the scene, which owns the objects. A test that destroys one must not use
    // its pointer afterwards.
    GuideHand* guide;
    SceneObject* pointer;
    FarmingObj* controller;
    SceneObject* shovel;
    SceneObject* button;

    GuideHandTest() {
        auto& g = make("GuideHand");
        pointer = &make("GuidePointer", &g);
        // Hidden before the hand is attached, so the first frames do not show a pointer that
        // nobody asked for.
        pointer->set_active(false);
        guide = &g.add<GuideHand>();
        guide->pointer = ObjectRef(*pointer);
        controller = &make("Controller").add<FarmingObj>();
        controller->Obj = ObjectRef(make("Overlay"));
        auto& bar = sprite("Bar", {0, 0, 0});
        bar.get<SpriteRenderer>().set_size({2, 0.28f});  // already full: the chain starts at once
        controller->bar = ObjectRef(bar);
        shovel = &sprite("Shovel", {3, -1, 0});
        shovel->add<BoxCollider>();
        // The chain switches the tool on when its turn comes, so the shovel starts inactive and
        // becomes active only through the controller.
        shovel->set_active(false);
        // The marker is tied to its tool by name alone, a P before the tool's name. Renaming one
        // without the other would leave the drag with no place to go.
        sprite("PShovel", {-3, -1, 0});
        controller->Drag = {ObjectRef(*shovel)};
        button = &sprite("Button", {0, 2, 0});
        button->add<BoxCollider>();
        // Starts switched off, so only the shovel waits until a test calls arm_button().
        button->add<TapButton>().set_enabled(false);
        frame();
    }
    bool shown() const { return pointer->active_self(); }
    Vec3 at() const { return pointer->position(); }
    // A button needs both to be pointed at: an enabled TapButton and a highlight on the same
    // object.
    void arm_button() {
        button->get<TapButton>().set_enabled(true);
        button->add<selectEffect>();
    }
};

TEST_F(GuideHandTest, AfterFiveUntouchedSecondsItShowsTheDragAndRepeatsUntilATouch) {
    ASSERT_TRUE(shovel->active_self()) << "the bar was full: the shovel's turn";
    // 4.9 s stays just short of the five idle seconds and the next 0.2 s crosses them, which
    // leaves room for the frame in which the hand appears.
    advance(4.9);
    EXPECT_FALSE(shown());
    advance(0.2);
    EXPECT_TRUE(shown());
    // The tolerance is wide because the hand is still fading in and has not yet settled on the
    // shovel.
    EXPECT_NEAR(at().x, 3, 0.5f);
    advance(gp::kFadeIn + gp::kPress + gp::kMotion);
    EXPECT_NEAR(at().x, -3, 0.05f) << "carried to the marker";
    // Together with the step before, this comes to a whole drag plus kFadeIn + kPress, so the
    // showing has ended.
    advance(gp::duration(GestureKind::Drag) - gp::kMotion);
    EXPECT_FALSE(shown()) << "a rest between showings";
    // The three steps add up to repeat_seconds + kFadeIn + kPress, which lands inside the second
    // showing.
    advance(guide->repeat_seconds - gp::duration(GestureKind::Drag));
    EXPECT_TRUE(shown()) << "and again";

    // The first touch hides it; the five seconds start again when it ends.
    mouse(InputEvent::Type::MouseDown, 0, 3);
    EXPECT_FALSE(shown());
    // Longer than the idle time, so this would bring the hand out if a held finger counted as
    // idle.
    advance(6);
    EXPECT_FALSE(shown()) << "held: never";
    mouse(InputEvent::Type::MouseUp, 0, 3);
    // Counted from the release: 4.8 s is too short, and 0.3 s more makes 5.1.
    advance(4.8);
    EXPECT_FALSE(shown());
    advance(0.3);
    EXPECT_TRUE(shown());
}

TEST_F(GuideHandTest, InAssistModeItShowsTheToolTappedAndThenItsPlace) {
    engine.prefs().set_int(assist_mode::kKey, 1);
    // Steps frame by frame to the moment the hand appears, so the gesture times below start from
    // there and not from a guessed delay. The limit of 600 frames, about ten seconds, ends the
    // loop if it never comes.
    for (int i = 0; i < 600 && !shown(); ++i) frame();
    ASSERT_TRUE(shown());
    advance(gp::kFadeIn + gp::kPress * 0.75f);
    EXPECT_NEAR(at().x, 3, 0.05f) << "a tap on the shovel";
    // Finishes the press, waits out the pause and goes half of the hover: midway between 3 and -3
    // is 0.
    advance(gp::kPress * 0.25f + gp::kTapPause + gp::kHover / 2);
    EXPECT_NEAR(at().x, 0, 0.5f);  // half way, give or take a frame
    // The pointer's scale shows the press, and 1 is the finger lifted.
    EXPECT_EQ(pointer->local_scale().x, 1) << "over to the place lifted, not dragging";
    advance(gp::kHover / 2);
    EXPECT_NEAR(at().x, -3, 0.05f) << "then a tap on its place";
}

TEST_F(GuideHandTest, AfterTheGameStoodStillTheIdleTimeStartsAgain) {
    advance(4);
    engine.frame(0, 3);  // a cover over the game, or the app away, for three seconds
    // Without a fresh start the idle time would now be 4 + 4.5 = 8.5 s and the hand would be out.
    // Counted from the pause, it appears only after the next 0.6 s, at 5.1.
    advance(4.5);
    EXPECT_FALSE(shown());
    advance(0.6);
    EXPECT_TRUE(shown());
}

TEST_F(GuideHandTest, WhatItShowsWhenSeveralThingsWait) {
    arm_button();
    advance(5.1);
    // choose() may find nothing, so its result is tested before it is read.
    ASSERT_TRUE(guide->choose());
    EXPECT_EQ(guide->choose()->target.get(), shovel) << "the chain's entry before a tap target";

    shovel->set_active(false);  // the shovel arrived; its marker-like button waits
    advance(0.1);
    ASSERT_TRUE(guide->choose());
    EXPECT_EQ(guide->choose()->target.get(), button);
    EXPECT_EQ(guide->choose()->gesture.kind, GestureKind::Tap);

    // A second highlighted button comes later in scene order: the hand stays
    // on the one it showed.
    auto& other = sprite("Other", {0, -2, 0});
    other.add<BoxCollider>();
    other.add<TapButton>();
    other.add<selectEffect>();
    // A whole repeat passes, so the hand has had to choose again with both buttons waiting, and
    // still keeps to the first.
    advance(guide->repeat_seconds);
    EXPECT_EQ(guide->choose()->target.get(), button);
    // Without its highlight a tap button is not pointed at.
    button->destroy_component(button->get<selectEffect>());
    advance(0.1);
    EXPECT_EQ(guide->choose()->target.get(), &other);
}

// The hand lists what may wait only when something changes in the scene:
// every way of switching a thing on or off shows in its very next choice,
// before any frame has passed.
TEST_F(GuideHandTest, ItFollowsEveryKindOfChangeAtOnce) {
    advance(5.1);
    ASSERT_EQ(guide->choose()->target.get(), shovel);
    auto& holder = make("Holder");
    // The button gets a parent so that a later step can switch it off from above without touching
    // the button itself.
    button->set_parent(&holder);
    arm_button();
    auto& rake = sprite("Rake", {1, -1, 0});
    rake.add<BoxCollider>();
    rake.add<FarmingDrag>();
    sprite("PRake", {-1, -1, 0});
    // Second in the chain, at index 1, so it is not due until the first step sets the controller's
    // c to 1.
    controller->Drag.push_back(ObjectRef(rake));
    // Filled in by the step that makes the copy. The later lambdas hold it by reference and so see
    // the object, not this null.
    SceneObject* copy = nullptr;
    struct Step {
        const char* what;
        std::function<void(GuideHandTest&)> change;
        std::function<SceneObject*(GuideHandTest&)> target;  // null: nothing waits
    };
    auto none = [](GuideHandTest&) -> SceneObject* { return nullptr; };
    auto the_button = [](GuideHandTest& t) { return t.button; };
    // The steps build on each other: each starts from the state the one before it left. A step put
    // in, taken out or moved changes what the following ones should expect.
    const Step steps[] = {
        {"the chain steps on, nothing else changing", [](GuideHandTest& t) { t.controller->c = 1; },
         [&](GuideHandTest&) { return &rake; }},
        {"the chain's tools go", [&](GuideHandTest& t) {
             // Two ways for a tool to drop out: the shovel stays active but loses its FarmingDrag,
             // and the rake keeps its component but goes inactive. With both gone, the armed
             // button is next.
             t.shovel->destroy_component(t.shovel->get<FarmingDrag>());
             rake.set_active(false);
         },
         the_button},
        {"the tap button switched off", [](GuideHandTest& t) { t.button->get<TapButton>().set_enabled(false); }, none},
        {"and on again", [](GuideHandTest& t) { t.button->get<TapButton>().set_enabled(true); }, the_button},
        {"its highlight destroyed",
         [](GuideHandTest& t) { t.button->destroy_component(t.button->get<selectEffect>()); }, none},
        {"another attached", [](GuideHandTest& t) { t.button->add<ScaleBtnEffect>(); }, the_button},
        {"its parent switched off", [&](GuideHandTest&) { holder.set_active(false); }, none},
        {"moved out from under it", [](GuideHandTest& t) { t.button->set_parent(nullptr); }, the_button},
        {"a copy made: the hand stays", [&](GuideHandTest& t) { copy = &t.scene().copy(*t.button); }, the_button},
        {"the button destroyed", [](GuideHandTest& t) { t.button->destroy(); }, [&](GuideHandTest&) { return copy; }},
        {"the copy's highlight disabled", [&](GuideHandTest&) { copy->get<ScaleBtnEffect>().set_enabled(false); },
         none},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(*this);
        // Asked after the change, because one step creates the object that a later one expects.
        SceneObject* want = s.target(*this);
        // No frame has run since the change, so a list refreshed only once a frame would still
        // give the old answer here.
        auto pick = guide->choose();
        EXPECT_EQ(pick ? pick->target.get() : nullptr, want) << "at once";
        frame();
        pick = guide->choose();
        // Asked again once a frame has run, so the answer must also hold after the scene has had
        // its own update.
        EXPECT_EQ(pick ? pick->target.get() : nullptr, want) << "and after the frame";
    }
    // The finger aims at a tap target's collider, and at the object itself
    // once the collider has gone.
    copy->get<ScaleBtnEffect>().set_enabled(true);
    copy->get<BoxCollider>().center = {0.5f, 0, 0};
    // The offset goes through the object's world matrix, so the copy's position and its present
    // scale both count, even while its highlight is pulsing.
    EXPECT_NEAR(guide->choose()->gesture.from.x, (copy->world_matrix() * Vec4(0.5f, 0, 0, 1)).x, 1e-4f);
    copy->destroy_component(copy->get<BoxCollider>());
    frame();
    EXPECT_NEAR(guide->choose()->gesture.from.x, copy->position().x, 1e-4f);
}

TEST_F(GuideHandTest, ItHidesWhileABarFillsOrNothingWaits) {
    struct Case {
        const char* what;
        // All rows share one stage, so undo has to bring the shovel back as the thing that waits;
        // the next row begins by asserting that the hand shows.
        std::function<void(GuideHandTest&)> set_up, undo;
    };
    const Case cases[] = {
        {"a start bar filling",
         [](GuideHandTest& t) {
             // An empty bar together with isOk counts as filling, and the hand keeps away although
             // the shovel is still active.
             t.controller->bar->get<SpriteRenderer>().set_size({0, 0.28f});
             t.controller->isOk = true;
         },
         [](GuideHandTest& t) { t.controller->isOk = false; }},
        {"a routine animating: no tool, no armed button", [](GuideHandTest& t) { t.shovel->set_active(false); },
         [](GuideHandTest& t) { t.shovel->set_active(true); }},
        {"a Next button still sliding in",
         [](GuideHandTest& t) {
             t.shovel->set_active(false);
             auto& next = t.sprite("NextBtn", {6.6f, -2, 0});
             next.add<BoxCollider>();
             next.add<TapButton>();
             // Thirty seconds, far longer than the three watched below, so the button is moving
             // during the whole check.
             tween::move(next, {{"x", 3.4f}, {"time", 30}});
         },
         [](GuideHandTest& t) {
             t.shovel->set_active(true);
             find("NextBtn").destroy();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row before hid the hand, so the idle time has to run out again; by then the hand
        // must be showing, or the check that it hides would prove nothing.
        advance(5.1);
        ASSERT_TRUE(shown()) << "the shovel waits";
        c.set_up(*this);
        // Looks after each frame and not only at the end, so a hand that flashes up for a single
        // frame fails too.
        for (int i = 0; i < 180; ++i) {  // three seconds
            frame();
            ASSERT_FALSE(shown());
        }
        c.undo(*this);
        frame();
    }
    // The set-ups take things away while the hand and the chain are running; none of that may have
    // logged an error. A failure prints the text of the line.
    for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
