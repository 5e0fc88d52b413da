#pragma once
// The first-run policy panel. Until a grown-up has confirmed it once, Play
// and the privacy button stay switched off and the back key does nothing;
// the confirmation is stored ("PolicyOff" = 100) and the panel never shows
// again. Either way advertising starts once the policy is confirmed. The
// notice asks nothing, so it records no consent ("ConsentSet" = 0).
#include "platform/core/component.h"
#include "platform/core/registry.h"

class AdsConsent : public eng::Component {
public:
    // A button of the UI module (not a tap button); its click is bound to
    // ButtonTapped here, when the panel starts.
    eng::ObjectRef PolicyButton;

    static void describe(eng::Describer<AdsConsent>& d);

    void start() override;
    void ButtonTapped();
};
