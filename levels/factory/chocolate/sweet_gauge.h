#pragma once
// The colour machine's window: a heap of sweets that grows from the bottom
// as the machine counts them, full at 75. It shows the clipped sprite on
// its own object.
#include "platform/core/component.h"
#include "platform/core/registry.h"

class SweetGauge : public eng::Component {
public:
    static void describe(eng::Describer<SweetGauge>&) {}
    void update() override;
};
