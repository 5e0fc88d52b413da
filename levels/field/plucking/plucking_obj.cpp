#include "levels/field/plucking/plucking_obj.h"

#include "frame/skeleton/celebration.h"
#include "frame/skeleton/scene_chain.h"
#include "interaction/steps/routine_steps.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"

using namespace eng;

void PluckingObj::describe(Describer<PluckingObj>& d) {
    describe_level(d);
    d.field("Cocos", &PluckingObj::Cocos);
    d.field("Count", &PluckingObj::Count);
    d.field("obj1", &PluckingObj::obj1);
    d.method("Ok", &PluckingObj::Ok);
    d.method("ClickCoco1", &PluckingObj::ClickCoco1);
    d.method("ClickCoco2", &PluckingObj::ClickCoco2);
    d.method("OnNextBtn", &PluckingObj::OnNextBtn);
}

void PluckingObj::level_start() {
    Count = 0;
    celebration_burst();
    // The pods grow to full size from the scale the scene gives them.
    for (ObjectRef& pod : Cocos) scale_xy(*pod, 1, 0.5f);
    start_routine(Ok(), "Ok");
}

void PluckingObj::OnNextBtn() { scene_chain::leave(scene_chain::Exit::Plucking); }

Routine PluckingObj::Ok() {
    co_await wait(2.4);

    // The caption rises into view, says what to do, and the pods become
    // tappable, each pulsing gently until it is plucked.
    SceneObject& caption = find("CocoText");
    move_local_y(caption, -2.8748f, Pace::seconds(1), {.ease = "spring"});
    for (ObjectRef& pod : Cocos) arm_tap(*pod);
    if (auto* voice = caption.try_get<AudioSource>()) voice->play();
    co_await wait(3.0);

    // And sinks back.
    move_local_y(find("CocoText"), -3.94f, Pace::seconds(1), {.ease = "spring"});
}

Routine PluckingObj::ClickCoco1(int i) { return pluck("Cocos", i); }
Routine PluckingObj::ClickCoco2(int i) { return pluck("Cocos2", i); }

Routine PluckingObj::pluck(const char* group, int i) {
    co_await wait(0);
    play_sound("PluckSound");
    Count = Count + 1;
    SceneObject& pod = find(group).child(size_t(i - 1));
    disarm_tap(pod);
    pod.get<Rigidbody>().use_gravity = true;  // it falls
    if (Count == 8) next = true;
}
