#pragma once
// The title scene's menu: keeps the music playing, animates the menu in,
// opens and closes its privacy panel and starts the first level through the
// loading overlay.
#include "platform/core/component.h"
#include "platform/core/registry.h"

class mainmenu : public eng::Component {
public:
    eng::ObjectRef loadingSc;        // the loading overlay Play shows
    eng::ObjectRef PrivacyCanvas;    // kept for the scenes; the menu does not use it
    eng::ObjectRef privacyBtnCheck;  // the privacy panel

    static void describe(eng::Describer<mainmenu>& d);

    void start() override;
    void update() override;

    void StartMenuObjects();
    void OnPlay();
    void OnRateUs();
    void privacyBtn();
    void okBtn();
};
