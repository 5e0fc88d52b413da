// The scene loader on any text: parse, validate, build and create every
// physics body, as --check-scenes does. The input is a scene file beside
// the real ones, so it can include the real fragments (and itself).
#include <string>

#include "app/game_types.h"
#include "fuzz/fuzz_target.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/register.h"
#include "platform/scene_io/scene_loader.h"

namespace {

const std::string kScenes = std::string(COCOA_BUILD_DATA_DIR) + "/scenes";
const std::string kInputName = "fuzz_input.json";
std::string g_input;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::set_echo(false);
    eng::register_engine_types();
    register_game_types();
    const std::string input_path = eng::join_path(kScenes, kInputName);
    eng::set_file_reader(
        [input_path](const std::string& path, size_t limit, std::string& why) -> std::optional<std::string> {
            if (path == input_path) return g_input;
            return eng::read_plain_file(path, limit, why);
        });
    // Some component readers reach the asset library.
    eng::EngineConfig config;
    config.scenes_dir = kScenes;
    config.assets_dir = std::string(COCOA_BUILD_DATA_DIR) + "/assets";
    static eng::Engine engine(config);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_input.assign(reinterpret_cast<const char*>(data), size);
    eng::Scene scene("fuzz");
    std::string error;
    if (!eng::check_scene_file(kScenes, kInputName, scene, error) && error.empty())
        fuzz::broken("a scene was refused without a reason");
    return 0;
}
