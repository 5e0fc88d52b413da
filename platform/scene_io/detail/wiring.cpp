/*
 * Checks one message field of a component by reading the method name, finding the object it goes
 * to and working out which kind of argument would travel with it. It then looks through the
 * target's components for a method that fits both name and argument. The result is an error text,
 * empty when a method fits or none is named.
 */
#include "platform/scene_io/detail/wiring.h"

#include "platform/core/scene_object.h"

namespace eng {

namespace {

// The argument the message carries, and how an error names it.
struct Passed {
    ArgKind kind = ArgKind::None;
    std::string shown;
};

Passed passed(const Component& c, const std::string& arg_field) {
    if (arg_field.empty()) return {ArgKind::None, "nothing"};
    // The lookup is dereferenced directly, so arg_field has to name a field of c's type.
    const FieldInfo& f = *c.type()->field(arg_field);
    if (f.object) {
        SceneObject* o = f.object(c).get();
        if (!o) return {ArgKind::None, "nothing (" + arg_field + " is not set)"};
        return {ArgKind::Object, arg_field + " \"" + o->name + "\""};
    }
    int n = f.get(c).get<int>();
    // Zero counts as passing nothing: such a message fits a method without an argument and not one
    // that takes an int.
    if (n == 0) return {ArgKind::None, "nothing (" + arg_field + " is 0)"};
    return {ArgKind::Int, arg_field + " " + std::to_string(n)};
}

std::string on(const SceneObject* o) { return "\"" + o->name + "\""; }

}  // namespace

std::string message_fault(const Component& c, const MessageFieldInfo& m) {
    const TypeInfo& type = *c.type();
    std::string method = type.field(m.field)->get(c).get<std::string>();
    if (method.empty()) return "";
    // Without a target field the message goes to the component's own object.
    const SceneObject* target = &c.object();
    if (!m.target.empty()) {
        target = type.field(m.target)->object(c).get();
        if (!target) return "sends \"" + method + "\", but " + m.target + " is not set";
    }
    Passed arg = passed(c, m.arg);

    std::string types, takes;
    for (const Component* r : target->components()) {
        types += (types.empty() ? "" : ", ") + r->type_name();
        // A component without type information is still listed in the error, but has no methods to
        // search.
        if (!r->type()) continue;
        for (const MethodInfo& mi : r->type()->methods) {
            if (mi.name != method) continue;
            // A match of name alone does not end the search, since a later component may have the
            // same method with the right argument. The first mismatch is kept for the error.
            if (mi.arg == arg.kind) return "";
            if (takes.empty()) takes = r->type_name() + "." + method + " on " + on(target) + " takes " +
                                       describe_arg_kind(mi.arg);
        }
    }
    if (takes.empty())
        return "\"" + method + "\" is no method of " + on(target) + " (" + (types.empty() ? "no components" : types) +
               ")";
    return takes + ", but the message passes " + arg.shown;
}

}  // namespace eng
