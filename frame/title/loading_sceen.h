#pragma once
// The loading overlay between Play and the first level: it hides the menu
// and the exit dialog, rocks its logo, fills its bar over 2.5 seconds and
// then loads the farming level. The menu's Play shows it.
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/registry.h"

class loadingSceen : public eng::Component {
public:
    eng::ObjectRef fill;     // carries the clipped sprite of the fill
    eng::ObjectRef menObj;   // the menu panel
    eng::ObjectRef exitBox;  // the exit dialog
    bool isOk = false;       // the fill runs
    float f = 0;             // how full, 0 to 1

    static void describe(eng::Describer<loadingSceen>& d);

    void start() override;
    void update() override;
};
