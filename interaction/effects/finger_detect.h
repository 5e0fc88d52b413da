#pragma once
// The trigger under the frost-rubbing finger: it tells the frost sheet
// whether the finger is over the plate or off it.
#include "platform/core/component.h"
#include "platform/message/registry.h"

class fingerDetect : public eng::Component {
public:
    // Rubbing allowed: true while a collider other than the "plate" stays in
    // the trigger, false while the plate does, unchanged with nothing in it.
    // Static, so the frost sheet on another object reads it (and sets it
    // true when it starts); the detector owns it because it is the writer.
    static inline bool ColOk = false;

    static void describe(eng::Describer<fingerDetect>& d) { d.static_field("ColOk", &ColOk); }
    void on_trigger_stay(eng::Collider& other) override;
};
