#pragma once
// The base of everything that sits on a scene object: the engine's own
// components (sprite, collider, audio source, ...) and the game's.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/object_ref.h"

namespace eng {

class SceneObject;
class Scene;
class Collider;
struct TypeInfo;
class Routine;
struct RoutineRef;

/// The base of every component: where it sits, its life and the calls the engine makes to it.
class Component {
public:
    /// Writes the counts of failures that repeated (see log::error_once).
    virtual ~Component();

    /// The object this component sits on.
    SceneObject& object() const { return *object_; }
    /// A checked handle to that object, for keeping.
    ObjectRef object_ref() const;
    /// Type name as the registry knows it ("FarmingObj", "sprite", ...).
    const std::string& type_name() const;
    /// Its registry entry: fields, methods by name; null for a type never registered.
    const TypeInfo* type() const { return type_; }
    // The C++ type its registry entry makes (none for one made otherwise).
    const std::type_info* made_as() const { return made_as_; }

    /// Switched on (it may still sit on an inactive object).
    bool enabled() const { return enabled_; }
    /// Switches it on or off; on_enable or on_disable follow when its liveness changes.
    void set_enabled(bool on);
    /// Enabled, on an object that is active in the hierarchy, not destroyed.
    bool is_live() const;
    /// Gone: its object's or its own destruction has been carried out.
    bool destroyed() const { return destroyed_; }
    /// Destroy was asked for; the component goes at the end of the frame.
    bool destroy_pending() const { return destroy_pending_; }
    /// Its start has run.
    bool started() const { return started_; }
    /// Unique for the whole run, never reused.
    uint64_t id() const { return id_; }

    // Lifecycle, called by the engine inside guarded steps.
    /// Once, when its object is first active (for a loaded scene, once the whole file is built).
    virtual void awake() {}
    /// Each time it becomes live.
    virtual void on_enable() {}
    /// Each time it stops being live, having heard on_enable.
    virtual void on_disable() {}
    /// Once, in the first frame it is live, before any pointer phase.
    virtual void start() {}
    /// Every frame it is live, after the pointer phases.
    virtual void update() {}
    /// Once, as it goes, if it ever woke.
    virtual void on_destroy() {}

    // Pointer phases on this object's collider.
    /// The pointer went down on this object's nearest collider.
    virtual void on_pointer_down() {}
    /// Every frame while that press is held.
    virtual void on_pointer_drag() {}
    /// The press that went down here ended, wherever the pointer is.
    virtual void on_pointer_up() {}
    // A cover came up while the press was held (Input::cut_off_presses):
    // it ends here, and counts for nothing. A component that gives a
    // release a meaning of its own (a tap) overrides this.
    /// The press that went down here was cut off; by default, as a release.
    virtual void on_pointer_cancel() { on_pointer_up(); }

    // Trigger contacts of this object's colliders.
    /// A collider began to touch one of this object's triggers.
    virtual void on_trigger_enter(Collider& /*other*/) {}
    /// Every frame the two still touch.
    virtual void on_trigger_stay(Collider& /*other*/) {}

    // Timed routines owned by this component.
    /// Starts a routine owned by this component; it runs at once to its first wait.
    RoutineRef start_routine(Routine routine, const std::string& name = "");
    // A plain method is called instead of started.
    /// Starts the method registered under this exact name; false when nothing matched.
    bool start_routine(const std::string& method_name);
    /// Ends every routine this component owns.
    void stop_all_routines();
    /// Runs the named method of this component once after `seconds`.
    void invoke(const std::string& method_name, float seconds);

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    const std::type_info* made_as_ = nullptr;
    uint64_t id_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enable_sent_ = false;  // on_enable delivered without a matching on_disable
    bool started_ = false;
    bool destroyed_ = false;
    bool destroy_pending_ = false;
};

}  // namespace eng
