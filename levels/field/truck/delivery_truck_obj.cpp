/*
 * Plays the cutting job as two rounds of the same two routines: TruckArrive brings in the pod
 * numbered cocoNmbr and arms the knife, and KnifeClick cuts that pod. The start bar begins the
 * first round and the first cut begins the second. After the second cut the halves move into the
 * basket, which gets the drag tool that finishes the level.
 */
#include "levels/field/truck/delivery_truck_obj.h"

#include "frame/ads/mob_ads_network.h"
#include "frame/skeleton/celebration.h"
#include "frame/skeleton/scene_chain.h"
#include "interaction/effects/highlights.h"
#include "interaction/steps/routine_steps.h"
#include "levels/field/truck/truck_load_drag.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/render/animator.h"

using namespace eng;

void DeliveryTruckObj::describe(Describer<DeliveryTruckObj>& d) {
    describe_level(d);
    d.field("Knife", &DeliveryTruckObj::Knife);
    d.field("Count", &DeliveryTruckObj::Count);
    d.field("cocoNmbr", &DeliveryTruckObj::cocoNmbr);
    d.field("obj1", &DeliveryTruckObj::obj1);
    d.method("TruckArrive", &DeliveryTruckObj::TruckArrive);
    d.method("KnifeClick", &DeliveryTruckObj::KnifeClick);
    d.method("OnNextBtn", &DeliveryTruckObj::OnNextBtn);
}

void DeliveryTruckObj::level_start() {
    Count = 0;
    cocoNmbr = 1;
}

void DeliveryTruckObj::bar_full() {
    ads::ShowInterstitial();
    celebration_burst();
    start_routine(TruckArrive(), "TruckArrive");
}

void DeliveryTruckObj::OnNextBtn() { scene_chain::leave(scene_chain::Exit::Truck); }

namespace {
SceneObject& pod(int number) { return find("Cocoa" + std::to_string(number)); }
}  // namespace

Routine DeliveryTruckObj::TruckArrive() {
    co_await wait(4.0);

    find("TruckSound").get<AudioSource>().stop();
    move_local_x(find("Basket"), -2.12f, 5, {.ease = "spring"});
    co_await wait(1.0);

    // The pod now due slides onto the board.
    move_local_x(pod(cocoNmbr), -0.25f, 4, {.ease = "spring"});
    co_await wait(0.7);

    celebration_burst();
    task_cheer();
    co_await wait(0.2);

    Knife->set_active(true);
    co_await wait(0.3);

    arm_tap(*Knife);
}

Routine DeliveryTruckObj::KnifeClick() {
    co_await wait(0);

    // Disarmed before the long cut so that more taps don't start it again; TruckArrive arms the
    // knife for the second pod.
    disarm_tap(*Knife);
    Knife->get<Animator>().set_bool("Cutting", true);
    play_sound("CutSound");
    // The new run reads cocoNmbr only after its waits of 4.0 and 1.0 s, while this routine raises
    // it to 2 after about 4 s. If those waits were shorter than this one, pod 1 would be slid in
    // again.
    if (cocoNmbr == 1) start_routine(TruckArrive(), "TruckArrive");  // the second pod comes
    co_await wait(4.0);

    // The two halves fall apart.
    SceneObject& cut = pod(cocoNmbr);
    move_local_y(cut.child(0), -2.19f, 4);
    rotate_z(cut.child(0), 160, 170);
    move_local_y(cut.child(1), -2.19f, 4);
    rotate_z(cut.child(1), -180, 180);
    Knife->get<Animator>().set_bool("Cutting", false);
    if (cocoNmbr == 2) {
        // Both are cut: the halves go into the basket, which is carried next.
        find("Cocos").set_parent(&find("Basket"));
        celebration_burst();
        task_cheer();
        Knife->set_active(false);
        // The basket can be dragged only from here on, with both pods cut; TruckLoadDrag removes
        // the selectEffect again on arrival.
        find("Basket").add<TruckLoadDrag>();
        find("Basket").add<selectEffect>();
    }
    cocoNmbr = cocoNmbr + 1;
}
