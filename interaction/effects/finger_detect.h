#pragma once
// The trigger under the frost-rubbing finger: it tells the frost sheet
// whether the finger is over the plate or off it.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/registry.h"

class fingerDetect : public eng::Component {
public:
    // Rubbing allowed: true while a collider other than the "plate" stays in
    // the trigger, false while the plate does (the plate wins over whatever
    // else the finger touches in the same frame, in any order), unchanged
    // with nothing in it.
    // Static, so the frost sheet on another object reads it (and sets it
    // true when it starts); the detector owns it because it is the writer.
    static inline bool ColOk = false;

    static void describe(eng::Describer<fingerDetect>& d) { d.static_field("ColOk", &ColOk); }
    void on_trigger_stay(eng::Collider& other) override;

private:
    uint64_t plate_frame_ = ~uint64_t(0);  // the last frame the plate was in the trigger
};
