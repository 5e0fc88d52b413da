/*
 * Registers the component types the fixture scenes name and locates those scenes under
 * COCOA_SOURCE_DIR.
 */
#include "tests/platform/scene_io/gadget.h"

#include "tests/platform/core/probe.h"

namespace test {

void register_scene_test_types() {
    register_probe();
    eng::Registry::instance().add<Gadget>("Gadget");
}

std::string test_scenes_dir() { return std::string(COCOA_SOURCE_DIR) + "/tests/data/scenes"; }

}  // namespace test
