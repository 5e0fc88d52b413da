#pragma once
// The start bar four controllers share: an overlay `Obj` is shown while the
// bar `bar` grows by 0.5 units of width per second at height 0.28; the test
// comes before the growth, so the last step may take it past 1.8.
#include "platform/core/object_ref.h"

struct StartBar {
    // When the controller starts: show the overlay, isOk = true.
    static void begin(const eng::ObjectRef& Obj, bool& isOk);
    // One frame while isOk; true in the frame the bar is full (the caller
    // then does its end actions and calls finish).
    static bool grow(const eng::ObjectRef& bar);
    static void finish(const eng::ObjectRef& Obj, bool& isOk);
};
