/*
 * Adds the chocolate level's six component types to the shared registry, each under its class name
 * as a string; kChocolateFactoryRow spells its tool "Factory2Drag" the same way, so keep the two
 * in step.
 */
#include "levels/factory/chocolate/register.h"

#include "levels/factory/chocolate/alpha_freeze.h"
#include "levels/factory/chocolate/col_sucker.h"
#include "levels/factory/chocolate/factory2_drag.h"
#include "levels/factory/chocolate/factory2_obj.h"
#include "levels/factory/chocolate/sweet_blower.h"
#include "levels/factory/chocolate/sweet_gauge.h"
#include "platform/core/registry.h"

void register_chocolate_types() {
    auto& r = eng::Registry::instance();
    r.add<Factory2Obj>("Factory2Obj");
    r.add<Factory2Drag>("Factory2Drag");
    r.add<ColSucker>("ColSucker");
    r.add<Alpha_Freeze>("Alpha_Freeze");
    r.add<SweetBlower>("SweetBlower");
    r.add<SweetGauge>("SweetGauge");
}
