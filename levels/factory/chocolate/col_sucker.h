#pragma once
// The colour collector: a trigger on the colour machine's mouth. Every sweet
// (tag "Bunties") that reaches it is taken out of the physics and glides
// into the machine, where it is counted; the 75th ends the colour task and
// starts Factory2Obj.ColorsMove. Sweets after it are still taken and counted.
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/registry.h"

class ColSucker : public eng::Component {
public:
    static void describe(eng::Describer<ColSucker>& d);

    void on_trigger_enter(eng::Collider& other) override;
    // The sweet has reached the mouth: it sinks inside and counts.
    void BuntyComp(eng::ObjectRef obj);
};
