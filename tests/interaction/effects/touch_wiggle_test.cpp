// Touches on things that do nothing yet (the title's sun, a pod before it is
// due) get a wobble and a sound, and never take a tap from what answers it
// for real.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/skeleton/tap_button.h"
#include "interaction/effects/touch_wiggle.h"
#include "levels/field/plucking/plucking_obj.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "tests/platform/driver/driver_fixture.h"
#include "tests/support/game_stage.h"

using namespace eng;

namespace {

// Counts the messages a tap button sends it.
struct Receiver : Component {
    int taps = 0;
    void Tapped() { ++taps; }
    // Publishes the method under a name, because a TapButton holds its message as text ("Tapped")
    // and not as a function pointer.
    static void describe(Describer<Receiver>& d) { d.method("Tapped", &Receiver::Tapped); }
};

struct TouchWiggleTest : ::testing::Test, test::DriverFixture {
    TouchWiggleTest() {
        // gtest builds a new fixture for each test, but the registry is a single instance that
        // outlives them, so the type is registered only the first time.
        static bool registered = false;
        if (!registered) Registry::instance().add<Receiver>("WiggleReceiver"), registered = true;
    }
    // A picture 2 x 2 at (x, 0, z) that wiggles when touched.
    TouchWiggle& thing(const std::string& name, float x, float z = 0, int order = 0) {
        SceneObject& o = make(name);
        o.set_local_position({x, 0, z});
        o.add<SpriteRenderer>().sorting_order = order;
        TouchWiggle& w = o.add<TouchWiggle>();
        // The touch area reaches 1 to each side of the object's position: a tap at (0.5, 0.5) hits
        // a thing at the origin and one at (3, 0) misses it.
        w.size = {2, 2};
        return w;
    }
    // The next number to be given out is 1 while nothing has played, so one less is the count of
    // sounds started.
    int sounds() const { return audio->next - 1; }
};

TEST_F(TouchWiggleTest, ATouchWobblesItWithASoundAndLeavesItAsItWas) {
    TouchWiggle& w = thing("Sun", 0);
    frame();
    driver.tap_at({0.5f, 0.5f});
    EXPECT_TRUE(w.wiggling());
    EXPECT_EQ(sounds(), 1);
    float widest = 0;
    // Forty frames, about two thirds of a second, outlast the whole wobble, so the loop sees its
    // widest angle and its end.
    for (int i = 0; i < 40; ++i) {
        frame();
        float z = w.object().local_euler().z;
        // Angles to the left read back just under 360, so 357 is turned into -3 before its size is
        // taken. Without this the resting jitter and the swing could not be told apart.
        widest = std::max(widest, std::fabs(z > 180 ? z - 360 : z));
    }
    EXPECT_GT(widest, 3.0f);
    EXPECT_FALSE(w.wiggling());
    EXPECT_NEAR(w.object().local_euler().z, 0, 1e-3);

    driver.tap_at({3, 0});  // beside it: nothing answers
    EXPECT_FALSE(w.wiggling());
    EXPECT_EQ(sounds(), 1);
}

// A thing's own button takes the tap only while it is enabled; when it is disabled the wobble
// answers. A separate button in front blocks the wobble even when disabled, so that row expects
// neither a tap nor a sound.
TEST_F(TouchWiggleTest, TheRealTargetAnswersInsteadOfIt) {
    struct Case {
        std::string name;
        bool button_on_it;  // its own object's tap button, else one in front
        bool enabled;
        int taps, sounds;
    };
    const Case cases[] = {
        {"a button of its own, due", true, true, 1, 0},
        {"a button of its own, not due yet", true, false, 0, 1},
        {"a button in front of it", false, true, 1, 0},
        {"a button in front of it, not due yet", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Each row gets its own fixture, so tap and sound counts start at zero and the earlier
        // row's objects are gone. The driver and audio used below must be f's and not those of the
        // surrounding test.
        test::DriverFixture f;
        Receiver& got = f.make("Receiver").add<Receiver>();
        SceneObject& picture = f.make("Picture");
        picture.add<SpriteRenderer>();
        TouchWiggle& w = picture.add<TouchWiggle>();
        w.size = {2, 2};
        SceneObject& target = c.button_on_it ? picture : f.make("Button");
        // A smaller z is nearer to the viewer, so -1 puts the button before the picture.
        if (!c.button_on_it) target.set_local_position({0, 0, -1});
        target.add<BoxCollider>().size = {1, 1, 0.2f};
        TapButton& b = target.add<TapButton>();
        b.targetObject = got.object_ref();
        b.TouchUp = "Tapped";
        b.set_enabled(c.enabled);
        f.frame();
        f.driver.tap_at({0, 0});
        // Gives the tap's message time to reach the receiver before the counts are read.
        f.advance(0.2);
        EXPECT_EQ(got.taps, c.taps) << c.name;
        EXPECT_EQ(f.audio->next - 1, c.sounds) << c.name;
    }
}

// A press goes to the tool's collider although the picture is drawn in front of it, so a
// decoration cannot hide a tool from the finger.
TEST_F(TouchWiggleTest, ATouchOnAToolPicksItUpAndWigglesNothing) {
    TouchWiggle& tree = thing("Tree", 0);
    test::PointerCounter& tool = counter("Tool", {0.5f, 0, 1});  // behind the tree's picture
    frame();
    driver.tap_at({0.5f, 0});
    EXPECT_EQ(tool.downs, 1);
    EXPECT_FALSE(tree.wiggling());
}

// The pictures span -1 to 1 and -0.5 to 1.5 in x, so a tap at 0.5 lies in both. Sorting order (5
// over 1) decides, not depth, and only one of them makes a sound.
TEST_F(TouchWiggleTest, OfTwoUnderOneTouchThePictureOnTopAnswers) {
    TouchWiggle& tree = thing("Tree", 0, 0, 1);
    TouchWiggle& pod = thing("Pod", 0.5f, 1, 5);  // drawn above the tree, though further back
    frame();
    driver.tap_at({0.5f, 0});
    EXPECT_TRUE(pod.wiggling());
    EXPECT_FALSE(tree.wiggling());
    EXPECT_EQ(sounds(), 1);
}

TEST_F(TouchWiggleTest, WhereATweenTurnsItItSquashesAndLeavesTheTweenAlone) {
    TouchWiggle& sign = thing("Sign", 0);
    // While this tween drives the z angle, a wobble in z would fight with it, so the touch shows
    // in the scale instead.
    tween::rotate(sign.object(), {{"z", 30}, {"time", 2}, {"easetype", "linear"}});
    frame();
    driver.tap_at({0, 0});
    // Ten frames stop in the middle of the squash; the forty after the check are enough for it to
    // end and restore the scale.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_NE(sign.object().local_scale().x, 1.0f);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_NEAR(sign.object().local_scale().x, 1, 1e-4);
    EXPECT_NEAR(sign.object().local_scale().y, 1, 1e-4);
    // About 0.85 s have passed already, so two more take the 2 s turn past its end, where it must
    // rest at exactly its own target of 30.
    advance(2);
    EXPECT_NEAR(sign.object().local_euler().z, 30, 1e-3);
}

}  // namespace

namespace {

bool wiggling(const std::string& name) { return find(name).get<TouchWiggle>().wiggling(); }

TEST(TouchWiggleInTheGame, APodTappedBeforeItIsDueWobblesAndStaysOnItsTree) {
    test::GameStage stage;
    stage.open("3Plucking");
    stage.advance(1.0);  // the pods are still growing; they can be plucked from 2.4 s
    stage.driver.tap("Coco1");
    EXPECT_TRUE(wiggling("Coco1"));
    // This is only 1.5 s into the level, still before plucking starts, so the count must stay at
    // 0.
    stage.advance(0.5);
    EXPECT_EQ(find("Controller").get<PluckingObj>().Count, 0);

    // Waits for Coco2's own button to be enabled instead of counting seconds, so the test keeps
    // working if the growing time shifts a little. The wait gives up after 3 s, about 4.5 s into
    // the level.
    eng::Condition due;
    due.kind = eng::Condition::Kind::Enabled;
    due.subject = "Coco2";
    due.component = "TapButton";
    ASSERT_TRUE(stage.driver.until(due, 3).ok);
    stage.driver.tap("Coco2");
    EXPECT_FALSE(wiggling("Coco2")) << "a pod that is due is plucked, not wobbled";
    stage.advance(0.2);
    EXPECT_EQ(find("Controller").get<PluckingObj>().Count, 1);
}

TEST(TouchWiggleInTheGame, TheTitlesSunMascotAndSignAnswer) {
    test::GameStage stage;
    // Set before the scene opens, so that the title finds it when it starts.
    stage.prefs().set_int("PolicyOff", 100);  // a grown-up confirmed the notice before
    stage.open("0Title");
    stage.advance(6.0);  // the logo, then the menu springs in
    for (const char* name : {"MenuSun", "Mascot", "Logo"}) {
        SceneObject& o = find(name);
        // Read after the menu has come to rest; a position taken while things spring in would be
        // out of date by the time of the tap.
        Vec3 at = o.position();
        if (std::string(name) == "Logo") at.y -= 0.4f;  // its plate, below the top edge
        stage.driver.tap_at({at.x, at.y});
        EXPECT_TRUE(wiggling(name)) << name;
        // Outlasts the wobble, so the next thing is tapped with this one at rest.
        stage.advance(0.6);
        EXPECT_FALSE(wiggling(name)) << name;
    }
}

}  // namespace
