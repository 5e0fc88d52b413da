#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

// A time holder the scenes may carry; it has no behaviour.
class TimeHandler : public eng::Component {
public:
    float f_Seconds = 50;
    float f_Munites = 0;
    float f_Miliseconds = 0;
    static void describe(eng::Describer<TimeHandler>& d) {
        d.field("f_Seconds", &TimeHandler::f_Seconds);
        d.field("f_Munites", &TimeHandler::f_Munites);
        d.field("f_Miliseconds", &TimeHandler::f_Miliseconds);
    }
};
