/*
 * Decides what happens to a marker once its tool arrives: a tool in the table goes to the level's
 * own hook if one is set, else by message to the Controller, and other tools arm their marker for
 * tapping.
 */
#include "interaction/drag/farming_drag.h"

#include "frame/skeleton/tap_button.h"
#include "interaction/effects/highlights.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

using namespace eng;

void FarmingDrag::hand_over() {
    SceneObject& m = marker();
    for (const HandOver& h : kHandOvers) {
        if (object().name != h.tool) continue;
        if (level_hand_over) {
            level_hand_over(h.entry, m);
        } else if (send_message(find("Controller"), h.entry, ObjectRef(m)) == 0) {
            throw SceneError("\"Controller\" has no " + std::string(h.entry) + "(object) to take \"" +
                             object().name + "\" over");
        }
        return;
    }
    m.get<TapButton>().set_enabled(true);
    m.add<selectEffect>();
}
