// The cues of a scene's sequence: when each acts, what it does, and how one
// follows another.
#include <gtest/gtest.h>

#include "frame/skeleton/tap_button.h"
#include "interaction/effects/highlights.h"
#include "interaction/effects/sequence_cue.h"
#include "tests/support/stage.h"

using namespace eng;

namespace {

// A tool still waiting for its turn (inactive), a picture to hide and one to
// show, a tap target that is done and one that is due next. The first cue
// acts 0.5 s after the tool has left the play, the second 0.3 s after the
// first, and its message starts the third.
struct CueStage : test::Stage {
    SceneObject& tool = make("Tool");
    SceneObject& old_picture = make("Old");
    SceneObject& new_picture = make("New");
    SceneObject& done_button = make("DoneButton");
    SceneObject& next_button = make("NextButton");
    SceneObject& first = make("First");
    SceneObject& second = make("Second");
    SceneObject& third = make("Third");
    SequenceCue& a = first.add<SequenceCue>();
    SequenceCue& b = second.add<SequenceCue>();
    SequenceCue& c = third.add<SequenceCue>();

    CueStage() {
        tool.set_active(false);
        new_picture.set_active(false);
        done_button.add<TapButton>();
        done_button.add<selectEffect>();
        next_button.add<TapButton>().set_enabled(false);
        a.after = ObjectRef(tool);
        a.delay = 0.5f;
        a.hide = {ObjectRef(old_picture)};
        a.show = {ObjectRef(new_picture)};
        a.disarm = ObjectRef(done_button);
        a.arm = ObjectRef(next_button);
        b.after = ObjectRef(first);
        b.delay = 0.3f;
        b.targetObject = ObjectRef(third);
        b.message = "Go";  // a cue can start another
        c.onGo = true;
        c.show = {ObjectRef(old_picture)};
        frame();
    }
};

TEST(SequenceCue, ActsOnceItsObjectHasBeenInThePlayAndLeftItThenTheNextFollows) {
    CueStage t;
    t.advance(1);  // the tool waiting for its turn is not a tool gone
    EXPECT_TRUE(t.first.active_self());
    EXPECT_TRUE(t.old_picture.active_self());

    t.tool.set_active(true);
    t.frame();
    t.tool.set_active(false);
    t.advance(0.45);
    EXPECT_TRUE(t.old_picture.active_self());
    EXPECT_TRUE(t.done_button.get<TapButton>().enabled());

    t.advance(0.1);
    EXPECT_FALSE(t.old_picture.active_self());
    EXPECT_TRUE(t.new_picture.active_self());
    EXPECT_FALSE(t.done_button.get<TapButton>().enabled());
    EXPECT_TRUE(t.next_button.get<TapButton>().enabled());
    EXPECT_NE(t.next_button.try_get<selectEffect>(), nullptr);
    EXPECT_FALSE(t.first.active_self());  // done, so the next cue may follow

    // The second follows the first and its message starts the third, which
    // shows the old picture again; each acts once.
    t.advance(0.2);
    EXPECT_TRUE(t.second.active_self());
    t.advance(0.2);
    EXPECT_FALSE(t.second.active_self());
    EXPECT_FALSE(t.third.active_self());
    EXPECT_TRUE(t.old_picture.active_self());
    t.old_picture.set_active(false);
    t.c.Go();
    t.frame();
    EXPECT_FALSE(t.old_picture.active_self());
}

// With nothing to wait for, a cue acts from its start, after its delay.
TEST(SequenceCue, WithNothingToWaitForItActsAfterItsDelayFromItsStart) {
    test::Stage t;
    auto& picture = t.make("Picture");
    picture.set_active(false);
    auto& cue = t.make("Cue").add<SequenceCue>();
    cue.delay = 0.4f;
    cue.show = {ObjectRef(picture)};
    t.advance(0.35);
    EXPECT_FALSE(picture.active_self());
    t.advance(0.1);
    EXPECT_TRUE(picture.active_self());
}

}  // namespace
