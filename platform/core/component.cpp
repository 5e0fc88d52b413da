/*
 * Links a component to the scene its object belongs to: enabling, routines and delayed calls all
 * go through the object to that scene. Except for start_routine by method name, those routine
 * calls follow object_ unchecked, so the component must already sit on an object.
 */
#include "platform/core/component.h"

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace eng {

Component::~Component() { log::end_repeats(id_); }

ObjectRef Component::object_ref() const { return ObjectRef(object_); }

const std::string& Component::type_name() const {
    static const std::string unknown = "component";
    return type_ ? type_->name : unknown;
}

bool Component::is_live() const {
    return enabled_ && !destroyed_ && !destroy_pending_ && object_ && !object_->destroyed() &&
           !object_->destroy_pending() && object_->active_in_hierarchy();
}

void Component::set_enabled(bool on) {
    if (on == enabled_) return;
    // Taken before the flag changes, since is_live() reads enabled_ and would afterwards give the
    // new answer; the scene is handed the old one.
    bool was_live = is_live();
    enabled_ = on;
    if (object_) object_->scene().on_component_enabled_changed(*this, was_live);
}

RoutineRef Component::start_routine(Routine routine, const std::string& name) {
    return object_->scene().routines().start(*this, std::move(routine), name);
}

bool Component::start_routine(const std::string& method_name) {
    return call_method(*this, method_name);
}

void Component::stop_all_routines() { object_->scene().routines().stop_owned_by(*this); }

void Component::invoke(const std::string& method_name, float seconds) {
    object_->scene().routines().invoke(*this, method_name, seconds);
}

}  // namespace eng
