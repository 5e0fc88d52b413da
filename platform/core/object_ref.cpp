#include "platform/core/object_ref.h"

#include "platform/core/errors.h"
#include "platform/core/scene_object.h"

namespace eng {

ObjectRef::ObjectRef(SceneObject* object) {
    if (object) ptr_ = object->weak_from_this();
}

SceneObject* ObjectRef::get() const {
    auto p = ptr_.lock();
    if (!p || p->destroyed()) return nullptr;
    // The scene keeps the object alive; the weak pointer only checks it.
    return p.get();
}

SceneObject& ObjectRef::checked() const {
    if (SceneObject* o = get()) return *o;
    throw SceneError("the object of this reference is missing or destroyed");
}

}  // namespace eng
