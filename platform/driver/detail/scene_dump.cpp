/*
 * Builds a nested JSON tree from a scene by walking down from its root objects, with dump_object
 * calling itself for the children, so the output mirrors the hierarchy and inactive objects carry
 * their own flag.
 */
#include "platform/driver/detail/scene_dump.h"

#include "platform/core/scene.h"
#include "platform/tween/tween.h"

namespace eng {

namespace {

Json triple(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

const char* tween_kind(TweenKind k) {
    switch (k) {
        case TweenKind::Move: return "move";
        case TweenKind::Scale: return "scale";
        case TweenKind::Rotate: return "rotate";
    }
    return "";
}

}  // namespace

Json dump_object(const SceneObject& o) {
    Json j = Json::object();
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["active"] = o.active_self();
    j["local"] = triple(o.local_position());
    j["world"] = triple(o.position());
    j["rotation"] = o.euler().z;
    j["scale"] = triple(o.local_scale());
    Json names = Json::array();
    for (Component* c : o.components()) {
        names.push_back(c->type_name());
        // Extras are optional: a component whose type has no dump hook appears only in the
        // "components" list.
        if (c->type() && c->type()->dump) {
            Json extra = Json::object();
            c->type()->dump(*c, extra);
            j[c->type_name()] = std::move(extra);
        }
        // Only a disabled component gets this key. Indexing creates the entry if the hook made
        // none, and adds to the extras if it did.
        if (!c->enabled()) j[c->type_name()]["enabled"] = false;
    }
    j["components"] = std::move(names);
    Json tweens = Json::array();
    for (const Tween* t : o.scene().tweens().tweens_of(o)) tweens.push_back(tween_kind(t->kind));
    // The key is left out when nothing is animating the object, unlike "children", which is
    // written even when empty.
    if (!tweens.empty()) j["tweens"] = std::move(tweens);
    Json children = Json::array();
    for (SceneObject* c : o.children()) children.push_back(dump_object(*c));
    j["children"] = std::move(children);
    return j;
}

Json dump_scene(const Scene& scene, double time) {
    Json j = Json::object();
    j["scene"] = scene.name();
    j["time"] = time;
    Json objects = Json::array();
    for (SceneObject* o : scene.roots()) objects.push_back(dump_object(*o));
    j["objects"] = std::move(objects);
    return j;
}

}  // namespace eng
