/*
 * Enters the selection level's single controller type in the shared registry under its name.
 */
#include "levels/heating/selection/register.h"

#include "levels/heating/selection/selections_obj.h"
#include "platform/core/registry.h"

void register_selection_types() {
    auto& r = eng::Registry::instance();
    r.add<SelectionsObj>("SelectionsObj");
}
