/*
 * Enters the field levels' three controllers and two drag tools in the registry by name;
 * "FarmingDrag" must match the tool named in all three field level rows.
 */
#include "levels/field/register.h"

#include "levels/field/farming/farming_drag.h"
#include "levels/field/farming/farming_obj.h"
#include "levels/field/plucking/plucking_obj.h"
#include "levels/field/truck/delivery_truck_obj.h"
#include "levels/field/truck/truck_load_drag.h"
#include "platform/core/registry.h"

void register_field_types() {
    auto& r = eng::Registry::instance();
    r.add<FarmingObj>("FarmingObj");
    r.add<FarmingDrag>("FarmingDrag");
    r.add<PluckingObj>("PluckingObj");
    r.add<DeliveryTruckObj>("DeliveryTruckObj");
    r.add<TruckLoadDrag>("TruckLoadDrag");
}
