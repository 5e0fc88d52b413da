/*
 * Runs the plucking level: the pods grow, Ok waits and then arms them while a caption rises and
 * sinks, and each tap runs pluck, which drops one pod and counts it. Both trees share Count, so
 * the eighth pod ends the level whichever tree it hangs on.
 */
#include "levels/field/plucking/plucking_obj.h"

#include "frame/skeleton/celebration.h"
#include "frame/skeleton/level_table.h"
#include "frame/skeleton/scene_chain.h"
#include "frame/skeleton/tap_button.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/tween/tween.h"

using namespace eng;

void PluckingObj::describe(Describer<PluckingObj>& d) {
    describe_skeleton(d);
    d.field("Cocos", &PluckingObj::Cocos);
    d.field("Count", &PluckingObj::Count);
    d.field("obj1", &PluckingObj::obj1);
    d.method("Ok", &PluckingObj::Ok);
    d.method("ClickCoco1", &PluckingObj::ClickCoco1);
    d.method("ClickCoco2", &PluckingObj::ClickCoco2);
    d.method("OnNextBtn", &PluckingObj::OnNextBtn);
}

const LevelConfig& PluckingObj::config() const { return level_table::kPlucking; }

void PluckingObj::level_start() {
    Count = 0;
    celebration_burst();
    // The pods grow to full size from the scale the scene gives them.
    for (ObjectRef& pod : Cocos) tween::scale(*pod, {{"x", 1}, {"y", 1}, {"speed", 0.5}, {"easetype", "linear"}});
    start_routine(Ok(), "Ok");
}

void PluckingObj::OnNextBtn() { scene_chain::leave(scene_chain::Exit::Plucking); }

Routine PluckingObj::Ok() {
    co_await wait(2.4);

    // The caption rises into view and the pods become tappable.
    tween::move(find("CocoText"),
                {{"y", -2.8748}, {"time", 1}, {"delay", 0}, {"islocal", true}, {"easetype", "spring"}});
    // The buttons are enabled only after the 2.4 s wait, which leaves the pods time to grow.
    for (ObjectRef& pod : Cocos) pod->get<TapButton>().set_enabled(true);
    co_await wait(3.0);

    // And sinks back.
    tween::move(find("CocoText"),
                {{"y", -3.94}, {"time", 1}, {"delay", 0}, {"islocal", true}, {"easetype", "spring"}});
}

Routine PluckingObj::ClickCoco1(int i) { return pluck("Cocos", i); }
Routine PluckingObj::ClickCoco2(int i) { return pluck("Cocos2", i); }

Routine PluckingObj::pluck(const char* group, int i) {
    co_await wait(0);
    play_sound("PluckSound");
    Count = Count + 1;
    // i counts from 1 and children from 0: ClickCoco2(3) takes child 2 of Cocos2.
    SceneObject& pod = find(group).child(size_t(i - 1));
    pod.get<TapButton>().set_enabled(false);
    pod.get<Rigidbody>().use_gravity = true;  // it falls
    // The test is for exactly 8, so each pod must count once; its disabled button keeps later taps
    // out.
    if (Count == 8) next = true;
}
