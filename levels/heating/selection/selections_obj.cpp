/*
 * Takes the level from a default choice to one final pick. level_start stores packet 1, so a
 * choice exists before a tap; BuntySelect locks the packets, stages the chosen one, overwrites the
 * stored number and a second later raises next.
 */
#include "levels/heating/selection/selections_obj.h"

#include "frame/skeleton/celebration.h"
#include "frame/skeleton/scene_chain.h"
#include "frame/skeleton/tap_button.h"
#include "frame/state/game_manager.h"
#include "interaction/effects/highlights.h"
#include "interaction/steps/routine_steps.h"
#include "platform/ads/rate_popup.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

using namespace eng;

void SelectionsObj::describe(Describer<SelectionsObj>& d) {
    describe_level(d);
    d.method("BuntySelect", &SelectionsObj::BuntySelect);
    d.method("OnNextBtn", &SelectionsObj::OnNextBtn);
}

void SelectionsObj::level_start() {
    GameManager::Instance().Select_Packet = 1;  // the default choice
    RatePopup::Instance().ShowIfConditionsMet();
}

void SelectionsObj::OnNextBtn() {
    RatePopup::Instance().IncrementCustomEventCount();
    scene_chain::leave(scene_chain::Exit::Selection);
}

Routine SelectionsObj::BuntySelect(int i) {
    if (picked_) co_return;
    // Set before the first co_await, so a second tap returns before it can change anything.
    picked_ = true;
    play_sound("YahoSound");

    // From now on no packet reacts to taps.
    for (ObjectRef& entry : Drag) {
        SceneObject& packet = *entry;
        packet.get<BoxCollider>().set_enabled(false);
        packet.get<TapButton>().set_enabled(false);
        packet.get<selectEffect>().set_enabled(false);
        // The chosen packet is in this loop too, so a tween still running on it can't compete with
        // the scale and move below.
        tween::stop(packet);
    }

    // The chosen one comes to the front, grows and springs to its show place.
    SceneObject& chosen = find("Packets").child(size_t(i - 1));
    chosen.get<SpriteRenderer>().sorting_order = 40;
    scale_xy(chosen, 2, 4);
    move_local(chosen, {-1.23f, -0.16f}, 3, {.ease = "spring"});
    // Stored counting from 1, while the child lookup above uses i - 1: packet 3 is child 2.
    GameManager::Instance().Select_Packet = i;
    co_await wait(1.0);

    next = true;
}
