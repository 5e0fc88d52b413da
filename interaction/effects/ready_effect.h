#pragma once
// A blinking sprite: after 0.2 s it shows, 0.2 s later it hides, and so on
// for as long as its object lives.
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

class ReadyEffect : public eng::Component {
public:
    eng::ObjectRef red;  // set in the scene; the blink does not need it

    static void describe(eng::Describer<ReadyEffect>& d);
    void start() override;
    // Show and hide, over and over, until the object goes.
    eng::Routine Blink();
};
