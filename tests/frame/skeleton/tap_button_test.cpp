/*
 * Drives a TapButton with scripted mouse and touch events and checks the exact list of messages
 * that reaches a separate target object. For each case in one table the stage is rebuilt, the
 * steps queue input and let time run, and the recorded messages are compared in order. The input
 * helpers only queue events, so events pushed with no frame between them meet the button together,
 * which several cases depend on. At the end of each case the button must also have let go of its
 * press.
 */
#include <gtest/gtest.h>

#include <functional>

#include "frame/skeleton/tap_button.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

// Keeps each message as text in order of arrival, so a single comparison checks kind, order,
// number of calls and argument.
struct TapTarget : Component {
    std::vector<std::string> got;
    static void describe(Describer<TapTarget>& d) {
        d.method("Down", &TapTarget::Down);
        d.method("Up", &TapTarget::Up);
        // Both names are registered a second time with an int parameter. The recorded text tells
        // which form was called: "Down" without a number, "Down 3" with one.
        d.method("Down", &TapTarget::DownN);
        d.method("Up", &TapTarget::UpN);
        d.method("Later", &TapTarget::Later);
    }
    void Down() { got.push_back("Down"); }
    void Up() { got.push_back("Up"); }
    void DownN(int i) { got.push_back("Down " + std::to_string(i)); }
    void UpN(int i) { got.push_back("Up " + std::to_string(i)); }
    Routine Later(int i) {
        co_await wait(0);
        // Recorded only after the wait resumes, so a routine that was called but never run would
        // leave nothing in the list.
        got.push_back("Later " + std::to_string(i));
    }
};

// Screen pixels of a world point for the fixture camera (size 3.2 at the origin).
Vec2 screen(float x, float y) { return {480 + x * 100, 320 + y * 100}; }

struct TapButtonTest : ::testing::Test, test::EngineFixture {
    TapTarget* target = nullptr;
    TapButton* button = nullptr;
    TapButtonTest() {
        // Registry is shared by the whole process while gtest builds a new fixture for each test,
        // so the static flag keeps the type from being added twice.
        static bool registered = false;
        if (!registered) Registry::instance().add<TapTarget>("TapTarget"), registered = true;
    }
    // A camera, a target and a 1 x 1 button at the origin, after one frame.
    void build() {
        // All cases run in one fixture: a new scene and cleared input keep objects and held
        // presses of one case out of the next. The target and button pointers are replaced here
        // too, so don't keep copies of them across a build.
        engine.scenes().load_now("fresh");
        engine.input().reset();
        auto& cam = make("Camera");
        cam.set_local_position({0, 0, -10});
        cam.add<Camera>();
        target = &make("Controller").add<TapTarget>();
        auto& b = make("Button");
        b.add<BoxCollider>().size = {1, 1, 0.2f};
        button = &b.add<TapButton>();
        button->targetObject = ObjectRef(target->object());
        button->TouchDown = "Down";
        button->TouchUp = "Up";
        frame();  // start: camera found
    }
    // The mouse goes in as pointer 0 and touches carry their own number, so a mouse press and
    // touch 2 count as two different pointers.
    void mouse(InputEvent::Type t, float x, float y) { engine.input().push({t, screen(x, y), 0}); }
    void touch(InputEvent::Type t, int finger, float x, float y) { engine.input().push({t, screen(x, y), finger}); }
};

using Steps = std::function<void(TapButtonTest&)>;

// The steps run after build(), so a case may change the button, such as its ObjectNumber, without
// touching the cases after it.
struct Case {
    const char* name;
    Steps steps;
    std::vector<std::string> expected;
};

TEST_F(TapButtonTest, PathsOfAPress) {
    using T = InputEvent::Type;
    const Case cases[] = {
        {"tap on the button",
         [](TapButtonTest& t) {
             t.mouse(T::MouseDown, 0.1f, 0.1f);
             t.advance(0.2);
             t.mouse(T::MouseUp, 0.1f, 0.1f);
             // The release message comes a little after the release itself, so each case runs on
             // for half a second before its list is checked.
             t.advance(0.5);
         },
         {"Down", "Up"}},
        {"slide off and release elsewhere",
         [](TapButtonTest& t) {
             t.mouse(T::MouseDown, 0, 0);
             t.advance(0.2);
             // The button reaches from -0.5 to 0.5, so x = 2 is well outside it and the release
             // there sends no Up.
             t.mouse(T::MouseMove, 2, 0);
             t.advance(0.2);
             t.mouse(T::MouseUp, 2, 0);
             t.advance(0.5);
         },
         {"Down"}},
        {"slide off and come back",
         [](TapButtonTest& t) {
             t.mouse(T::MouseDown, 0, 0);
             t.advance(0.2);
             t.mouse(T::MouseMove, 2, 0);
             t.advance(0.2);
             // Back inside the box with the same press: leaving did not end it, so the release
             // gives Up, and coming back gives no second Down.
             t.mouse(T::MouseMove, 0.2f, 0);
             t.advance(0.2);
             t.mouse(T::MouseUp, 0.2f, 0);
             t.advance(0.5);
         },
         {"Down", "Up"}},
        {"a press that slid off within its own frame counts where it went down",
         [](TapButtonTest& t) {
             t.mouse(T::MouseDown, 0, 0);
             // Queued with the press, so by the time a frame runs the pointer is already at x = 2.
             // Down is still expected because the place of the press decides.
             t.mouse(T::MouseMove, 2, 0);
             t.advance(0.2);
             t.mouse(T::MouseUp, 2, 0);
             t.advance(0.5);
         },
         {"Down"}},
        {"a quick touch, down and up in one frame",
         [](TapButtonTest& t) {
             t.touch(T::TouchDown, 1, 0.1f, 0);
             // No frame sees this finger held down, yet both messages must come.
             t.touch(T::TouchUp, 1, 0.1f, 0);
             t.advance(0.5);
         },
         {"Down", "Up"}},
        {"a collider in front",
         [](TapButtonTest& t) {
             auto& cover = t.make("Cover");
             // The camera is at z = -10, so z = -1 lies nearer to it than the button at 0 and the
             // cover takes the press.
             cover.set_local_position({0, 0, -1});
             cover.add<BoxCollider>().size = {3, 3, 0.2f};
             t.frame();
             t.mouse(T::MouseDown, 0, 0);
             t.advance(0.1);
             t.mouse(T::MouseUp, 0, 0);
             t.advance(0.5);
         },
         {}},
        {"switched off, then on again",
         [](TapButtonTest& t) {
             t.button->set_enabled(false);
             // This press must give nothing, neither now nor after the button is on again; the
             // expected pair comes from the second press alone.
             t.mouse(T::MouseDown, 0, 0);
             t.advance(0.1);
             t.mouse(T::MouseUp, 0, 0);
             t.advance(0.1);
             t.button->set_enabled(true);
             t.frame();
             t.mouse(T::MouseDown, 0, 0);
             t.advance(0.1);
             t.mouse(T::MouseUp, 0, 0);
             t.advance(0.5);
         },
         {"Down", "Up"}},
        {"two fingers: the one on the button presses",
         [](TapButtonTest& t) {
             t.touch(T::TouchDown, 1, 3, 2);
             // The finger that matters is not the first one down, so looking at the first touch
             // only would miss it.
             t.touch(T::TouchDown, 2, 0, 0);
             t.advance(0.2);
             t.touch(T::TouchUp, 1, 3, 2);  // the other finger lifting changes nothing
             t.advance(0.1);
             t.touch(T::TouchUp, 2, 0, 0);
             t.advance(0.5);
         },
         {"Down", "Up"}},
        {"a second finger on a press still on the button is ignored",
         [](TapButtonTest& t) {
             t.touch(T::TouchDown, 1, 0, 0);
             t.advance(0.2);
             t.touch(T::TouchDown, 2, 0.1f, 0);
             t.advance(0.1);
             t.touch(T::TouchUp, 2, 0.1f, 0);
             t.advance(0.1);
             t.touch(T::TouchUp, 1, 0, 0);
             t.advance(0.5);
         },
         {"Down", "Up"}},
        {"a press that slid off is taken over: the first finger coming back counts nothing",
         [](TapButtonTest& t) {
             t.touch(T::TouchDown, 1, 0, 0);
             t.advance(0.2);
             t.touch(T::TouchMove, 1, 2, 0);
             t.advance(0.2);
             // Finger 1 is off the button, so finger 2 may start a press of its own, which gives
             // the second Down. From here finger 1 is no longer followed, and the single Up
             // belongs to finger 2.
             t.touch(T::TouchDown, 2, 0, 0);
             t.advance(0.2);
             t.touch(T::TouchMove, 1, 0.2f, 0);
             t.advance(0.2);
             t.touch(T::TouchUp, 2, 0, 0);
             t.touch(T::TouchUp, 1, 0.2f, 0);
             t.advance(0.5);
         },
         {"Down", "Down", "Up"}},
        {"switched off and on while a press is followed: still one press",
         [](TapButtonTest& t) {
             t.mouse(T::MouseDown, 0, 0);
             t.advance(0.2);
             // Off and on with no frame between must not forget the followed press. If it did, the
             // touch that follows would count as a new press and add another Down.
             t.button->set_enabled(false);
             t.button->set_enabled(true);
             t.touch(T::TouchDown, 2, 0, 0);
             t.advance(0.1);
             t.touch(T::TouchUp, 2, 0, 0);
             t.advance(0.1);
             t.mouse(T::MouseUp, 0, 0);
             t.advance(0.5);
         },
         {"Down", "Up"}},
        {"object number 3 goes with both messages",
         [](TapButtonTest& t) {
             t.button->ObjectNumber = 3;
             t.mouse(T::MouseDown, 0, 0);
             t.advance(0.1);
             t.mouse(T::MouseUp, 0, 0);
             t.advance(0.5);
         },
         {"Down 3", "Up 3"}},
        {"a routine named by the message is started as one",
         [](TapButtonTest& t) {
             t.button->ObjectNumber = 5;
             t.button->TouchDown = "";
             t.button->TouchUp = "Later";
             t.mouse(T::MouseDown, 0, 0);
             t.advance(0.1);
             t.mouse(T::MouseUp, 0, 0);
             t.advance(0.5);
         },
         {"Later 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        c.steps(*this);
        EXPECT_EQ(target->got, c.expected);
        // Checked after presses released off the button as well: they send no Up but must still
        // end.
        EXPECT_FALSE(button->buttonDown);
    }
}

}  // namespace
