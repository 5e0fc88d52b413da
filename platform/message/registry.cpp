/*
 * Holds the table of component types and the code that works through it: lookup by key or C++
 * type, messages called by method name, and conversion of field values to and from JSON.
 * send_message offers a message to the components of an object, and call_method finds the method
 * that fits both the name and the kind of argument. The read_value overloads check the JSON shape
 * and throw SceneError with the offending value, while write_value produces the form that
 * read_value accepts.
 */
#include "platform/message/registry.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace eng {

ArgKind kind_of(const MessageArg& arg) {
    // Goes by the position of the alternative held in MessageArg, so the cases have to follow the
    // order in which that type lists them. Index 0 falls to None.
    switch (arg.index()) {
        case 1: return ArgKind::Int;
        case 2: return ArgKind::Object;
        case 3: return ArgKind::Animation;
        default: return ArgKind::None;
    }
}

const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// Name and argument kind must both match, with no conversion between kinds. A method that takes an
// int is not found by a message sent without an argument, and two methods may share a name if
// their kinds differ.
const MethodInfo* TypeInfo::method(const std::string& n, ArgKind arg) const {
    for (auto& m : methods)
        if (m.name == n && m.arg == arg) return &m;
    return nullptr;
}

const StaticFieldInfo* TypeInfo::static_field(const std::string& n) const {
    for (auto& s : statics)
        if (s.name == n) return &s;
    return nullptr;
}

Registry& Registry::instance() {
    // Built on the first call, so code that registers types during static initialisation finds it
    // ready.
    static Registry r;
    return r;
}

const TypeInfo* Registry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::find(const std::type_info& t) const {
    auto it = by_type_.find(std::type_index(t));
    // Goes from the C++ type to its key and from there to the entry, so both lookups end at the
    // same TypeInfo. An unknown type gives null.
    return it == by_type_.end() ? nullptr : find(it->second);
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : types_) out.push_back(n);
    // Sorted so that the result does not depend on the order of the map.
    std::sort(out.begin(), out.end());
    return out;
}

// For callers that cannot go on without the entry: where find gives null, this throws. The name in
// the message is the compiler's own spelling of the type.
const TypeInfo& type_of(const std::type_info& t) {
    if (const TypeInfo* info = Registry::instance().find(t)) return *info;
    throw SceneError(std::string("component type is not registered: ") + t.name());
}

std::unique_ptr<Component> make_component(const TypeInfo& type) { return type.make(); }

// True means that a matching method was found and called. An unregistered component, an empty name
// or a method of another argument kind gives false without an error.
bool call_method(Component& c, const std::string& method, const MessageArg& arg) {
    if (!c.type() || method.empty()) return false;
    const MethodInfo* m = c.type()->method(method, kind_of(arg));
    if (!m) return false;
    Routine r = m->call(c, arg);
    // The call hands back a Routine in either case, but it is started on the component only when
    // the method is marked as a routine.
    if (m->routine) c.start_routine(std::move(r), method);
    return true;
}

int send_message(SceneObject& target, const std::string& method, const MessageArg& arg) {
    if (method.empty()) return 0;
    int reached = 0;
    for (Component* c : target.components()) {
        // Components already marked for destruction get no more messages.
        if (c->destroy_pending()) continue;
        // Each receiver is its own step: one failing does not stop the others
        // nor the sender.
        guarded(c, ("message " + method).c_str(), [&] {
            // Counted after the call returns, so a receiver that throws is not included in the
            // result.
            if (call_method(*c, method, arg)) ++reached;
        });
    }
    return reached;
}

// --- values

namespace {
float number(const Json& j) {
    if (!j.is_number()) throw SceneError("expected a number, found " + j.dump());
    return j.get<float>();
}
}  // namespace

void read_value(const Json& j, int& v, const RefResolver&) {
    if (!j.is_number()) throw SceneError("expected an integer, found " + j.dump());
    v = j.get<int>();
}
void read_value(const Json& j, float& v, const RefResolver&) { v = number(j); }
void read_value(const Json& j, bool& v, const RefResolver&) {
    // Strict on purpose of type: 0 and 1 are refused, as they are numbers in JSON.
    if (!j.is_boolean()) throw SceneError("expected true or false, found " + j.dump());
    v = j.get<bool>();
}
void read_value(const Json& j, std::string& v, const RefResolver&) {
    if (!j.is_string()) throw SceneError("expected a string, found " + j.dump());
    v = j.get<std::string>();
}
void read_value(const Json& j, Vec2& v, const RefResolver&) {
    if (!j.is_array() || j.size() != 2) throw SceneError("expected [x, y], found " + j.dump());
    v = {number(j[0]), number(j[1])};
}
void read_value(const Json& j, Vec3& v, const RefResolver&) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 2))
        throw SceneError("expected [x, y, z], found " + j.dump());
    // Two numbers are enough for a flat position: [1, 2] becomes 1, 2, 0.
    v = {number(j[0]), number(j[1]), j.size() == 3 ? number(j[2]) : 0.0f};
}
void read_value(const Json& j, Vec4& v, const RefResolver&) {
    if (!j.is_array() || j.size() != 4) throw SceneError("expected [x, y, z, w], found " + j.dump());
    v = {number(j[0]), number(j[1]), number(j[2]), number(j[3])};
}
void read_value(const Json& j, Color& v, const RefResolver&) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) throw SceneError("expected a colour like \"#ffcc00\", found " + s);
        // Reads two hex digits at offset i and scales them to the range 0 to 1. For "#ffcc00" the
        // pairs at 1, 3 and 5 are 255, 204 and 0, giving 1, 0.8 and 0; with seven characters there
        // is no fourth pair, so alpha is 1.
        auto hex = [&](size_t i) { return float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
        v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw SceneError("expected [r, g, b, a], found " + j.dump());
    // Array components are taken as they stand, without the division by 255 that the hex form
    // needs. A missing alpha means opaque.
    v = {number(j[0]), number(j[1]), number(j[2]), j.size() == 4 ? number(j[3]) : 1.0f};
}
// Just the name is set here; a wrong JSON type is refused by the string overload.
void read_value(const Json& j, SpriteRef& v, const RefResolver& r) { read_value(j, v.name, r); }
void read_value(const Json& j, AudioClipRef& v, const RefResolver& r) { read_value(j, v.name, r); }
void read_value(const Json& j, ObjectRef& v, const RefResolver& r) {
    // Null is a valid value and clears the reference. A string is handed to the resolver, which
    // turns the name into an object.
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) throw SceneError("expected an object name, found " + j.dump());
    v = r(j.get<std::string>());
}

Json write_value(int v) { return v; }
Json write_value(float v) { return v; }
Json write_value(bool v) { return v; }
Json write_value(const std::string& v) { return v; }
Json write_value(Vec2 v) { return Json::array({v.x, v.y}); }
Json write_value(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
Json write_value(Vec4 v) { return Json::array({v.x, v.y, v.z, v.w}); }
Json write_value(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
Json write_value(const SpriteRef& v) { return v.name; }
Json write_value(const AudioClipRef& v) { return v.name; }
Json write_value(const ObjectRef& v) {
    // Written as the object's path. A reference that is empty or whose object is gone becomes
    // null, which read_value turns back into an empty one.
    if (SceneObject* o = v.get()) return o->path();
    return nullptr;
}

// Readable names for the field types, one specialisation each. A new field type needs its own line
// here beside its read_value and write_value, and the list form is a separate entry.
template <> const char* kind_name<int>() { return "int"; }
template <> const char* kind_name<float>() { return "float"; }
template <> const char* kind_name<bool>() { return "bool"; }
template <> const char* kind_name<std::string>() { return "string"; }
template <> const char* kind_name<Vec2>() { return "vector2"; }
template <> const char* kind_name<Vec3>() { return "vector3"; }
template <> const char* kind_name<Color>() { return "colour"; }
template <> const char* kind_name<Vec4>() { return "vector4"; }
template <> const char* kind_name<SpriteRef>() { return "sprite"; }
template <> const char* kind_name<AudioClipRef>() { return "audio clip"; }
template <> const char* kind_name<ObjectRef>() { return "object"; }
template <> const char* kind_name<std::vector<int>>() { return "int[]"; }
template <> const char* kind_name<std::vector<float>>() { return "float[]"; }
template <> const char* kind_name<std::vector<bool>>() { return "bool[]"; }
template <> const char* kind_name<std::vector<std::string>>() { return "string[]"; }
template <> const char* kind_name<std::vector<Vec2>>() { return "vector2[]"; }
template <> const char* kind_name<std::vector<Vec3>>() { return "vector3[]"; }
template <> const char* kind_name<std::vector<Color>>() { return "colour[]"; }
template <> const char* kind_name<std::vector<SpriteRef>>() { return "sprite[]"; }
template <> const char* kind_name<std::vector<AudioClipRef>>() { return "audio clip[]"; }
template <> const char* kind_name<std::vector<ObjectRef>>() { return "object[]"; }

}  // namespace eng
