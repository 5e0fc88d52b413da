#pragma once
// The start bar, a part a level controller holds by deriving from it
// (farming, truck, the crushing factory, the final scene): an overlay `Obj`
// is shown while the bar `bar` grows by 0.5 units of width per second at
// height 0.28. The test comes before the growth, so the last step may take
// it past 1.8; then the controller's bar_full() runs and the overlay hides.
// The controller base (level_controller.h) runs it; a level only writes
// what happens when the bar is full.
#include "platform/core/object_ref.h"
#include "platform/core/registry.h"

struct StartBar {
    eng::ObjectRef Obj;  // the overlay shown while the bar grows
    eng::ObjectRef bar;  // the bar's sprite
    bool isOk = false;   // the bar is growing

    // The fields as the scenes know them, on the controller that holds the bar.
    template <class T>
    static void describe_part(eng::Describer<T>& d) {
        d.field("Obj", &T::Obj);
        d.field("bar", &T::bar);
        d.field("isOk", &T::isOk);
    }

    // When the controller starts: show the overlay, isOk = true.
    void begin();
    // One frame while isOk, after writing `progress_line` if there is one;
    // true in the frame the bar is full.
    bool grow(const char* progress_line);
    // After the level's end-of-bar actions: hide the overlay, isOk = false.
    void finish();
};
