/*
 * Runs the truck level as two routines that take turns. TruckArrive brings the basket and the due
 * pod, then arms the knife; KnifeClick disarms it, cuts the pod and, for the first pod, starts
 * TruckArrive again. cocoNmbr links them, naming the pod to fetch and to cut. After the second cut
 * the basket becomes draggable, and its arrival in the truck finishes the level.
 */
#include "levels/field/truck/delivery_truck_obj.h"

#include "frame/ads/mob_ads_network.h"
#include "frame/skeleton/celebration.h"
#include "frame/skeleton/level_table.h"
#include "frame/skeleton/scene_chain.h"
#include "frame/skeleton/tap_button.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/render/animator.h"
#include "platform/tween/tween.h"

using namespace eng;

void DeliveryTruckObj::describe(Describer<DeliveryTruckObj>& d) {
    describe_start_bar(d);
    d.field("Knife", &DeliveryTruckObj::Knife);
    d.field("Count", &DeliveryTruckObj::Count);
    d.field("cocoNmbr", &DeliveryTruckObj::cocoNmbr);
    d.field("obj1", &DeliveryTruckObj::obj1);
    d.method("TruckArrive", &DeliveryTruckObj::TruckArrive);
    d.method("KnifeClick", &DeliveryTruckObj::KnifeClick);
    d.method("OnNextBtn", &DeliveryTruckObj::OnNextBtn);
}

const LevelConfig& DeliveryTruckObj::config() const { return level_table::kTruck; }

void DeliveryTruckObj::bar_started() {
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
TweenArgs local_move(const char* axis, float to, float speed, const char* ease) {
    return {{axis, to}, {"speed", speed}, {"delay", 0}, {"islocal", true}, {"easetype", ease}};
}
SceneObject& pod(int number) { return find("Cocoa" + std::to_string(number)); }
}  // namespace

Routine DeliveryTruckObj::TruckArrive() {
    co_await wait(4.0);

    find("TruckSound").get<AudioSource>().stop();
    tween::move(find("Basket"), local_move("x", -2.12f, 5, "spring"));
    co_await wait(1.0);

    // The pod now due slides onto the board.
    tween::move(pod(cocoNmbr), local_move("x", -0.25f, 4, "spring"));
    co_await wait(0.7);

    celebration_burst();
    task_cheer();
    co_await wait(0.2);

    Knife->set_active(true);
    co_await wait(0.3);

    Knife->get<TapButton>().set_enabled(true);
    Knife->add("selectEffect");
}

Routine DeliveryTruckObj::KnifeClick() {
    co_await wait(0);

    SceneObject& knife = *Knife;
    knife.get<TapButton>().set_enabled(false);
    Component& pulse = knife.get("selectEffect");
    pulse.set_enabled(false);
    knife.destroy_component(pulse);
    // The pulse's scale tween outlives its component, so it is ended here.
    tween::stop(knife);
    knife.get<Animator>().set_bool("Cutting", true);
    play_sound("CutSound");
    // TruckArrive starts now but reads cocoNmbr only after 5 s of waiting, while this routine
    // raises it to 2 after 4 s, so the second pod is the one that slides in. The knife is armed
    // again after 6.2 s, when this cut is finished.
    if (cocoNmbr == 1) start_routine(TruckArrive(), "TruckArrive");  // the second pod comes
    co_await wait(4.0);

    // The two halves fall apart.
    SceneObject& cut = pod(cocoNmbr);
    SceneObject& left = cut.child(0);
    SceneObject& right = cut.child(1);
    tween::move(left, local_move("y", -2.19f, 4, "linear"));
    tween::rotate(left, {{"z", 160}, {"speed", 170}, {"easetype", "linear"}});
    tween::move(right, local_move("y", -2.19f, 4, "linear"));
    tween::rotate(right, {{"z", -180}, {"speed", 180}, {"easetype", "linear"}});
    Knife->get<Animator>().set_bool("Cutting", false);
    if (cocoNmbr == 2) {
        // Both are cut: the halves go into the basket, which is carried next.
        find("Cocos").set_parent(&find("Basket"));
        celebration_burst();
        task_cheer();
        Knife->set_active(false);
        // Added only now, so this drag cannot begin before both pods are cut; the component raises
        // next when the basket reaches the truck, unless a level_complete hook is set.
        find("Basket").add("TruckLoadDrag");
        find("Basket").add("selectEffect");
    }
    cocoNmbr = cocoNmbr + 1;
}
