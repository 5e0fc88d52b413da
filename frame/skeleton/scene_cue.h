#pragma once
// A cue the scene places to start something by itself: `delay` seconds
// after its object starts it sends `message` to `targetObject`, the way a
// tap button would, once. The title scene starts its logo sequence so.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/message/registry.h"
#include "platform/routine/routine.h"

class SceneCue : public eng::Component {
public:
    eng::ObjectRef targetObject;
    std::string message;
    float delay = 0;

    static void describe(eng::Describer<SceneCue>& d);

    void start() override;

private:
    eng::Routine cue();
};
