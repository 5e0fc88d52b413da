/*
 * Looks up component types by name or C++ type, delivers messages to their methods, and converts
 * field values between JSON and C++. A message enters through send_message or call_method,
 * method_of picks the overload that fits the argument, and run calls it and starts the routine it
 * may return. A message nobody takes ends as a logged warning, whereas JSON of the wrong shape
 * throws a SceneError that quotes the value. Lookups share one process-wide Registry, so a type
 * has to be registered before anything asks for it.
 */
#include "platform/core/registry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace eng {

// The case numbers are positions in the MessageArg variant, so reordering its alternatives means
// changing them here too. Any other index counts as no argument.
ArgKind kind_of(const MessageArg& arg) {
    switch (arg.index()) {
        case 1: return ArgKind::Int;
        case 2: return ArgKind::Object;
        case 3: return ArgKind::Animation;
        default: return ArgKind::None;
    }
}

// A linear search in which the first match wins. The pointer leads into the type's own list, so it
// is good only while that list stays unchanged.
const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// Name and argument kind must both match, so one name may have an overload for each kind. Nothing
// is converted: an int sent to a method that takes no argument finds null.
const MethodInfo* TypeInfo::method(const std::string& n, ArgKind arg) const {
    for (auto& m : methods)
        if (m.name == n && m.arg == arg) return &m;
    return nullptr;
}

// Ignores the argument kind and gives the first overload listed, which is enough to tell whether
// the name exists at all.
const MethodInfo* TypeInfo::method_named(const std::string& n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

const StaticFieldInfo* TypeInfo::static_field(const std::string& n) const {
    for (auto& s : statics)
        if (s.name == n) return &s;
    return nullptr;
}

// Built on the first call, so code that runs during static initialisation can use it whatever
// order the source files are initialised in.
Registry& Registry::instance() {
    static Registry r;
    return r;
}

const TypeInfo* Registry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

// Goes in two steps, from C++ type to registered name and from name to the info, so an entry
// missing from either table gives null.
const TypeInfo* Registry::find(const std::type_info& t) const {
    auto it = by_type_.find(std::type_index(t));
    return it == by_type_.end() ? nullptr : find(it->second);
}

// Makes sure the field names in a type's message descriptions exist and have a fitting kind: the
// target must be an object field, the argument may also be an int. An empty name means none was
// given and passes. A mismatch throws std::logic_error, not SceneError.
void Registry::check_message_fields(const TypeInfo& info) {
    auto need = [&](const MessageFieldInfo& m, const std::string& name, bool int_ok) {
        if (name.empty()) return;
        const FieldInfo* f = info.field(name);
        if (f && (f->object || (int_ok && f->kind == std::string("int")))) return;
        throw std::logic_error(info.name + ": message field " + m.field + " names " + name + ", which is not " +
                               (int_ok ? "an int or object field" : "an object field"));
    };
    for (const MessageFieldInfo& m : info.messages) {
        need(m, m.target, false);
        need(m, m.arg, true);
    }
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : types_) out.push_back(n);
    // Sorting keeps the result independent of the order in which the table is walked.
    std::sort(out.begin(), out.end());
    return out;
}

const TypeInfo& type_of(const std::type_info& t) {
    if (const TypeInfo* info = Registry::instance().find(t)) return *info;
    throw SceneError(std::string("component type is not registered: ") + t.name());
}

std::unique_ptr<Component> make_component(const TypeInfo& type) { return type.make(); }

namespace {

// Null covers three cases alike: a component without type info, an empty method name, and no
// overload for this kind of argument.
const MethodInfo* method_of(const Component& c, const std::string& method, const MessageArg& arg) {
    if (!c.type() || method.empty()) return nullptr;
    return c.type()->method(method, kind_of(arg));
}

void run(Component& c, const MethodInfo& m, const std::string& method, const MessageArg& arg) {
    Routine r = m.call(c, arg);
    // Only a method marked as a routine has its result handed to the component; for the others the
    // returned value is dropped here.
    if (m.routine) c.start_routine(std::move(r), method);
}

// A name that matches nothing must not pass silently: a misspelt message in
// a scene would leave the child tapping a button that does nothing.
void report_unheard(const SceneObject& target, const std::vector<const Component*>& asked, const std::string& method,
                    const MessageArg& arg) {
    std::string types;
    for (const Component* c : asked) types += (types.empty() ? "" : ", ") + c->type_name();
    // With the int 3 sent to an object named Door this reads: no method open(3) on "Door" (Mover,
    // Lock): nothing was called.
    log::warning("no method " + describe_call(method, arg) + " on \"" + target.name + "\" (" +
               (types.empty() ? std::string("no components") : types) + "): nothing was called");
}

}  // namespace

// True means a method was found and called. Unlike in send_message, the call is not wrapped in
// guarded, so an exception from the method reaches the caller. An empty name returns false without
// a warning.
bool call_method(Component& c, const std::string& method, const MessageArg& arg) {
    if (method.empty()) return false;
    const MethodInfo* m = method_of(c, method, arg);
    if (!m) {
        report_unheard(c.object(), {&c}, method, arg);
        return false;
    }
    run(c, *m, method, arg);
    return true;
}

int send_message(SceneObject& target, const std::string& method, const MessageArg& arg) {
    if (method.empty()) return 0;
    int reached = 0;
    std::vector<const Component*> asked;
    for (Component* c : target.components()) {
        // A component about to be destroyed is neither called nor listed in the warning, so an
        // object whose only receivers are pending counts as unheard.
        if (c->destroy_pending()) continue;
        asked.push_back(c);
        const MethodInfo* m = method_of(*c, method, arg);
        if (!m) continue;
        // Counted before the call, so a receiver that fails still counts as reached and does not
        // set off the warning below.
        ++reached;
        // Each receiver is its own step: one failing does not stop the others
        // nor the sender.
        guarded(c, ("message " + method).c_str(), [&] { run(*c, *m, method, arg); });
    }
    if (reached == 0) report_unheard(target, asked, method, arg);
    return reached;
}

// Gives open(3) for an int, open("Door") for a live object, open(null) for one that is gone, and
// open() when there is no argument.
std::string describe_call(const std::string& method, const MessageArg& arg) {
    std::string inside;
    if (auto* i = std::get_if<int>(&arg)) {
        inside = std::to_string(*i);
    } else if (auto* o = std::get_if<ObjectRef>(&arg)) {
        SceneObject* obj = o->get();
        inside = obj ? "\"" + obj->name + "\"" : "null";
    } else if (auto* a = std::get_if<AnimationEvent>(&arg)) {
        inside = "animation, \"" + a->clip + "\"";
    }
    return method + "(" + inside + ")";
}

const char* describe_arg_kind(ArgKind kind) {
    switch (kind) {
        case ArgKind::Int: return "an int";
        case ArgKind::Object: return "an object";
        case ArgKind::Animation: return "an animation event";
        default: return "no argument";
    }
}

std::string quote_value(const Json& j) {
    // Nesting is bounded by the scene reader, so dump() cannot run deep; a
    // long value is cut, since the line number already says where it is.
    constexpr size_t kShown = 80;
    std::string s = j.dump();
    // A dump of 200 bytes comes back as its first 80 followed by three dots, 83 in all.
    if (s.size() > kShown) s = s.substr(0, kShown) + "...";
    return s;
}

// --- values

namespace {
// A double outside a float's range has no float value at all (converting
// it is undefined), so it is refused here whatever the field's range.
float number(const Json& j) {
    if (!j.is_number()) throw SceneError("expected a number, found " + quote_value(j));
    double d = j.get<double>();
    // 1e39 is a finite double but lies above FLT_MAX, about 3.4e38, so it is refused. The isfinite
    // test is needed for NaN, which would slip through the comparison.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) throw SceneError("number out of range: " + quote_value(j));
    return float(d);
}
}  // namespace

void read_value(const Json& j, int& v, const RefResolver&) {
    // Checked before converting: 4294967297 must not wrap to 1, nor 1e20
    // turn into whatever the hardware makes of it.
    if (!j.is_number()) throw SceneError("expected an integer, found " + quote_value(j));
    // A huge 64-bit integer may be rounded here, but it stays far outside int's range and is
    // refused below; a value that fits an int is exact in a double.
    double d = j.is_number_unsigned() ? double(j.get<uint64_t>()) : j.get<double>();
    // 3.0 passes and is stored as 3, while 3.5 is refused.
    if (d != std::floor(d)) throw SceneError("expected an integer, found " + quote_value(j));
    // Both ends are allowed: 2147483647 is accepted and 2147483648 is not.
    if (d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
        throw SceneError("integer out of range: " + quote_value(j));
    v = int(d);
}
void read_value(const Json& j, float& v, const RefResolver&) { v = number(j); }
void read_value(const Json& j, bool& v, const RefResolver&) {
    // Numbers are not taken as truth values, so 0 and 1 are refused.
    if (!j.is_boolean()) throw SceneError("expected true or false, found " + quote_value(j));
    v = j.get<bool>();
}
void read_value(const Json& j, std::string& v, const RefResolver&) {
    if (!j.is_string()) throw SceneError("expected a string, found " + quote_value(j));
    v = j.get<std::string>();
}
void read_value(const Json& j, Vec2& v, const RefResolver&) {
    if (!j.is_array() || j.size() != 2) throw SceneError("expected [x, y], found " + quote_value(j));
    v = {number(j[0]), number(j[1])};
}
void read_value(const Json& j, Vec3& v, const RefResolver&) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 2))
        throw SceneError("expected [x, y, z], found " + quote_value(j));
    // Two numbers are enough, and z is then 0: [3, 4] becomes (3, 4, 0).
    v = {number(j[0]), number(j[1]), j.size() == 3 ? number(j[2]) : 0.0f};
}
void read_value(const Json& j, Vec4& v, const RefResolver&) {
    if (!j.is_array() || j.size() != 4) throw SceneError("expected [x, y, z, w], found " + quote_value(j));
    v = {number(j[0]), number(j[1]), number(j[2]), number(j[3])};
}
void read_value(const Json& j, Color& v, const RefResolver&) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        // The digits are checked before std::stoi sees them, since it would stop quietly at the g
        // of "1g", accept a sign, and throw an exception of its own on "zz".
        bool hex_digits = s.size() > 1 && s[0] == '#' &&
                          s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if ((s.size() != 7 && s.size() != 9) || !hex_digits)
            throw SceneError("expected a colour like \"#ffcc00\", found " + quote_value(j));
        // Reads two digits from position i. For "#ffcc00" the pairs at 1, 3 and 5 are 255, 204 and
        // 0, giving 1.0, 0.8 and 0.0, and the missing fourth pair leaves alpha at 1.
        auto hex = [&](size_t i) { return float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
        v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw SceneError("expected [r, g, b, a], found " + quote_value(j));
    v = {number(j[0]), number(j[1]), number(j[2]), j.size() == 4 ? number(j[3]) : 1.0f};
}
// A sprite or clip is stored by name alone; whether anything of that name exists is not checked at
// this point.
void read_value(const Json& j, SpriteRef& v, const RefResolver& r) { read_value(j, v.name, r); }
void read_value(const Json& j, AudioClipRef& v, const RefResolver& r) { read_value(j, v.name, r); }
// JSON null empties the reference. A string goes to the resolver, which alone decides what object
// it means and what happens to an unknown name.
void read_value(const Json& j, ObjectRef& v, const RefResolver& r) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) throw SceneError("expected an object name, found " + quote_value(j));
    v = r(j.get<std::string>());
}

Json write_value(int v) { return v; }
Json write_value(float v) { return v; }
Json write_value(bool v) { return v; }
Json write_value(const std::string& v) { return v; }
Json write_value(Vec2 v) { return Json::array({v.x, v.y}); }
Json write_value(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
Json write_value(Vec4 v) { return Json::array({v.x, v.y, v.z, v.w}); }
// A colour read from a hex string is written as four numbers too, so the original spelling is not
// kept.
Json write_value(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
Json write_value(const SpriteRef& v) { return v.name; }
Json write_value(const AudioClipRef& v) { return v.name; }
// Writes the path, not the bare name, so reading it back needs a resolver that understands paths.
// A destroyed object is written as null, the same as a reference that was never set.
Json write_value(const ObjectRef& v) {
    if (SceneObject* o = v.get()) return o->path();
    return nullptr;
}

// check_message_fields compares a field's kind with the text "int", so keep the two spellings the
// same.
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
// A list is named after its element with [] added. As in default_range, there is no entry for a
// list of Vec4.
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
