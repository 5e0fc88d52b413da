/*
 * Carries the basket of cut pods to the truck. Its front and the pod halves are sprites of their
 * own, so picking up, letting go and arriving each set their sorting orders together, with the
 * halves one layer below the front. Arrival also removes the tool and raises the level's next
 * flag.
 */
#include "levels/field/truck/truck_load_drag.h"

#include "interaction/effects/highlights.h"
#include "interaction/steps/routine_steps.h"
#include "levels/field/truck/delivery_truck_obj.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite_renderer.h"

using namespace eng;

namespace {
SceneObject& hint() { return find("Indicators").child(0); }
}  // namespace

SceneObject& TruckLoadDrag::front() const { return object().child(0); }

void TruckLoadDrag::order_pods(int order) {
    for (const char* pod : {"Cocoa1", "Cocoa2"}) {
        SceneObject& p = find(pod);
        p.child(0).get<SpriteRenderer>().sorting_order = order;
        p.child(1).get<SpriteRenderer>().sorting_order = order;
    }
}

void TruckLoadDrag::pick_up_extras() {
    front().get<SpriteRenderer>().sorting_order = 50;
    hint().set_active(true);
    order_pods(49);
}

void TruckLoadDrag::release_extras() {
    front().get<SpriteRenderer>().sorting_order = Sort + 2;
    hint().set_active(false);
    order_pods(Sort + 1);
}

void TruckLoadDrag::OnEnableFalse() {
    SceneObject& basket = object();
    if (auto* pulse = basket.try_get<selectEffect>()) basket.destroy_component(*pulse);
    if (auto* box = basket.try_get<BoxCollider>()) basket.destroy_component(*box);
    basket.destroy_component(*this);
}

void TruckLoadDrag::arrive() {
    OnEnableFalse();
    hint().set_active(false);
    SceneObject& basket = object();
    move_local(basket, {2.96f, -1.22f}, 4);
    scale_xy(basket, 0.4f, 4);
    // With Sort at 5 the basket draws at 5, the halves at 6 and the front at 7, so the halves look
    // as if they lie inside.
    basket.get<SpriteRenderer>().sorting_order = Sort;
    front().get<SpriteRenderer>().sorting_order = Sort + 2;
    order_pods(Sort + 1);
    // The flag is static, so no controller has to be looked up.
    DeliveryTruckObj::next = true;
}
