#pragma once
// The start bar four controllers share: an overlay `Obj` is shown while the
// bar `bar` grows by 0.5 units of width per second at height 0.28; the test
// comes before the growth, so the last step may take it past 1.8.
#include "frame/skeleton/level_skeleton.h"
#include "platform/core/object_ref.h"

struct StartBar {
    // When the controller starts: show the overlay, isOk = true.
    static void begin(const eng::ObjectRef& Obj, bool& isOk);
    // One frame while isOk; true in the frame the bar is full (the caller
    // then does its end actions and calls finish).
    static bool grow(const eng::ObjectRef& bar);
    static void finish(const eng::ObjectRef& Obj, bool& isOk);
};


// A level controller that opens with the start bar (farming, truck, the
// crushing factory): the bar runs after the skeleton's steps every frame,
// and bar_full() holds the level's end-of-bar actions.
class StartBarLevel : public LevelSkeleton {
public:
    eng::ObjectRef Obj;  // the overlay shown while the bar grows
    eng::ObjectRef bar;  // the bar's sprite
    bool isOk = false;   // the bar is growing

    template <class T>
    static void describe_start_bar(eng::Describer<T>& d) {
        describe_skeleton(d);
        d.field("Obj", &T::Obj);
        d.field("bar", &T::bar);
        d.field("isOk", &T::isOk);
    }

protected:
    // Called when the controller starts, once the overlay shows.
    virtual void bar_started() {}
    // The frame the bar is full, before the overlay hides.
    virtual void bar_full() = 0;

    void level_start() override {
        StartBar::begin(Obj, isOk);
        bar_started();
    }
    void level_update() override {
        if (!isOk || !StartBar::grow(bar)) return;
        bar_full();
        StartBar::finish(Obj, isOk);
    }
};
