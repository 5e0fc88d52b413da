#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace eng {

// Fills `scene` from the scene file of that name; false with `error` set when
// the file is missing or rejected.
using SceneLoader = std::function<bool(const std::string& name, Scene& scene, std::string& error)>;

// The build list and the running scene. A load asked for during a frame
// replaces the scene at the start of the next frame; objects kept across
// loads move over to the new scene.
class SceneManager {
public:
    void set_build_list(std::vector<std::string> names) { build_list_ = std::move(names); }
    const std::vector<std::string>& build_list() const { return build_list_; }
    void set_loader(SceneLoader loader) { loader_ = std::move(loader); }

    void load(const std::string& name);
    void load(int build_position);
    // Applies a pending load; true when the scene changed.
    bool apply_pending();
    // Loads at once (start-up, tests); false when it failed.
    bool load_now(const std::string& name);

    Scene* current() const { return current_.get(); }
    Scene& scene() const;  // throws when none is loaded
    bool has_pending() const { return !pending_.empty(); }
    const std::string& pending() const { return pending_; }
    void unload();

private:
    std::vector<std::string> build_list_;
    SceneLoader loader_;
    std::unique_ptr<Scene> current_;
    std::string pending_;
};

}  // namespace eng
