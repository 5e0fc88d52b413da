/*
 * Keeps no copy of the switch: without an engine reading answers off, while writing goes through
 * the current one.
 */
#include "frame/state/assist_mode.h"

#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace assist_mode {

bool on() {
    eng::Engine* e = eng::Engine::try_current();
    return e && e->prefs().get_int(kKey) == 1;
}

void set(bool on) { eng::Engine::current().prefs().set_int(kKey, on ? 1 : 0); }

}  // namespace assist_mode
