#include "platform/scene_io/scene_loader.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>

#include "platform/assets/asset_library.h"
#include "platform/core/log.h"
#include "platform/core/printable.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/scene_io/detail/scene_builder.h"
#include "platform/scene_io/detail/source_file.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

bool build(const std::string& scenes_dir, const std::string& name, Scene& into, std::string& error,
           std::vector<AssetFault>& asset_faults) {
    std::string relative = name;
    if (!relative.ends_with(".json")) relative += ".json";
    try {
        build_scene(scenes_dir, relative, into, asset_faults);
        return true;
    } catch (const LoadError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        // A component's own reader or constructor failing is still the
        // file's fault as far as the caller can tell.
        error = shown_prefix(scenes_dir) + relative + ": " + e.what();
    }
    return false;
}

}  // namespace

bool load_scene_file(const std::string& scenes_dir, const std::string& name, Scene& into, std::string& error) {
    std::vector<AssetFault> faults;
    if (!build(scenes_dir, name, into, error, faults)) return false;
    // The scene plays without what it cannot have; each asset is reported
    // once, here with its line, and not again when it is drawn or played.
    Engine* engine = Engine::try_current();
    for (const AssetFault& f : faults)
        if (!engine || engine->assets().first_report(asset_word(f.kind), f.name)) log::error(f.message);
    return true;
}

SceneLoader make_scene_loader(std::string scenes_dir) {
    // The directory is moved into the lambda, so the loader does not depend on the caller's
    // string.
    return [dir = std::move(scenes_dir)](const std::string& name, Scene& scene, std::string& error) {
        return load_scene_file(dir, name, scene, error);
    };
}

bool check_scene_file(const std::string& scenes_dir, const std::string& name, Scene& into, std::string& error) {
    std::vector<AssetFault> faults;
    if (!build(scenes_dir, name, into, error, faults)) return false;
    if (!faults.empty()) {
        error = faults.front().message;
        if (faults.size() > 1) error += " (and " + std::to_string(faults.size() - 1) + " more assets it cannot have)";
        return false;
    }
    // Every object the level may switch on later, with every body it may
    // get: still loading, so no game code runs, and the physics builds its
    // bodies from scene data alone. Nothing has switched them on, so they
    // join the world here.
    for (SceneObject* o : into.all_objects()) {
        o->set_active(true);
        for (Component* c : o->components()) {
            if (auto* collider = dynamic_cast<Collider*>(c)) {
                c->set_enabled(true);
                into.physics().add(*collider);
            } else if (auto* body = dynamic_cast<PhysicsBody*>(c)) {
                c->set_enabled(true);
                into.physics().add(*body);
            }
        }
    }
    into.physics().step(into, 0);
    return true;
}

int check_scenes(const std::string& scenes_dir, const std::vector<std::string>& names, std::ostream& out) {
    // Some readers reach the asset library, so an engine must exist; a
    // data folder holds scenes/ and assets/ side by side.
    std::unique_ptr<Engine> own;
    if (!Engine::try_current()) {
        EngineConfig config;
        config.assets_dir = (fs::path(scenes_dir).parent_path() / "assets").string();
        config.scenes_dir = scenes_dir;
        own = std::make_unique<Engine>(config);
    }
    int failures = 0;
    for (const std::string& name : names) {
        Scene scene(name);
        std::string error;
        if (check_scene_file(scenes_dir, name, scene, error)) {
            out << "ok " << name << " (" << scene.object_count() << " objects)\n";
        } else {
            out << printable(error) << "\n";  // names from the file, control bytes and all
            ++failures;
        }
    }
    return failures;
}

std::vector<std::string> list_scene_files(const std::string& scenes_dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives an empty list instead of an
    // exception.
    for (auto& e : fs::directory_iterator(scenes_dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace eng
