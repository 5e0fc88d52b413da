#pragma once
// The game's own scenes, loaded from the build's data folder and played
// through the play driver, with preferences kept in memory.
#include <string>

#include "frame/skeleton/scene_chain.h"
#include "platform/driver/driver.h"
#include "platform/prefs/prefs.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"

namespace test {

struct GameStage : EngineFixture {
    eng::PlayDriver driver{engine, runner};

    GameStage() {
        engine.scenes().set_build_list(scene_chain::build_list());
        engine.scenes().set_loader(eng::make_scene_loader(engine.config().scenes_dir));
    }
    eng::Prefs& prefs() { return engine.prefs(); }
    // Loads a scene by name or build position and lets its first frame run.
    void open(const std::string& scene) {
        driver.load_scene(scene);
        driver.frame();
    }
    std::string scene_name() { return engine.scenes().scene().name(); }
};

}  // namespace test
