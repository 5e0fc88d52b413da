#pragma once
// The exit dialog: waits off-screen and slides to the middle when the back
// key (Escape on a desktop, the phone's back key) is pressed while the menu
// allows it. Yes quits the game, No slides the dialog away again.
#include "platform/core/component.h"
#include "platform/core/registry.h"

class ExitDialog : public eng::Component {
public:
    // Whether the back key may open the dialog. False at program start; the
    // policy panel, the menu's privacy panel and the dialog itself switch it.
    // Static, so it keeps its value across scene loads.
    static inline bool exitcheck = false;

    static void describe(eng::Describer<ExitDialog>& d);

    void update() override;

    void BtnYes();
    void BtnNo();
};
