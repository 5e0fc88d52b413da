#include "frame/skeleton/scene_cue.h"

#include "platform/core/scene_object.h"

using namespace eng;

void SceneCue::describe(Describer<SceneCue>& d) {
    d.field("targetObject", &SceneCue::targetObject);
    d.field("message", &SceneCue::message);
    d.field("delay", &SceneCue::delay);
}

void SceneCue::start() { start_routine(cue(), "cue"); }

Routine SceneCue::cue() {
    co_await wait(double(delay));
    send_message(*targetObject, message);
}
