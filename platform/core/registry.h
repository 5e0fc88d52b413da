#pragma once
// The registry: every component type describes itself once (its fields that
// scene files set, its methods reachable by exact name, its static fields).
// It serves the scene loader, message dispatch, tween and animation
// callbacks, delayed calls, the play driver and scene dumps.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/errors.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/core/ranges.h"
#include "platform/core/routine.h"
#include "platform/core/values.h"

namespace eng {

/// Scene files and dumps as JSON, keys in file order.
using Json = nlohmann::ordered_json;
class FrameAnimator;

// Turns a reference in a scene file (a name or a path) into an object; throws
// SceneError for a reference that names nothing.
/// What turns a name or path in a scene file into an object.
using RefResolver = std::function<ObjectRef(const std::string& reference)>;

/// A field a scene file sets by name: its kind, range and how to read and write it.
struct FieldInfo {
    std::string name;
    std::string kind;  // "int", "float", "object[]", ... for messages and docs
    std::function<void(Component&, const Json&, const RefResolver&)> set;
    std::function<Json(const Component&)> get;
    Range range;  // every number the scene writes into the field
    /// Object fields only: the object the field holds.
    std::function<ObjectRef(const Component&)> object;
    // Fields naming pictures, sounds or sprite collections: what the value
    // names (empty names included), once it is set.
    std::function<void(const Component&, std::vector<AssetUse>&)> assets;
};

// A string field that names a method. Once a scene's references resolve, the
// loader checks that the object in the `target` field (the component's own
// object when empty) has a method of that name taking what `arg` passes: an
// int field passes its value when it is not 0, an object field its object
// when set; no `arg` passes nothing.
/// A string field that holds a method name, with the fields of its target and argument.
struct MessageFieldInfo {
    std::string field;
    std::string target;
    std::string arg;
};

/// A class-static field that play scripts and dumps reach by name.
struct StaticFieldInfo {
    std::string name;
    std::function<Json()> get;
    std::function<void(const Json&)> set;
};

// The argument a message carries.
/// What a frame animator's completion passes: the animator and its clip.
struct AnimationEvent {
    FrameAnimator* animator = nullptr;
    std::string clip;
};
/// None, an int, an object or an animation event.
using MessageArg = std::variant<std::monostate, int, ObjectRef, AnimationEvent>;
/// What a method takes.
enum class ArgKind { None, Int, Object, Animation };
/// The kind of argument this one is.
ArgKind kind_of(const MessageArg& arg);

/// A method reachable by its exact name and argument list; a routine is started as one.
struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool routine = false;
    /// Calls the method; for a routine, returns the coroutine to start.
    std::function<Routine(Component&, const MessageArg&)> call;
};

/// Everything the registry knows of one component type (or record).
struct TypeInfo {
    std::string name;
    // The C++ type it was registered for (none for a type made otherwise).
    const std::type_info* cpp_type = nullptr;
    std::function<std::unique_ptr<Component>()> make;
    // The type has a per-frame step of its own (overrides update); the
    // engine's update pass visits only components of such types.
    bool updates = true;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<StaticFieldInfo> statics;
    std::vector<MessageFieldInfo> messages;
    /// Extra state for scene dumps (colour, sorting order, playing, ...).
    std::function<void(const Component&, Json&)> dump;

    /// The field of this name, or null.
    const FieldInfo* field(const std::string& n) const;
    /// The method of this name taking this kind of argument, or null.
    const MethodInfo* method(const std::string& n, ArgKind arg) const;
    /// Any method of this name, whatever it takes.
    const MethodInfo* method_named(const std::string& n) const;
    /// The static field of this name, or null.
    const StaticFieldInfo* static_field(const std::string& n) const;
};

/// Field conversion from and to scene-file JSON, one overload set per type.
void read_value(const Json& j, int& v, const RefResolver&);
void read_value(const Json& j, float& v, const RefResolver&);
void read_value(const Json& j, bool& v, const RefResolver&);
void read_value(const Json& j, std::string& v, const RefResolver&);
void read_value(const Json& j, Vec2& v, const RefResolver&);
void read_value(const Json& j, Vec3& v, const RefResolver&);
void read_value(const Json& j, Vec4& v, const RefResolver&);
void read_value(const Json& j, Color& v, const RefResolver&);
void read_value(const Json& j, SpriteRef& v, const RefResolver&);
void read_value(const Json& j, AudioClipRef& v, const RefResolver&);
void read_value(const Json& j, ObjectRef& v, const RefResolver&);
/// A field's value as a scene file or a dump writes it.
Json write_value(int v);
Json write_value(float v);
Json write_value(bool v);
Json write_value(const std::string& v);
Json write_value(Vec2 v);
Json write_value(Vec3 v);
Json write_value(Vec4 v);
Json write_value(Color v);
Json write_value(const SpriteRef& v);
Json write_value(const AudioClipRef& v);
Json write_value(const ObjectRef& v);
/// An array field, element by element.
template <class T>
void read_value(const Json& j, std::vector<T>& v, const RefResolver& r) {
    if (!j.is_array()) throw SceneError("expected an array");
    v.clear();
    for (auto& e : j) {
        T item{};
        read_value(e, item, r);
        v.push_back(std::move(item));
    }
}
/// The same, written.
template <class T>
Json write_value(const std::vector<T>& v) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(write_value(static_cast<T>(e)));
    return out;
}

/// The kind of field a type makes, as messages name it ("float", "object[]").
template <class T> const char* kind_name();

// A value that names assets: list_assets(value, out) is declared for it
// (beside its type, for a type of its own such as a frame clip).
/// A value that names pictures, sounds or collections.
template <class T>
concept NamesAssets = requires(const T& v, std::vector<AssetUse>& out) { list_assets(v, out); };
/// Every asset the elements name.
template <NamesAssets T>
void list_assets(const std::vector<T>& v, std::vector<AssetUse>& out) {
    for (const T& e : v) list_assets(e, out);
}

/// What a type's describe() is given: fields, methods and statics are added through it.
template <class T>
class Describer {
public:
    explicit Describer(TypeInfo& info) : info_(info) {}

    // B is T or one of its bases (fields a component inherits).
    /// A field scene files set by name, its numbers held to `range`.
    template <class F, class B>
    Describer& field(const std::string& name, F B::*member, Range range = default_range<F>()) {
        FieldInfo f{name, kind_name<F>(),
                    [member](Component& c, const Json& j, const RefResolver& r) {
                        read_value(j, static_cast<T&>(c).*member, r);
                    },
                    [member](const Component& c) { return write_value(static_cast<const T&>(c).*member); },
                    range,
                    {},
                    {}};
        if constexpr (std::is_same_v<F, ObjectRef>)
            f.object = [member](const Component& c) { return static_cast<const T&>(c).*member; };
        if constexpr (NamesAssets<F>)
            f.assets = [member](const Component& c, std::vector<AssetUse>& out) {
                list_assets(static_cast<const T&>(c).*member, out);
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A string field that names an asset of `kind` (a sprite collection).
    template <class B>
    Describer& asset_field(const std::string& name, std::string B::*member, AssetKind kind) {
        field(name, member);
        info_.fields.back().assets = [member, kind](const Component& c, std::vector<AssetUse>& out) {
            out.push_back({kind, static_cast<const T&>(c).*member});
        };
        return *this;
    }

    // A field holding a method name that is sent to the object in the
    // field named `target` ("" = this component's object), with the value
    // of the field named `arg` (see MessageFieldInfo).
    /// A field naming a method, which the loader checks against its target.
    template <class B>
    Describer& message_field(const std::string& name, std::string B::*member, const std::string& target = "",
                             const std::string& arg = "") {
        field(name, member);
        info_.messages.push_back(MessageFieldInfo{name, target, arg});
        return *this;
    }

    /// A class-static variable, reached by name from play scripts and dumps.
    template <class F>
    Describer& static_field(const std::string& name, F* variable) {
        info_.statics.push_back(StaticFieldInfo{
            name, [variable] { return write_value(*variable); },
            [variable](const Json& j) { read_value(j, *variable, [](const std::string& s) -> ObjectRef {
                                            throw SceneError("static fields cannot hold object " + s);
                                        }); }});
        return *this;
    }

    /// Plain methods and routines alike; the return type tells them apart.
    Describer& method(const std::string& name, void (T::*m)()) {
        return add(name, ArgKind::None, false, [m](Component& c, const MessageArg&) {
            (static_cast<T&>(c).*m)();
            return Routine{};
        });
    }
    Describer& method(const std::string& name, void (T::*m)(int)) {
        return add(name, ArgKind::Int, false, [m](Component& c, const MessageArg& a) {
            (static_cast<T&>(c).*m)(std::get<int>(a));
            return Routine{};
        });
    }
    Describer& method(const std::string& name, void (T::*m)(ObjectRef)) {
        return add(name, ArgKind::Object, false, [m](Component& c, const MessageArg& a) {
            (static_cast<T&>(c).*m)(std::get<ObjectRef>(a));
            return Routine{};
        });
    }
    Describer& method(const std::string& name, void (T::*m)(FrameAnimator*, const std::string&)) {
        return add(name, ArgKind::Animation, false, [m](Component& c, const MessageArg& a) {
            auto& e = std::get<AnimationEvent>(a);
            (static_cast<T&>(c).*m)(e.animator, e.clip);
            return Routine{};
        });
    }
    Describer& method(const std::string& name, Routine (T::*m)()) {
        return add(name, ArgKind::None, true,
                   [m](Component& c, const MessageArg&) { return (static_cast<T&>(c).*m)(); });
    }
    Describer& method(const std::string& name, Routine (T::*m)(int)) {
        return add(name, ArgKind::Int, true, [m](Component& c, const MessageArg& a) {
            return (static_cast<T&>(c).*m)(std::get<int>(a));
        });
    }
    Describer& method(const std::string& name, Routine (T::*m)(ObjectRef)) {
        return add(name, ArgKind::Object, true, [m](Component& c, const MessageArg& a) {
            return (static_cast<T&>(c).*m)(std::get<ObjectRef>(a));
        });
    }
    /// The same as method, for a routine: it reads as what it is.
    template <class M>
    Describer& routine(const std::string& name, M m) {
        return method(name, m);
    }

    /// Extra state for scene dumps.
    Describer& dump(std::function<void(const T&, Json&)> f) {
        info_.dump = [f](const Component& c, Json& j) { f(static_cast<const T&>(c), j); };
        return *this;
    }

private:
    Describer& add(const std::string& name, ArgKind arg, bool routine,
                   std::function<Routine(Component&, const MessageArg&)> call) {
        info_.methods.push_back(MethodInfo{name, arg, routine, std::move(call)});
        return *this;
    }
    TypeInfo& info_;
};

/// Every component type and record of the program, by scene-file name and by C++ type.
class Registry {
public:
    /// The program's one registry.
    static Registry& instance();

    // One line per type: registry.add<FarmingObj>("FarmingObj");
    /// Registers T under `name` from its describe(); registering it again replaces it.
    template <class T>
    TypeInfo& add(const std::string& name) {
        auto& info = types_[name];
        info.name = name;
        info.cpp_type = &typeid(T);
        info.make = [] { return std::make_unique<T>(); };
        info.updates = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        info.fields.clear();
        info.methods.clear();
        info.statics.clear();
        info.messages.clear();
        Describer<T> d(info);
        T::describe(d);
        check_message_fields(info);
        by_type_[std::type_index(typeid(T))] = name;
        return info;
    }

    // A plain record that is not a component (a shared game-state record):
    // only its static fields, for the play driver and scene dumps. It cannot
    // be attached to an object.
    /// Registers a record's static fields under `name`.
    template <class T>
    TypeInfo& add_record(const std::string& name) {
        auto& info = types_[name];
        info = TypeInfo{};
        info.name = name;
        Describer<T> d(info);
        T::describe(d);
        by_type_[std::type_index(typeid(T))] = name;
        return info;
    }

    /// The type registered under this name, or null.
    const TypeInfo* find(const std::string& name) const;
    /// The entry of this C++ type, or null.
    const TypeInfo* find(const std::type_info& t) const;
    /// Every registered name.
    std::vector<std::string> names() const;

private:
    // A message field must name fields the type has, of the right kinds.
    static void check_message_fields(const TypeInfo& info);

    std::unordered_map<std::string, TypeInfo> types_;
    std::unordered_map<std::type_index, std::string> by_type_;
};

// Sends a message to every component of the target object that has a method
// of this exact name and argument list; routines are started on their owner.
// Returns how many methods were reached. A message that reaches none writes
// one log line naming the target, the method and the argument.
/// Calls `method` by name on every component of `target` that has it; how many were reached.
int send_message(SceneObject& target, const std::string& method, const MessageArg& arg = {});
/// The same on one component.
bool call_method(Component& c, const std::string& method, const MessageArg& arg = {});

// "Shovel1_work()", "ClickCoco1(3)", "Adding(\"PSeedBag\")": a message as
// the log and the loader's errors show it.
/// A message as the log writes it.
std::string describe_call(const std::string& method, const MessageArg& arg);
/// An argument kind in words: "no argument", "an int", ...
const char* describe_arg_kind(ArgKind kind);

/// A value quoted in an error message: its JSON, shortened when long.
std::string quote_value(const Json& j);

}  // namespace eng
