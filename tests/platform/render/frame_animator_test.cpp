/*
 * Plays picture-by-picture clips on game time and checks which picture is showing, when a clip
 * ends and who is told. A clip starts from the first frame or from play(), and its current picture
 * goes to a toolkit sprite if the object has one, otherwise to a sprite renderer. The end of a
 * clip that does not loop is reported through a function or through a method bound by name, and a
 * listener that is gone or throws must not disturb playback.
 */
#include "platform/render/frame_animator.h"

#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.h"
#include "platform/render/toolkit_sprite.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

// A game-side listener, reached by method name like the game's own.
struct AnimListener : Component {
    std::vector<std::string> heard;
    // A null animator adds a marker to the text, so comparing with plain "pop" also proves that
    // the animator was passed.
    void Done(FrameAnimator* a, const std::string& clip) { heard.push_back(clip + (a ? "" : " (no animator)")); }
    // The string given here is the one set_completed_method() is called with, so the two must
    // match.
    static void describe(Describer<AnimListener>& d) { d.method("Done", &AnimListener::Done); }
};

struct FrameAnimatorTest : ::testing::Test, test::EngineFixture {
    // Runs before every test in this fixture against one shared registry, so the same name is
    // added more than once.
    FrameAnimatorTest() { Registry::instance().add<AnimListener>("test_anim_listener"); }

    // Four frames at 10 fps: each frame lasts six fixed steps.
    FrameAnimator& animator(SceneObject& o, bool loop) {
        auto& a = o.add<FrameAnimator>();
        // "pop" must stay second, because a later test changes it as clips[1].
        a.clips = {{"idle", {"f0.svg"}, 10, true}, {"pop", {"p0.svg", "p1.svg", "p2.svg", "p3.svg"}, 10, loop}};
        a.default_clip = "pop";
        return a;
    }
};

TEST_F(FrameAnimatorTest, FramesAdvanceOnGameTime) {
    auto& o = make("Pop");
    auto& s = o.add<SpriteRenderer>();
    auto& a = animator(o, true);
    frame();  // start plays the default clip
    ASSERT_TRUE(a.is_playing());
    EXPECT_EQ(a.current_clip(), "pop");
    struct Step {
        double seconds;
        const char* picture;
    };
    // Times after the first frame, in the middle of frames; the clip wraps after 0.4 s.
    const Step steps[] = {{0.05, "p0.svg"}, {0.15, "p1.svg"}, {0.35, "p3.svg"}, {0.45, "p0.svg"}, {0.55, "p1.svg"}};
    // The steps hold times since the first frame, while advance() takes a length, so the time
    // already spent is subtracted. At 0.1 s per picture, 0.35 falls in the fourth one, and 0.45
    // wraps to 0.05 and shows the first again.
    double done = 0;
    for (const Step& st : steps) {
        advance(st.seconds - done);
        done = st.seconds;
        EXPECT_EQ(a.current_picture(), st.picture) << st.seconds;
        EXPECT_EQ(s.sprite.name, st.picture) << st.seconds;
    }
    a.stop();
    advance(0.3);
    EXPECT_FALSE(a.is_playing());
    // Stopping freezes the picture that was showing; it does not go back to the first.
    EXPECT_EQ(s.sprite.name, "p1.svg");
}

TEST_F(FrameAnimatorTest, OnceClipCompletesOnceAndHoldsItsLastFrame) {
    auto& o = make("Pop");
    // This object has no sprite of either kind, so the clip must also run and end with nothing to
    // draw on.
    auto& a = animator(o, false);
    auto& listener = make("Listener").add<AnimListener>();
    std::vector<std::string> direct;
    a.on_completed = [&](FrameAnimator* who, const std::string& clip) {
        EXPECT_EQ(who, &a);
        direct.push_back(clip);
    };
    frame();
    // The last picture runs from 0.3 to 0.4, so the clip is still playing here and is over after
    // the next 0.1 s.
    advance(0.35);
    EXPECT_TRUE(a.is_playing());
    EXPECT_TRUE(direct.empty());
    advance(0.1);
    EXPECT_FALSE(a.is_playing());
    EXPECT_EQ(a.current_picture(), "p3.svg");
    // Long enough for the clip to run twice more, so a repeated report would show.
    advance(1);
    EXPECT_EQ(direct, std::vector<std::string>{"pop"});

    // Bound by method name instead, as the game does.
    a.set_completed_method(listener, "Done");
    a.play("pop");
    advance(0.5);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"pop"});
    // A listener that is gone hears nothing and breaks nothing.
    listener.object().destroy();
    // Without a name it plays the clip again; the current and the default clip are both "pop"
    // here.
    a.play();
    advance(0.5);
    EXPECT_FALSE(a.is_playing());
}

TEST_F(FrameAnimatorTest, LoopingClipNeverCompletesAndFailingCallbackIsContained) {
    auto& o = make("Pop");
    auto& a = animator(o, true);
    int calls = 0;
    a.on_completed = [&](FrameAnimator*, const std::string&) { ++calls; };
    frame();
    // Three seconds are more than seven passes of the 0.4 s clip.
    advance(3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(a.is_playing());

    a.clips[1].loop = false;
    a.on_completed = [](FrameAnimator*, const std::string&) { throw SceneError("listener broke"); };
    a.play("pop");
    advance(0.5);
    EXPECT_TRUE(log.contains("listener broke"));
    // The error from the callback is logged, and the clip still ends as stopped.
    EXPECT_FALSE(a.is_playing());
}

TEST_F(FrameAnimatorTest, PrefersToolkitSpriteAndReportsUnknownClips) {
    auto& o = make("Pop");
    auto& r = o.add<SpriteRenderer>();
    r.sprite.name = "still.svg";
    auto& t = o.add<ToolkitSprite>();
    auto& a = animator(o, true);
    a.play_on_start = false;
    frame();
    EXPECT_FALSE(a.is_playing());
    a.play("idle");
    // No frame has run since play(), so play() itself has to put the first picture on the sprite.
    EXPECT_EQ(t.picture(), "f0.svg");
    EXPECT_EQ(r.sprite.name, "still.svg");
    a.play("dance");
    EXPECT_TRUE(log.contains("no clip \"dance\""));
    // An unknown name leaves the current clip as it was.
    EXPECT_EQ(a.current_clip(), "idle");
}

TEST(FrameClipTest, SceneFormReadsAndRejectsTypos) {
    RefResolver none = [](const std::string&) -> ObjectRef { return {}; };
    FrameClip c;
    read_value(Json::parse(R"({"name": "walk", "frames": ["a.svg", "b.svg"], "fps": 8, "loop": false})"), c, none);
    EXPECT_EQ(c, (FrameClip{"walk", {"a.svg", "b.svg"}, 8, false}));
    FrameClip back;
    read_value(write_value(c), back, none);
    EXPECT_EQ(back, c);
    // In turn: a misspelled field, a missing name, and a list where an object is expected.
    const char* bad[] = {R"({"name": "w", "frame": []})", R"({"frames": []})", R"(["a.svg"])"};
    for (const char* j : bad) EXPECT_THROW(read_value(Json::parse(j), c, none), SceneError) << j;
}

}  // namespace
