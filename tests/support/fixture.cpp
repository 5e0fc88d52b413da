/*
 * Builds the test engine: types are registered, the config points at the build's data, and a
 * loader that adds nothing leaves the scene "test" empty.
 */
#include "tests/support/fixture.h"

#include "app/game_types.h"
#include "platform/register.h"

namespace test {

void register_all_types() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::register_engine_types();
    register_game_types();
}

static eng::EngineConfig fixture_config() {
    // Called here so that the types are registered before the engine member is constructed.
    register_all_types();
    eng::EngineConfig c;
    c.assets_dir = std::string(COCOA_BUILD_DATA_DIR) + "/assets";
    c.scenes_dir = std::string(COCOA_BUILD_DATA_DIR) + "/scenes";
    return c;
}

EngineFixture::EngineFixture() : engine(fixture_config()) {
    eng::log::set_echo(false);
    // An empty scene, built in code by the test.
    engine.scenes().set_loader([](const std::string&, eng::Scene&, std::string&) { return true; });
    engine.scenes().load_now("test");
}

EngineFixture::~EngineFixture() = default;

}  // namespace test
