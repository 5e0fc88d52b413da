/*
 * Takes a sweet in through two chained moves of 1.5 s. on_trigger_enter strips its physics and
 * glides it to the collector, and the end of that glide calls BuntyComp, which sinks it and raises
 * the static Factory2Obj::SuckerCount, zeroed in level_start. At the target count, control passes
 * to the ColorsMove routine.
 */
#include "levels/factory/chocolate/col_sucker.h"

#include "frame/skeleton/celebration.h"
#include "interaction/effects/highlights.h"
#include "interaction/steps/routine_steps.h"
#include "levels/factory/chocolate/factory2_drag.h"
#include "levels/factory/chocolate/factory2_obj.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/tween/tween.h"

using namespace eng;

// The glide in on_trigger_enter calls the method by this string, so the two must match.
void ColSucker::describe(Describer<ColSucker>& d) { d.method("BuntyComp", &ColSucker::BuntyComp); }

void ColSucker::on_trigger_enter(Collider& other) {
    SceneObject& sweet = other.object();
    if (sweet.tag != "Bunties") return;
    // From here the collector moves it, not the physics.
    if (auto* body = sweet.try_get<Rigidbody2D>()) sweet.destroy_component(*body);
    for (Collider* c : sweet.components_of<Collider>()) {
        c->set_enabled(false);  // no second meeting in this frame's other contacts
        sweet.destroy_component(*c);
    }
    // Parented before the move, so that {0, 0} means the collector's own origin.
    sweet.set_parent(&object());
    move_local(sweet, {0, 0}, 1.5f, {.then = {"BuntyComp", &object(), ObjectRef(sweet)}});
    find("BuntySound").get<AudioSource>().play_one_shot(find("BuntySound").get<AudioSource>().clip);
}

void ColSucker::BuntyComp(ObjectRef obj) {
    move_local_y(*obj, 0.79f, 1.5f);
    Factory2Obj::SuckerCount = Factory2Obj::SuckerCount + 1;
    // Tested for equality so the ending runs once: sweet 76 makes the count 76 and returns here.
    if (Factory2Obj::SuckerCount != Factory2Obj::kSweetsToCollect) return;

    // Full: the machine is no longer the child's to move.
    SceneObject& machine = find("ColorMachine");
    if (auto* tool = machine.try_get<Factory2Drag>()) machine.destroy_component(*tool);
    if (auto* pulse = machine.try_get<selectEffect>()) machine.destroy_component(*pulse);
    tween::stop(machine);
    // Swings back and forth until Color_Btn stops it.
    tween::scale(find("MPipes"), {{"y", 0.9f}, {"time", 0.4f}, {"easetype", "linear"}, {"loopType", "pingPong"}});
    Factory2Obj& controller = find("Controller").get<Factory2Obj>();
    controller.start_routine(controller.ColorsMove(), "ColorsMove");
    find("BlowerSound").get<AudioSource>().stop();
    play_sound("ColorSound");
}
