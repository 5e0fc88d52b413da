/*
 * Resolves a handle to its object, treating an object marked destroyed like one already freed;
 * expiry is tested first because the raw pointer may dangle.
 */
#include "platform/core/object_ref.h"

#include "platform/core/errors.h"
#include "platform/core/scene_object.h"

namespace eng {

ObjectRef::ObjectRef(SceneObject* object) {
    if (object) {
        ptr_ = object->weak_from_this();
        raw_ = object;
    }
}

SceneObject* ObjectRef::get() const {
    if (!raw_ || ptr_.expired() || raw_->destroyed()) return nullptr;
    return raw_;
}

SceneObject& ObjectRef::checked() const {
    if (SceneObject* o = get()) return *o;
    throw SceneError("the object of this reference is missing or destroyed");
}

}  // namespace eng
