#pragma once
// The blade in the bean pot ("H_blade"). Switched off in the scene and on
// when the bean pipe is in place; from then on it spins, and its fill bar
// "H_fill" grows once to full.
#include "interaction/steps/sixty_hertz.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

class H_bladeRotate : public eng::Component {
public:
    // No fields: the scene sets none, and nothing reads its state.
    static void describe(eng::Describer<H_bladeRotate>& d);

    void update() override;

private:
    SixtyHertz bar_steps_;
};
