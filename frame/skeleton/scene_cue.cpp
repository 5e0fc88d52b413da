/*
 * Runs the delay in a routine begun at start, then sends the message once; targetObject is not
 * read until the wait is over.
 */
#include "frame/skeleton/scene_cue.h"

#include "platform/core/scene_object.h"

using namespace eng;

void SceneCue::describe(Describer<SceneCue>& d) {
    d.field("targetObject", &SceneCue::targetObject);
    d.message_field("message", &SceneCue::message, "targetObject");
    d.field("delay", &SceneCue::delay, eng::range::seconds);
}

void SceneCue::start() { start_routine(cue(), "cue"); }

Routine SceneCue::cue() {
    co_await wait(double(delay));
    send_message(*targetObject, message);
}
