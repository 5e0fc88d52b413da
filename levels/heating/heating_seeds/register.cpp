/*
 * Enters the level's five component types in the shared registry in one pass, each under its own
 * class name as a string, so the type can be looked up by that name.
 */
#include "levels/heating/heating_seeds/register.h"

#include "levels/heating/heating_seeds/choc_splash.h"
#include "levels/heating/heating_seeds/drag_rotation.h"
#include "levels/heating/heating_seeds/h_blade_rotate.h"
#include "levels/heating/heating_seeds/heating_seeds_drag.h"
#include "levels/heating/heating_seeds/heating_seeds_obj.h"
#include "platform/core/registry.h"

void register_heating_seeds_types() {
    auto& r = eng::Registry::instance();
    r.add<HeatingSeedsObj>("HeatingSeedsObj");
    r.add<HeatingSeedsDrag>("HeatingSeedsDrag");
    r.add<DragRotation>("DragRotation");
    r.add<ChocSplash>("ChocSplash");
    r.add<H_bladeRotate>("H_bladeRotate");
}
