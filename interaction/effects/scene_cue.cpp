/*
 * Runs a one-time scene change when a watched object goes inactive or Go is called; both ways lead
 * to the same routine, and going_ lets only the first through.
 */
#include "interaction/effects/scene_cue.h"

#include "interaction/steps/routine_steps.h"
#include "platform/core/scene_object.h"

using namespace eng;

void SceneCue::describe(Describer<SceneCue>& d) {
    d.field("after", &SceneCue::after);
    d.field("delay", &SceneCue::delay);
    d.field("hide", &SceneCue::hide);
    d.field("show", &SceneCue::show);
    d.field("disarm", &SceneCue::disarm);
    d.field("arm", &SceneCue::arm);
    d.field("target", &SceneCue::target);
    d.field("message", &SceneCue::message);
    d.method("Go", &SceneCue::Go);
}

void SceneCue::Go() {
    if (going_) return;
    going_ = true;
    start_routine(act(), "act");
}

void SceneCue::update() {
    if (going_) return;
    SceneObject* watched = after.get();
    // A null reference also counts as gone, but only once the object has been seen active; with
    // `after` never set, only Go starts the cue.
    if (watched && watched->active_in_hierarchy())
        seen_ = true;
    else if (seen_)
        Go();
}

Routine SceneCue::act() {
    if (delay > 0) co_await wait(double(delay));

    for (ObjectRef& o : hide) o->set_active(false);
    // Showing follows hiding, so an object in both lists ends up active.
    for (ObjectRef& o : show) o->set_active(true);
    if (disarm) disarm_tap(*disarm);
    if (arm) arm_tap(*arm);
    if (!message.empty()) send_message(*target, message);
    object().set_active(false);
}
