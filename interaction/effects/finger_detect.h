#pragma once
// The trigger under the frost-rubbing finger: it tells the frost sheet
// whether the finger is over the plate or off it.
#include "platform/core/component.h"
#include "platform/message/registry.h"

class fingerDetect : public eng::Component {
public:
    static void describe(eng::Describer<fingerDetect>&) {}
    void on_trigger_stay(eng::Collider& other) override;
};
