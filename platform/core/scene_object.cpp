/*
 * Carries out the structural side of a scene object: moving it in the tree, switching it on and
 * off, attaching components and finding them by name. Changes that touch the scene's bookkeeping
 * are reported to the owning Scene, often with the state from before the change. Failed lookups
 * and illegal moves throw SceneError with the object's path in the message.
 */
#include "platform/core/scene_object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"

namespace eng {

SceneObject::SceneObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), id_(scene.next_id()) {}

SceneObject::~SceneObject() { log::end_repeats(id_); }

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}


void SceneObject::set_active(bool on) {
    if (on == active_) return;
    // Read before the flag flips, because the scene is told the old effective state; under an
    // inactive parent it is false both before and after.
    bool was = active_in_hierarchy();
    active_ = on;
    scene_->on_object_activation_changed(*this, was);
}

// --- hierarchy

void SceneObject::set_parent(SceneObject* parent, bool keep_world) {
    if (parent == parent_) return;
    // Runs before anything is modified, so a throw leaves the tree intact. A cycle would make
    // every walk up the parents endless.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) throw SceneError("cannot make " + path() + " a child of its own descendant");
    bool was_active = active_in_hierarchy();
    // Copies, not references: the cached matrix and rotation are recomputed once the object has
    // its new parent.
    Mat4 world = world_matrix();
    Quat world_rot = rotation();
    Vec3 world_pos = position();
    scene_->unlink(*this);
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        scene_->link_root(*this);
    scene_->on_hierarchy_changed();
    // Needed even when keep_world is false, since the cached world matrices here and below still
    // reflect the old parent.
    transform_changed();
    if (keep_world) {
        set_position(world_pos);
        set_rotation(world_rot);
        // Scale: divide out the parent's scale along each axis.
        Vec3 s(glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2])));
        // A world scale of 6 under a parent scaled by 2 becomes a local 3. A zero parent axis
        // skips the division and keeps the world length.
        if (parent) {
            Mat4 pw = parent->world_matrix();
            Vec3 ps(glm::length(Vec3(pw[0])), glm::length(Vec3(pw[1])), glm::length(Vec3(pw[2])));
            for (int i = 0; i < 3; ++i) s[i] = ps[i] != 0 ? s[i] / ps[i] : s[i];
        }
        // Keep a mirrored scale mirrored.
        for (int i = 0; i < 3; ++i)
            if (local_scale_[i] < 0) s[i] = -s[i];
        set_local_scale(s);
    }
    if (was_active != active_in_hierarchy()) scene_->on_object_activation_changed(*this, was_active);
}

SceneObject& SceneObject::child(size_t index) const {
    if (index >= children_.size())
        throw SceneError("object \"" + path() + "\" has no child " + std::to_string(index) + " (it has " +
                         std::to_string(children_.size()) + ")");
    return *children_[index];
}

int SceneObject::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

// --- components

Component& SceneObject::attach(std::unique_ptr<Component> c, const TypeInfo* type) {
    // Taken before the move below empties the pointer. The fields are filled in before the scene
    // hears of the component; a null type leaves made_as_ null, and the typed try_get then falls
    // back to dynamic_cast.
    Component& ref = *c;
    c->object_ = this;
    c->type_ = type;
    c->made_as_ = type ? type->cpp_type : nullptr;
    c->id_ = scene_->next_id();
    components_.push_back(std::move(c));
    scene_->on_component_added(ref);
    return ref;
}

Component& SceneObject::add(const std::string& type_name) {
    const TypeInfo* t = Registry::instance().find(type_name);
    if (!t) throw SceneError("unknown component type \"" + type_name + "\"");
    if (!t->make) throw SceneError("\"" + type_name + "\" is a record, not a component");
    return attach(t->make(), t);
}

// Compares the exact type name, so unlike the template version it does not match a derived type by
// its base.
Component* SceneObject::try_get(const std::string& type_name) const {
    for (auto& c : components_)
        if (!c->destroyed() && c->type_name() == type_name) return c.get();
    return nullptr;
}

Component& SceneObject::get(const std::string& type_name) const {
    if (Component* c = try_get(type_name)) return *c;
    throw SceneError("object \"" + path() + "\" has no " + type_name + " component");
}

void SceneObject::missing_component(const char* mangled) const {
    std::string what = mangled;
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status == 0 && demangled) what = demangled;
    // The demangler allocates with malloc, hence free; on failure the pointer is null and the
    // mangled name stays in use.
    std::free(demangled);
    if (const TypeInfo* t = nullptr; t) what = t->name;
    // Drops the namespace: "eng::Camera" becomes "Camera".
    auto pos = what.rfind("::");
    if (pos != std::string::npos) what = what.substr(pos + 2);
    throw SceneError("object \"" + path() + "\" has no " + what + " component");
}

void SceneObject::destroy() { scene_->mark_destroyed(*this); }
void SceneObject::destroy_component(Component& c) { scene_->mark_destroyed(c); }

void SceneObject::keep_across_loads() {
    // Only whole trees move between scenes: keep the root.
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    // Called on Pod3 in "Cocos/Pod3", this marks Cocos only; Pod3's own kept_across_loads() does
    // not change.
    root->keep_ = true;
}

}  // namespace eng
