#pragma once
// One component of a kind for the whole run (the advertising manager and
// SDK, the rate popup, the parental gate): the first to wake keeps its object
// across scene loads; a later one, as a scene loaded again brings it, takes
// its own object away at once.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace eng {

// Called in awake.
/// True when `self` is now the one instance; false for a second one, whose object is on its way out.
template <class T>
bool claim_single(T& self, T*& instance) {
    if (instance && instance != &self) {
        self.object().destroy();
        return false;
    }
    self.object().keep_across_loads();
    instance = &self;
    return true;
}

/// In on_destroy: the kind has no instance once its own goes.
template <class T>
void release_single(T& self, T*& instance) {
    if (instance == &self) instance = nullptr;
}

}  // namespace eng
