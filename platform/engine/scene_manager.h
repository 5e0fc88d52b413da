#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/scene.h"

namespace eng {

// Fills `scene` from the scene file of that name; false with `error` set when
// the file is missing or rejected.
/// What builds a scene from its file.
using SceneLoader = std::function<bool(const std::string& name, Scene& scene, std::string& error)>;

// The build list and the running scene. A load asked for during a frame
// replaces the scene at the start of the next frame; objects kept across
// loads move over to the new scene.
/// The build list, the running scene and the load asked for next.
class SceneManager {
public:
    /// The scenes by build position.
    void set_build_list(std::vector<std::string> names) { build_list_ = std::move(names); }
    const std::vector<std::string>& build_list() const { return build_list_; }
    /// What builds each scene from its file.
    void set_loader(SceneLoader loader) { loader_ = std::move(loader); }
    // Its objects are all there, those kept from the last scene too, and
    // none has woken yet.
    /// Called with each scene once it is built, before it starts.
    void set_on_built(std::function<void(const Scene&)> on_built) { on_built_ = std::move(on_built); }

    /// Asks for this scene at the start of the next frame.
    void load(const std::string& name);
    /// The same by build position; a position outside the list is logged and stays.
    void load(int build_position);
    /// Applies a pending load; true when the scene changed.
    bool apply_pending();
    /// Loads at once (start-up, tests); false when it failed.
    bool load_now(const std::string& name);

    /// The running scene, or null.
    Scene* current() const { return current_.get(); }
    /// The running scene; throws SceneError when none is loaded.
    Scene& scene() const;
    /// A load is asked for.
    bool has_pending() const { return !pending_.empty(); }
    /// The scene asked for, or "".
    const std::string& pending() const { return pending_; }
    /// Destroys the running scene.
    void unload();

    // The scenes likely to be loaded next, the likeliest first (the one
    // behind a loading bar, a Next button, the final scene's Replay), so a
    // drawing backend can make their pictures ahead in that order and a
    // first frame waits for none. Cleared by any load.
    /// Names the scene likeliest to come next, in place of all named before ("" names none).
    void expect(const std::string& name);
    /// The same by build position; a position outside the list is ignored.
    void expect(int build_position);
    /// Names these again, the likeliest first (what was expected before a pause).
    void expect_all(std::vector<std::string> names) { expected_ = std::move(names); }
    /// The likeliest scene named, or "".
    const std::string& expected() const;
    /// Every scene named, the likeliest first.
    const std::vector<std::string>& expectations() const { return expected_; }
    /// Builds a scene from its file without waking anything in it, to read
    /// what it will show; null when it cannot be built.
    std::unique_ptr<Scene> build(const std::string& name) const;

    // Screens built and kept hidden that the scene on screen is likely to
    // show (loaded adverts'), the likeliest first, so a drawing backend can
    // make their pictures and texts at the sizes they will show them. Each
    // call counts as new screens, even the same objects with new contents;
    // none names none.
    /// Names the hidden screens likely to show next.
    void expect_screens(std::vector<SceneObject*> screens) {
        expected_screens_.clear();
        for (SceneObject* s : screens)
            if (s) expected_screens_.emplace_back(s);
        ++screens_expected_;
    }
    /// The same for one screen (null: none).
    void expect_screen(SceneObject* screen) { expect_screens({screen}); }
    /// The screens named by expect_screens that are still there.
    std::vector<SceneObject*> expected_screens() const {
        std::vector<SceneObject*> out;
        for (const ObjectRef& r : expected_screens_)
            if (SceneObject* s = r.get()) out.push_back(s);
        return out;
    }
    /// The likeliest of them, or null.
    SceneObject* expected_screen() const {
        std::vector<SceneObject*> all = expected_screens();
        return all.empty() ? nullptr : all.front();
    }
    /// How many times screens have been named so far.
    uint64_t screens_expected() const { return screens_expected_; }

private:
    std::vector<std::string> build_list_;
    SceneLoader loader_;
    std::function<void(const Scene&)> on_built_;
    std::unique_ptr<Scene> current_;
    std::string pending_;
    std::vector<std::string> expected_;
    std::vector<ObjectRef> expected_screens_;
    uint64_t screens_expected_ = 0;
};

}  // namespace eng
