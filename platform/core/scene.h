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
/// The covering layers' roots.
using Layers = std::vector<SceneObject*>;
/// The object is one of the layers or lies under one.
bool within(const SceneObject& o, const Layers& layers);

// The objects of one loaded scene and the per-scene systems that act on them.
// Frame order (see DESIGN): start, physics, pointer phases, update, routines,
// tweens, end-of-frame destruction. What reaches the systems above the ground
// floor (making them, the main camera, the frame itself) is defined on the
// engine's floor, in engine/scene_frame.cpp; the rest here in core.
/// One loaded scene: its objects in scene order, its routines, tweens and physics world.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene's name in the build list ("1Farming").
    const std::string& name() const { return name_; }

    /// A new empty object, last among the roots or the parent's children.
    SceneObject& create(const std::string& name, SceneObject* parent = nullptr);
    // A copy of the object with its children and components (field values
    // copied through the registry), named "<name>(Clone)", at the same place.
    /// A copy of the object and everything under it, references inside it pointing at the copies.
    SceneObject& copy(SceneObject& original, SceneObject* parent = nullptr);

    // Answers are kept until the live version moves (names are given when
    // objects are made), so a name looked up every frame costs a walk of
    // the scene only after a change.
    /// First object with this name in scene order (active ones first); throws.
    SceneObject& find(const std::string& name) const;
    /// The same, or null.
    SceneObject* try_find(const std::string& name) const;
    /// "Cocos/Pod3" or "Cocos/#2": names and child indices from a named object.
    SceneObject* try_find_path(const std::string& path) const;

    /// The objects without a parent, in scene order.
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Walked without building a list (object_view.h); object_list() copies
    // it for a walk that changes the tree.
    /// Every object, depth first, in scene order.
    ObjectView all_objects() const { return ObjectView(roots_); }
    /// The same as a list of its own.
    std::vector<SceneObject*> object_list() const;
    /// How many objects it holds, destroyed ones not yet swept included.
    size_t object_count() const { return objects_.size(); }

    /// The scene's timed routines and delayed calls.
    RoutineScheduler& routines() { return *routines_; }
    /// The scene's tweens.
    TweenSystem& tweens() { return *tweens_; }
    /// The scene's physics world.
    PhysicsWorld& physics() { return *physics_; }

    // The first live camera component tagged "MainCamera", or else the
    // first live camera. Looked up again only when the live version has
    // moved (tags are given when objects are made).
    /// The camera the game draws and picks through; null when none is live.
    Camera* main_camera() const;

    /// One frame of the scene, phases 3 to 9.
    void frame(float dt);
    // A frame while the layers cover the game: only their components start
    // and update, only their routines and tweens run, only their UI takes
    // the pointer; no physics runs and the world gets no pointer phase.
    /// One frame in which only the covering layers run.
    void frame_covered(const Layers& layers, float dt);

    /// Awake and enable for everything created since the last call (scene load).
    void activate_new_objects();
    /// Moves the objects kept across loads into `next` (used by the manager).
    void hand_over_kept_objects(Scene& next);
    /// Destroys everything now (scene unload).
    void clear();

    // Counts changes of the tree (an object given a new parent, destroyed or
    // handed to the next scene); systems that keep books per object compare
    // it with the number they last saw.
    /// A number that changes whenever the tree does.
    uint64_t hierarchy_version() const { return hierarchy_version_; }
    // Counts every change of what is live: an object made, switched on or
    // off, given a parent or destroyed; a component attached, enabled or
    // disabled or destroyed. A system that keeps lists of live things
    // (the guide hand's) lists them again when the number moves.
    uint64_t live_version() const { return live_version_; }
    // The object's position in scene order (depth first), for systems that
    // keep lists of their own in that order.
    /// The object's depth-first position in the scene.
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
    /// A new object or component id.
    static uint64_t next_id();
    /// While loading, new objects wait for activate_new_objects to wake.
    void set_loading(bool on) { loading_ = on; }

private:
    // Awake once, then on_enable when the component is switched on and
    // has not heard it since its last on_disable.
    void enable_now(Component& c);
    // on_disable, once, for a component that heard on_enable.
    void disable_now(Component& c);
    void run_starts(const Layers* only = nullptr);
    void run_updates(const Layers* only = nullptr);
    // Numbers every object in scene order and lists the components with a
    // per-frame step, in the order the update pass calls them.
    void refresh_order();
    void flush_destroyed();
    /// What the systems hear of the scene as a whole (engine/scene_frame.cpp).
    void hand_over_systems(Scene& next);
    void clear_systems();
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
/// Runs one engine-to-game call for a component; a failure is logged, not thrown.
void guarded(const Component* c, const char* phase, const std::function<void()>& step);
/// The same for an object.
void guarded(const SceneObject* o, const char* phase, const std::function<void()>& step);
/// A component as log lines name it: "Cocos/Pod3" (selectEffect), the path quoted.
std::string describe(const Component& c);

}  // namespace eng
