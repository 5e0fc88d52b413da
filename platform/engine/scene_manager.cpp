/*
 * Scene changes happen in two steps: load only notes a name, and apply_pending later hands it to
 * load_now, which does the work at once. The new scene is filled beside the running one and takes
 * its place only when the loader succeeds, so a failed load leaves the old scene running.
 */
#include "platform/engine/scene_manager.h"


#include "platform/core/log.h"

namespace eng {

// The last request before apply_pending wins; an empty name withdraws it.
void SceneManager::load(const std::string& name) { pending_ = name; }

void SceneManager::load(int position) {
    // With three scenes, 0 to 2 pass; 3 is logged and leaves any earlier request standing.
    if (position < 0 || position >= int(build_list_.size())) {
        log::error("cannot load build position " + std::to_string(position) + ": the build list has " +
                   std::to_string(build_list_.size()) + " scenes; staying in the current scene");
        return;
    }
    pending_ = build_list_[position];
}

Scene& SceneManager::scene() const {
    if (!current_) throw SceneError("no scene is loaded");
    return *current_;
}

bool SceneManager::apply_pending() {
    if (pending_.empty()) return false;
    std::string name = std::move(pending_);
    // Emptied before loading, so a load requested while the new scene wakes stays pending, and a
    // failed one is not retried.
    pending_.clear();
    return load_now(name);
}

void SceneManager::expect(const std::string& name) {
    expected_.clear();
    if (!name.empty()) expected_.push_back(name);
}

void SceneManager::expect(int position) {
    if (position >= 0 && position < int(build_list_.size())) expect(build_list_[position]);
}

const std::string& SceneManager::expected() const {
    // Outlives the call, so the returned reference stays valid when nothing is expected.
    static const std::string none;
    return expected_.empty() ? none : expected_.front();
}

std::unique_ptr<Scene> SceneManager::build(const std::string& name) const {
    auto scene = std::make_unique<Scene>(name);
    scene->set_loading(true);  // stays so: nothing in it wakes, starts or runs
    std::string error;
    if (!loader_ || !loader_(name, *scene, error)) return nullptr;
    return scene;
}

bool SceneManager::load_now(const std::string& name) {
    expected_.clear();
    auto next = std::make_unique<Scene>(name);
    std::string error;
    next->set_loading(true);
    bool ok = loader_ && loader_(name, *next, error);
    if (!ok) {
        log::error("cannot load scene \"" + name + "\": " + (loader_ ? error : std::string("no scene loader")) +
                   (current_ ? "; staying in scene \"" + current_->name() + "\"" : std::string()));
        return false;
    }
    if (current_) {
        // Kept objects must move out before the old scene is cleared.
        current_->hand_over_kept_objects(*next);
        current_->clear();
    }
    current_ = std::move(next);
    if (on_built_) on_built_(*current_);
    // Awake and enable in file order; objects kept from the last scene were
    // awake already and are skipped.
    current_->set_loading(false);
    // By now current_ is the new scene, so waking code that calls scene() gets this one.
    current_->activate_new_objects();
    return true;
}

void SceneManager::unload() { current_.reset(); }

}  // namespace eng
