#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/object_view.h"
#include "platform/core/scene_object.h"

namespace eng {

class RoutineScheduler;
class TweenSystem;
class PhysicsWorld;
class Camera;

// Covering layers (Engine::cover): root objects whose trees run while the
// rest of the scene stands still.
using Layers = std::vector<SceneObject*>;
// The object is one of the layers or lies under one.
bool within(const SceneObject& o, const Layers& layers);

// The objects of one loaded scene and the per-scene systems that act on them.
// Frame order (see DESIGN): start, physics, pointer phases, update, routines,
// tweens, end-of-frame destruction.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    SceneObject& create(const std::string& name, SceneObject* parent = nullptr);
    // A copy of the object with its children and components (field values
    // copied through the registry), named "<name>(Clone)", at the same place.
    SceneObject& copy(SceneObject& original, SceneObject* parent = nullptr);

    // First object with this name in scene order (active ones first); throws.
    // Answers are kept until the live version moves (names are given when
    // objects are made), so a name looked up every frame costs a walk of
    // the scene only after a change.
    SceneObject& find(const std::string& name) const;
    SceneObject* try_find(const std::string& name) const;
    // "Cocos/Pod3" or "Cocos/#2": names and child indices from a named object.
    SceneObject* try_find_path(const std::string& path) const;

    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Every object, depth first, in scene order, walked without building a
    // list (object_view.h); object_list() copies it for a walk that changes
    // the tree.
    ObjectView all_objects() const { return ObjectView(roots_); }
    std::vector<SceneObject*> object_list() const;
    size_t object_count() const { return objects_.size(); }

    RoutineScheduler& routines() { return *routines_; }
    TweenSystem& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }

    // The main camera: the first live camera component tagged "MainCamera",
    // or else the first live camera. Looked up again only when the live
    // version has moved (tags are given when objects are made).
    Camera* main_camera() const;

    // One frame of the scene, phases 3 to 9.
    void frame(float dt);
    // A frame while the layers cover the game: only their components start
    // and update, only their routines and tweens run, only their UI takes
    // the pointer; no physics runs and the world gets no pointer phase.
    void frame_covered(const Layers& layers, float dt);

    // Awake and enable for everything created since the last call (scene load).
    void activate_new_objects();
    // Moves the objects kept across loads into `next` (used by the manager).
    void hand_over_kept_objects(Scene& next);
    // Destroys everything now (scene unload).
    void clear();

    // Counts changes of the tree (an object given a new parent, destroyed or
    // handed to the next scene); systems that keep books per object compare
    // it with the number they last saw.
    uint64_t hierarchy_version() const { return hierarchy_version_; }
    // Counts every change of what is live: an object made, switched on or
    // off, given a parent or destroyed; a component attached, enabled or
    // disabled or destroyed. A system that keeps lists of live things
    // (the guide hand's) lists them again when the number moves.
    uint64_t live_version() const { return live_version_; }
    // The object's position in scene order (depth first), for systems that
    // keep lists of their own in that order.
    uint32_t scene_order(const SceneObject& o);

    // --- used by SceneObject and Component
    void on_hierarchy_changed();
    void on_object_activation_changed(SceneObject& o, bool was_active);
    void on_component_added(Component& c);
    void on_component_enabled_changed(Component& c, bool was_live);
    void mark_destroyed(SceneObject& o);
    void mark_destroyed(Component& c);
    void unlink(SceneObject& o);
    void link_root(SceneObject& o);
    // Ids are unique for the whole run, so objects kept across loads never
    // share one with the objects of the next scene.
    static uint64_t next_id();
    void set_loading(bool on) { loading_ = on; }

private:
    void run_starts(const Layers* only = nullptr);
    void run_updates(const Layers* only = nullptr);
    // Numbers every object in scene order and lists the components with a
    // per-frame step, in the order the update pass calls them.
    void refresh_order();
    void flush_destroyed();
    void destroy_now(SceneObject& o);
    void retire(Component& c);
    void collect(SceneObject& o, std::vector<SceneObject*>& out) const;
    // Depth first in scene order without building a list (lookups run every
    // frame); stops when f returns true.
    template <class F>
    static bool visit(SceneObject& o, F& f) {
        if (f(o)) return true;
        for (SceneObject* c : o.children_)
            if (visit(*c, f)) return true;
        return false;
    }
    template <class F>
    void visit_all(F f) const {
        for (SceneObject* r : roots_)
            if (visit(*r, f)) return;
    }

    std::string name_;
    bool loading_ = false;
    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> pending_start_;
    std::vector<Component*> updaters_;
    bool order_stale_ = true;
    bool updaters_stale_ = true;
    uint64_t hierarchy_version_ = 0;
    uint64_t live_version_ = 0;
    uint64_t starts_seen_ = ~uint64_t(0);  // the live version of the last pass that started nothing new
    mutable std::unordered_map<std::string, SceneObject*> found_;
    mutable uint64_t found_version_ = ~uint64_t(0);
    mutable Camera* main_camera_ = nullptr;
    mutable uint64_t main_camera_version_ = ~uint64_t(0);
    std::vector<SceneObject*> destroy_objects_;
    std::vector<Component*> destroy_components_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
};

// Runs one engine-to-game call; any exception is logged with the object and
// component named, and the frame goes on.
void guarded(const Component* c, const char* phase, const std::function<void()>& step);
void guarded(const SceneObject* o, const char* phase, const std::function<void()>& step);
std::string describe(const Component& c);

}  // namespace eng
