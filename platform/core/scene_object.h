#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/errors.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace eng {

class Scene;

// An object's components that are not destroyed, in the order they were
// attached, walked in place without building a list. The walk covers the
// components the object had when it began: one attached on the way (by a
// component the walk calls) waits for the next walk, and none leaves the
// object's list before the end of the frame.
/// An object's live components in attach order, walked without a list.
class ComponentView {
public:
    using List = std::vector<std::unique_ptr<Component>>;
    struct End {};
    class Iterator {
    public:
        Iterator(const List& list, size_t end) : list_(&list), end_(end) { skip(); }
        Component* operator*() const { return (*list_)[at_].get(); }
        Iterator& operator++() {
            ++at_;
            skip();
            return *this;
        }
        bool operator==(End) const { return at_ >= end_; }

    private:
        void skip() {
            while (at_ < end_ && (*list_)[at_]->destroyed()) ++at_;
        }
        const List* list_;
        size_t end_;
        size_t at_ = 0;
    };

    explicit ComponentView(const List& list) : list_(list) {}
    Iterator begin() const { return Iterator(list_, list_.size()); }
    End end() const { return {}; }
    /// It holds no live component.
    bool empty() const { return begin() == end(); }

private:
    const List& list_;
};

// One object of a scene: name, tag, active flag, transform and components.
// Rotation is kept as the Euler angles it was given (degrees, z applied
// first, then x, then y); readers get them back in [0, 360).
/// An object of a scene: its name, tag, active flag, transform, children and components.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
    // What a frame reads of every moving object comes first, beside the
    // counts of its handles: a pass over thousands of them reads little memory.
    bool active_ = true;
    bool destroyed_ = false;
    bool destroy_pending_ = false;
    bool keep_ = false;
    // The matrices below are worked out when read; a stale world implies
    // stale worlds all the way down.
    mutable bool local_stale_ = true, world_stale_ = true, inverse_stale_ = true;
    SceneObject* parent_ = nullptr;
    Vec3 local_position_{0, 0, 0};
    Vec3 local_euler_{0, 0, 0};
    Vec3 local_scale_{1, 1, 1};
    uint64_t transform_version_ = 1;
    std::vector<SceneObject*> children_;

public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag;

    /// The scene it belongs to now (kept objects move on to the next).
    Scene& scene() const { return *scene_; }
    /// Unique for the whole run, never reused.
    uint64_t id() const { return id_; }
    /// Path of names from the root, for log lines ("Cocos/Pod3").
    std::string path() const;

    // --- active state
    /// Its own active flag, whatever its parents'.
    bool active_self() const { return active_; }
    /// It and every parent are active: it takes part in the frame.
    bool active_in_hierarchy() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (!o->active_) return false;
        return true;
    }
    /// Activates or deactivates it; its components hear on_enable or on_disable.
    void set_active(bool on);
    /// Gone: destroyed at the end of an earlier frame.
    bool destroyed() const { return destroyed_; }
    /// Destroy was asked for; it goes at the end of this frame.
    bool destroy_pending() const { return destroy_pending_; }

    // --- transform
    // Matrices and the world rotation are worked out when first read after a
    // change and kept until the next one; moving an object marks its
    // children's as stale too.
    /// Position in the parent's coordinates.
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) {
        local_position_ = p;
        transform_changed();
    }
    /// Position in world coordinates.
    Vec3 position() const { return parent_ ? position_below_parent() : local_position_; }
    void set_position(Vec3 world) { parent_ ? set_position_below_parent(world) : set_local_position(world); }

    /// Euler angles in degrees, each in [0, 360).
    Vec3 local_euler() const;
    void set_local_euler(Vec3 euler_deg) {
        local_euler_ = euler_deg;
        transform_changed();
    }
    /// World Euler angles in degrees, each in [0, 360).
    Vec3 euler() const;
    void set_euler(Vec3 world_euler_deg);
    /// Rotation relative to the parent.
    const Quat& local_rotation() const;
    /// Rotation in the world.
    const Quat& rotation() const;
    void set_rotation(const Quat& world);
    /// Rotates about the object's own axes by these Euler angles.
    void rotate(Vec3 euler_deg);

    /// Scale relative to the parent.
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) {
        local_scale_ = s;
        transform_changed();
    }

    /// Local to parent coordinates.
    const Mat4& local_matrix() const;
    /// Local to world coordinates.
    const Mat4& world_matrix() const;
    // Worked out when first read after a change.
    /// The world matrix's inverse.
    const Mat4& world_inverse() const;
    /// The object's x axis in world space (unit length).
    Vec3 right() const;
    // Counts changes of the world transform: a reader that kept the number
    // knows whether the transform may have changed since. (Reading it works
    // the world transform out, so the next change counts.)
    /// A number that changes whenever the world transform may have.
    uint64_t transform_version() const;

    // --- hierarchy
    /// Null for a root.
    SceneObject* parent() const { return parent_; }
    /// Keeps the world position, rotation and scale unless keep_world is false.
    void set_parent(SceneObject* parent, bool keep_world = true);
    size_t child_count() const { return children_.size(); }
    /// The child at `index`, in scene order; throws SceneError past the last.
    SceneObject& child(size_t index) const;
    const std::vector<SceneObject*>& children() const { return children_; }
    /// Its place among its parent's children (or the roots); -1 when not found.
    int sibling_index() const;

    // --- components
    /// Attaches a new component of a registered type; it wakes at once on an active object.
    template <class T>
    T& add();
    /// Attach by registered type name; throws SceneError for an unknown name.
    Component& add(const std::string& type_name);
    /// The first component that is a T (or derives from it), or null.
    template <class T>
    T* try_get() const;
    /// The same; throws SceneError when it has none.
    template <class T>
    T& get() const;
    /// The first component registered under this name, or null.
    Component* try_get(const std::string& type_name) const;
    /// The same; throws SceneError when it has none.
    Component& get(const std::string& type_name) const;
    /// Every component not yet destroyed, in attach order, walked without a list of its own.
    ComponentView components() const { return ComponentView(components_); }
    /// Every one that is a T, in attach order.
    template <class T>
    std::vector<T*> components_of() const;

    /// Destroys at the end of the frame.
    void destroy();
    /// Destroys one component at the end of the frame.
    void destroy_component(Component& c);

    /// The object moves on with the next scene instead of going with this one.
    void keep_across_loads();
    /// keep_across_loads was asked for.
    bool kept_across_loads() const { return keep_; }

private:
    friend class Scene;
    Component& attach(std::unique_ptr<Component> c, const TypeInfo* type);
    [[noreturn]] void missing_component(const char* what) const;
    // This object's own transform changed: its matrices and those of
    // everything below it are stale.
    void transform_changed() {
        ++transform_version_;
        local_stale_ = true;
        world_changed();
    }
    void world_changed() {
        ++transform_version_;
        world_stale_ = inverse_stale_ = true;
        if (!children_.empty()) children_changed();
    }
    void children_changed();
    Vec3 position_below_parent() const;
    void set_position_below_parent(Vec3 world);
    void update_local() const;
    void update_world() const;

    Scene* scene_;
    uint64_t id_;
    uint32_t scene_order_ = 0;  // depth-first position, numbered by the scene
    mutable Quat local_rotation_{1, 0, 0, 0};
    mutable Quat world_rotation_{1, 0, 0, 0};
    mutable Mat4 local_matrix_{1.0f};
    mutable Mat4 world_matrix_{1.0f};
    mutable Mat4 world_inverse_{1.0f};
    std::vector<std::unique_ptr<Component>> components_;
};

/// Registry lookup by C++ type, defined in the registry.
const TypeInfo& type_of(const std::type_info& t);
/// A new component of that registered type.
std::unique_ptr<Component> make_component(const TypeInfo& type);

template <class T>
T& SceneObject::add() {
    const TypeInfo& t = type_of(typeid(T));
    return static_cast<T&>(attach(make_component(t), &t));
}

template <class T>
T* SceneObject::try_get() const {
    for (auto& c : components_) {
        if (c->destroyed()) continue;
        // A final type is told by the type it was made as, without the cost
        // of a cast (which compares type names) on every other component.
        if constexpr (std::is_final_v<T>) {
            if (const std::type_info* t = c->made_as()) {
                if (t == &typeid(T)) return static_cast<T*>(c.get());
                continue;
            }
        }
        if (auto* p = dynamic_cast<T*>(c.get())) return p;
    }
    return nullptr;
}

template <class T>
T& SceneObject::get() const {
    if (T* p = try_get<T>()) return *p;
    missing_component(typeid(T).name());
}

template <class T>
std::vector<T*> SceneObject::components_of() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed())
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
}

}  // namespace eng
