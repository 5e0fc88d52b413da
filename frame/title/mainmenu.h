#pragma once
// The title scene's menu: keeps the music playing, animates the menu in and
// starts the first level. (The consent panels and exit dialog come later.)
#include "platform/core/component.h"
#include "platform/message/registry.h"

class mainmenu : public eng::Component {
public:
    eng::ObjectRef loadingSc;
    eng::ObjectRef PrivacyCanvas;
    eng::ObjectRef privacyBtnCheck;

    static void describe(eng::Describer<mainmenu>& d);

    void start() override;
    void update() override;

    void StartMenuObjects();
    void OnPlay();
    void OnRateUs() {}
    void privacyBtn();
    void okBtn();
};
