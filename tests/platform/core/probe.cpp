/*
 * Registers the probe after the shared types; its journal starts out unset.
 */
#include "tests/platform/core/probe.h"

#include "tests/support/fixture.h"

namespace test {
std::vector<std::string>* Probe::journal = nullptr;

void register_probe() {
    register_all_types();
    eng::Registry::instance().add<Probe>("Probe");
}
}  // namespace test
