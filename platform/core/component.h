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

class Component {
public:
    // Writes the counts of failures that repeated (see log::error_once).
    virtual ~Component();

    SceneObject& object() const { return *object_; }
    ObjectRef object_ref() const;
    // Type name as the registry knows it ("FarmingObj", "sprite", ...).
    const std::string& type_name() const;
    const TypeInfo* type() const { return type_; }
    // The C++ type its registry entry makes (none for one made otherwise).
    const std::type_info* made_as() const { return made_as_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled, on an object that is active in the hierarchy, not destroyed.
    bool is_live() const;
    bool destroyed() const { return destroyed_; }
    // Destroy was asked for; the component goes at the end of the frame.
    bool destroy_pending() const { return destroy_pending_; }
    bool started() const { return started_; }
    uint64_t id() const { return id_; }

    // Lifecycle, called by the engine inside guarded steps.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void on_destroy() {}

    // Pointer phases on this object's collider.
    virtual void on_pointer_down() {}
    virtual void on_pointer_drag() {}
    virtual void on_pointer_up() {}

    // Trigger contacts of this object's colliders.
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_stay(Collider& /*other*/) {}

    // Timed routines owned by this component.
    RoutineRef start_routine(Routine routine, const std::string& name = "");
    // Starts the method registered under this exact name as a routine (or
    // calls it when it is a plain method). False when nothing matched.
    bool start_routine(const std::string& method_name);
    void stop_all_routines();
    // Runs the named method of this component once after `seconds`.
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
