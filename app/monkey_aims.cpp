/*
 * Turns the gestures that a scene's guiding components ask for at this moment into aims for random
 * play. The list is built afresh on each call, in the order of the scene's objects and their
 * components.
 */
#include "app/monkey_aims.h"

#include "frame/state/assist_mode.h"
#include "interaction/guide/guide_gesture.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace {

eng::MonkeyAim::Kind aim_kind(GestureKind kind) {
    switch (kind) {
        case GestureKind::Tap: return eng::MonkeyAim::Kind::Tap;
        case GestureKind::Drag: return eng::MonkeyAim::Kind::Drag;
        case GestureKind::Turn: return eng::MonkeyAim::Kind::Turn;
        case GestureKind::Rub: return eng::MonkeyAim::Kind::Rub;
    }
    // Reached only by a value outside the four cases.
    return eng::MonkeyAim::Kind::Tap;
}

}  // namespace

std::vector<eng::MonkeyAim> guided_aims(eng::Scene& scene) {
    std::vector<eng::MonkeyAim> aims;
    // In assist mode the tools also go by taps, as the guide hand shows.
    bool by_taps = assist_mode::on();
    for (eng::SceneObject* o : scene.all_objects()) {
        if (!o->active_in_hierarchy()) continue;
        for (eng::Component* c : o->components()) {
            // The cast gives null for a component that is not also a Guided, which skips it.
            auto* guided = dynamic_cast<const Guided*>(c);
            if (!guided || !c->is_live()) continue;
            // A guide with no gesture to show adds no aim.
            if (auto g = guided->guide_gesture()) aims.push_back({aim_kind(g->kind), g->from, g->to, g->radius, by_taps});
        }
    }
    return aims;
}
