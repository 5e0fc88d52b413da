#pragma once
#include <memory>
#include <string>

namespace eng {

class SceneObject;

// A checked handle to a scene object. Game code never keeps raw pointers:
// once the object is gone the handle reads as empty, and using it throws a
// SceneError instead of touching freed memory.
/// A handle to a scene object that reads as empty once the object is gone.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(SceneObject* object);  // NOLINT: implicit on purpose
    ObjectRef(SceneObject& object) : ObjectRef(&object) {}

    /// The object, or null once it is destroyed (or when none was given).
    SceneObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    SceneObject& operator*() const { return checked(); }
    SceneObject* operator->() const { return &checked(); }
    /// The object; throws SceneError when it is gone.
    SceneObject& checked() const;

    bool operator==(const ObjectRef& other) const { return get() == other.get(); }

private:
    // The weak pointer says whether the object still exists; the raw one
    // saves locking it on every access (everything runs on one thread).
    std::weak_ptr<SceneObject> ptr_;
    SceneObject* raw_ = nullptr;
};

}  // namespace eng
