/*
 * Enters the crushing level's controller and tool in the registry; "FactoryDrag" must match the
 * tool in kFactoryRow.
 */
#include "levels/factory/crushing/register.h"

#include "levels/factory/crushing/factory_drag.h"
#include "levels/factory/crushing/factory_obj.h"
#include "platform/core/registry.h"

void register_crushing_types() {
    auto& r = eng::Registry::instance();
    r.add<FactoryObj>("FactoryObj");
    r.add<FactoryDrag>("FactoryDrag");
}
