/*
 * Builds a scene from its file in phases. The object tree and its components come first, while
 * field values are only queued; then references can be resolved by name, fields set, and world
 * places and message wiring checked, and finally components switched off. A failure is thrown at
 * the file position that wrote the value, except for asset faults, which are collected so that
 * loading goes on. Queued records point into the JSON of the expanded objects and of the files
 * held by the Includes member, so both have to live until the last phase ends.
 */
#include "platform/scene_io/detail/scene_builder.h"

#include <set>
#include <unordered_map>

#include "platform/assets/asset_library.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/scene_io/detail/includes.h"
#include "platform/scene_io/detail/object_keys.h"
#include "platform/scene_io/detail/value_checks.h"
#include "platform/scene_io/detail/wiring.h"

namespace eng {

namespace {

// A field value waits until every object exists: references may point
// anywhere in the file, forwards included.
struct PendingField {
    Component* component;
    const FieldInfo* field;
    // Points into the JSON of source: the merged copy that source keeps alive, or a file owned by
    // the builder's Includes.
    const Json* value;
    std::shared_ptr<const ExpandedObject> source;
    std::string relative;  // "/FarmingObj/obj1", in the source object
    std::string label;     // "Controller.FarmingObj.obj1"
};

// Kept for each component added, so that the wiring check can name the place in the file after the
// fields are set.
struct PlacedComponent {
    Component* component;
    std::shared_ptr<const ExpandedObject> source;
    std::string relative;  // "/TapButton", in the source object
    std::string label;     // "PShovel1.TapButton"
};

// Thrown by the resolver; turned into a LoadError at the field's line.
struct BadReference {
    // The resolver sees just the reference text, not the field it came from, so it throws these
    // parts and set_field() adds the place and label.
    std::string reference;
    std::string reason;
    bool names_reference;  // the reason quotes the whole reference already
};

// Where inside a field value the first string equal to `s` sits, so a bad
// reference in a long array points at its own line.
bool find_string(const Json& j, const std::string& s, std::string& pointer) {
    // The pointer must be empty on entry. It is put together from the inside out as the recursion
    // returns: searching ["A", {"target": "B"}] for "B" gives "/target", then "/1/target". On
    // failure it is left unchanged.
    if (j.is_string()) return j.get_ref<const std::string&>() == s;
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            if (find_string(j[i], s, pointer)) {
                pointer = "/" + std::to_string(i) + pointer;
                return true;
            }
    } else if (j.is_object()) {
        for (auto& [k, v] : j.items())
            if (find_string(v, s, pointer)) {
                pointer = "/" + pointer_token(k) + pointer;
                return true;
            }
    }
    return false;
}

// Meant for a single build() call, as the queues and name counts are not cleared. The scene and
// the fault list are held by reference and must outlive it.
class Builder {
public:
    Builder(const std::string& scenes_dir, Scene& scene, std::vector<AssetFault>& asset_faults)
        : includes_(scenes_dir), scene_(scene), asset_faults_(asset_faults) {
        // Without a running engine assets_ stays null, and check_assets() does nothing.
        if (Engine* e = Engine::try_current()) assets_ = &e->assets();
    }

    void build(const std::string& relative) {
        const SourceFile& f = includes_.scene(relative);
        const Json& roots = f.json["objects"];
        for (size_t i = 0; i < roots.size(); ++i)
            build_entry(Entry{&f, "/objects/" + std::to_string(i), &roots[i], {relative}}, nullptr);
        // Counted after the whole tree exists, because resolve() needs to know whether a name is
        // unique in the scene.
        for (SceneObject* o : scene_.all_objects()) ++name_counts_[o->name];
        // Must precede the wiring check, which looks at the targets these fields set.
        for (auto& p : fields_) set_field(p);
        for (auto& [o, src] : objects_) check_world_place(*o, *src);
        for (auto& p : components_) check_wiring(p);
        // Comes last, so a component to be disabled already has its fields set and has passed the
        // checks.
        for (Component* c : disabled_) c->set_enabled(false);
    }

private:
    // Calls build_object(), which calls back here for children, so an include may stand at any
    // depth. Each object moves into a shared_ptr because the queued records refer to it after this
    // returns.
    void build_entry(const Entry& entry, SceneObject* parent) {
        for (auto& o : includes_.expand(entry)) build_object(std::make_shared<ExpandedObject>(std::move(o)), parent);
    }

    void build_object(std::shared_ptr<const ExpandedObject> src, SceneObject* parent) {
        const Json& j = src->value();
        // Points at the key when it has the wrong type, and at the object itself when it is
        // absent.
        if (!j.contains("name") || !j["name"].is_string())
            src->fail(j.contains("name") ? "/name" : "", "an object needs \"name\": \"...\"");
        SceneObject& o = scene_.create(j["name"].get<std::string>(), parent);
        objects_.emplace_back(&o, src);
        for (auto& [key, value] : j.items()) {
            if (is_object_key(key)) {
                // The result is ignored: false means one of the structural keys, which this method
                // reads itself.
                apply_object_key(o, key, value, *src);
                continue;
            }
            add_component(o, key, value, src);
        }
        // Read after the loop, since it looks up components that the loop adds.
        if (j.contains("enabled")) read_enabled(o, j["enabled"], *src);
        if (j.contains("children")) {
            const Json& kids = j["children"];
            if (!kids.is_array())
                src->fail("/children", o.path() + ".children: expected [...], found " + quote_value(kids));
            // The child gets the file and include chain of the layer that wrote it, not of this
            // object. Children written in a fragment therefore report errors there, and their own
            // includes are checked for cycles from there.
            for (size_t i = 0; i < kids.size(); ++i) build_entry(src->written_at("/children/" + std::to_string(i)), &o);
        }
    }

    void add_component(SceneObject& o, const std::string& type_name, const Json& body,
                       const std::shared_ptr<const ExpandedObject>& src) {
        std::string at = "/" + pointer_token(type_name);
        const TypeInfo* type = Registry::instance().find(type_name);
        if (!type) src->fail(at, "unknown component \"" + type_name + "\" on " + o.path());
        if (!body.is_object())
            src->fail(at, o.path() + "." + type_name + ": expected an object of fields, found " + quote_value(body));
        // A pointer, because the reference can be bound only after the try block. The handler ends
        // in fail(), which does not return, so it is set from here on.
        Component* added = nullptr;
        try {
            added = &o.add(type_name);
        } catch (const std::exception& e) {
            src->fail(at, o.path() + "." + type_name + ": " + e.what());
        }
        Component& c = *added;
        components_.push_back({&c, src, at, o.path() + "." + type_name});
        for (auto& [name, value] : body.items()) {
            // An unknown field fails at once; the value of a known one is only queued, as it may
            // refer to objects not built yet.
            const FieldInfo* f = type->field(name);
            std::string field_at = at + "/" + pointer_token(name);
            if (!f) src->fail(field_at, "unknown field \"" + name + "\" of " + type_name);
            fields_.push_back({&c, f, &value, src, field_at, o.path() + "." + type_name + "." + name});
        }
    }

    void read_enabled(SceneObject& o, const Json& list, const ExpandedObject& src) {
        if (!list.is_object())
            src.fail("/enabled", o.path() + ".enabled: expected {\"Type\": false, ...}, found " + quote_value(list));
        for (auto& [type_name, on] : list.items()) {
            std::string at = "/enabled/" + pointer_token(type_name);
            if (!on.is_boolean())
                src.fail(at, o.path() + ".enabled." + type_name + ": expected true or false, found " + quote_value(on));
            Component* c = o.try_get(type_name);
            if (!c) src.fail(at, "\"enabled\" names " + type_name + ", which " + o.path() + " does not have");
            // A true value changes nothing, but the type it names must still be on the object.
            if (!on.get<bool>()) disabled_.push_back(c);
        }
    }

    // The first path segment must belong to exactly one object; the rest is looked up from there.
    // For "Farm/Shovel" two objects called Farm make it ambiguous, however many Shovels exist.
    ObjectRef resolve(const std::string& reference) const {
        std::string head = reference.substr(0, reference.find('/'));
        auto it = name_counts_.find(head);
        int n = it == name_counts_.end() ? 0 : it->second;
        // Without a slash the head is the whole reference, so the message already quotes it.
        bool plain = head.size() == reference.size();
        if (n == 0) throw BadReference{reference, "no object named \"" + head + "\"", plain};
        if (n > 1)
            throw BadReference{reference,
                               "ambiguous reference: " + std::to_string(n) + " objects are named \"" + head + "\"",
                               plain};
        SceneObject* o = scene_.try_find_path(reference);
        if (!o) throw BadReference{reference, "nothing at \"" + reference + "\"", true};
        return ObjectRef(o);
    }

    void set_field(const PendingField& p) {
        const Json& value = *p.value;
        RefResolver resolver = [this](const std::string& r) { return resolve(r); };
        // Runs before set(), so a value that fails the check does not reach the component.
        check_range(value, p.field->range, *p.source, p.relative, p.label);
        try {
            p.field->set(*p.component, value, resolver);
        } catch (const BadReference& bad) {
            std::string inside;
            // If the reference text does not appear literally in the value, the error falls back
            // to the field's own line.
            if (!find_string(value, bad.reference, inside)) inside.clear();
            std::string from = p.label + label_suffix(value, inside);
            std::string quoted = bad.names_reference ? "" : "\"" + bad.reference + "\" ";
            p.source->fail(p.relative + inside, bad.reason + " (reference " + quoted + "from " + from + ")");
        } catch (const LoadError&) {
            // Passed on unchanged, ahead of the general handler below, which would wrap it in a
            // second message.
            throw;
        } catch (const std::exception& e) {
            p.source->fail(p.relative, "bad value for " + p.label + ": " + e.what());
        }
        // Follows set(), because the asset names are read from the component and not from the
        // JSON.
        if (p.field->assets) check_assets(p);
    }

    // Each asset once: the first place that names it is the one reported.
    void check_assets(const PendingField& p) {
        if (!assets_) return;
        std::vector<AssetUse> uses;
        p.field->assets(*p.component, uses);
        for (const AssetUse& use : uses) {
            if (use.name.empty()) continue;  // none
            // Marks the pair as seen before it is looked up, so sound and faulty assets alike are
            // queried once. The same name under another kind is a separate entry.
            if (!looked_at_.emplace(use.kind, use.name).second) continue;
            const std::string fault = assets_->fault(use.kind, use.name);
            if (fault.empty()) continue;
            std::string inside;
            if (!find_string(*p.value, use.name, inside)) inside.clear();
            const std::string what = p.label + label_suffix(*p.value, inside) + ": " + asset_word(use.kind) + " \"" +
                                     use.name + "\" " + fault;
            // Recorded rather than thrown, so one load can report several faulty assets.
            asset_faults_.push_back({use.kind, use.name, p.source->message_at(p.relative + inside, what)});
        }
    }

    // Every message field names a method its target has, now that the
    // targets are known.
    void check_wiring(const PlacedComponent& p) {
        for (const MessageFieldInfo& m : p.component->type()->messages) {
            std::string fault = message_fault(*p.component, m);
            // A message field that the file does not mention is reported at the component's key,
            // the nearest place that was written.
            if (!fault.empty())
                p.source->fail(p.relative + "/" + pointer_token(m.field), p.label + "." + m.field + ": " + fault);
        }
    }

    // Owns the parsed files that entries and queued values point into.
    Includes includes_;
    Scene& scene_;
    std::vector<AssetFault>& asset_faults_;
    AssetLibrary* assets_ = nullptr;
    std::set<std::pair<AssetKind, std::string>> looked_at_;
    std::vector<std::pair<SceneObject*, std::shared_ptr<const ExpandedObject>>> objects_;
    std::vector<PlacedComponent> components_;
    std::vector<PendingField> fields_;
    std::vector<Component*> disabled_;
    std::unordered_map<std::string, int> name_counts_;
};

}  // namespace

void build_scene(const std::string& scenes_dir, const std::string& relative, Scene& into,
                 std::vector<AssetFault>& asset_faults) {
    // Set before the first object is created, because set_active() relies on it while keys are
    // applied. It is still set when this returns or throws, and after a throw the objects created
    // so far remain in the scene.
    into.set_loading(true);
    Builder(scenes_dir, into, asset_faults).build(relative);
}

}  // namespace eng
