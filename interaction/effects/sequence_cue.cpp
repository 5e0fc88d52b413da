/*
 * Starts one step of a chain from start, update or Go, whichever comes first, and plays it out in
 * a single routine. going_ is set before the delay and never cleared, so later triggers do
 * nothing.
 */
#include "interaction/effects/sequence_cue.h"

#include "interaction/steps/routine_steps.h"
#include "platform/core/scene_object.h"

using namespace eng;

void SequenceCue::describe(Describer<SequenceCue>& d) {
    d.field("after", &SequenceCue::after);
    d.field("onGo", &SequenceCue::onGo);
    d.field("delay", &SequenceCue::delay, range::seconds);
    d.field("hide", &SequenceCue::hide);
    d.field("show", &SequenceCue::show);
    d.field("disarm", &SequenceCue::disarm);
    d.field("arm", &SequenceCue::arm);
    d.field("targetObject", &SequenceCue::targetObject);
    d.message_field("message", &SequenceCue::message, "targetObject");
    d.method("Go", &SequenceCue::Go);
}

void SequenceCue::Go() {
    if (going_) return;
    going_ = true;
    start_routine(act(), "act");
}

void SequenceCue::start() {
    // With onGo set and `after` given, update still watches `after`, so either one can start the
    // cue.
    if (!after && !onGo) Go();
}

void SequenceCue::update() {
    if (going_) return;
    SceneObject* watched = after.get();
    if (watched && watched->active_in_hierarchy())
        seen_ = true;
    else if (seen_)
        Go();
}

Routine SequenceCue::act() {
    if (delay > 0) co_await wait(double(delay));

    for (ObjectRef& o : hide) o->set_active(false);
    for (ObjectRef& o : show) o->set_active(true);
    if (disarm) disarm_tap(*disarm);
    if (arm) arm_tap(*arm);
    if (!message.empty()) send_message(*targetObject, message);
    // Kept last: a cue watching this object starts once it goes inactive, when the changes above
    // are already made.
    object().set_active(false);
}
