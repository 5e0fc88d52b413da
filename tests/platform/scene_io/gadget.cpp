/*
 * Registers by name the component types that the fixture scenes mention, and gives the folder in
 * the source tree those scenes are read from.
 */
#include "tests/platform/scene_io/gadget.h"

#include "tests/platform/core/probe.h"

namespace test {

void register_scene_test_types() {
    register_probe();
    auto& r = eng::Registry::instance();
    r.add<Gadget>("Gadget");
    r.add<Presser>("Presser");
    r.add<Controls>("Controls");
}

std::string test_scenes_dir() { return std::string(COCOA_SOURCE_DIR) + "/tests/data/scenes"; }

}  // namespace test
