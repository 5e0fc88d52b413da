#pragma once
// A simpler consent panel: accept or decline, and a privacy panel to read.
// The answer is stored ("ConsentSet" 1 or 0) and advertising starts once
// it is known; a stored answer hides the panel at once.
#include "platform/core/component.h"
#include "platform/core/registry.h"

class ConcentAndPolicy : public eng::Component {
public:
    eng::ObjectRef consentPanel;
    eng::ObjectRef privacyPanel;

    static void describe(eng::Describer<ConcentAndPolicy>& d);

    void start() override;
    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();

private:
    void answer(int consent);
};
