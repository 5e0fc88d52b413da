// The answers to `expect` and `until`: what was asked, and what the scene
// shows instead.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/driver/driver.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

namespace eng {

namespace {

using K = Condition::Kind;

// Numbers in JSON values compare within this, so a float field read back
// as 0.30000001 still matches 0.3.
constexpr double kJsonNumberTolerance = 1e-4;

// The small extra lets a difference equal to the tolerance pass in spite of float rounding.
bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance + 1e-6f; }

// The shorter way round the circle: 359 and 1 differ by 358, and 360 - 358 gives 2.
float angle_gap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

std::string pair(float x, float y) { return format_number(x) + " " + format_number(y); }

// Compares by structure, so the number tolerance also holds inside arrays and objects. Values of
// different kinds, such as a number and a string, fall to the exact comparison at the end.
bool json_matches(const Json& found, const Json& expected) {
    if (found.is_number() && expected.is_number())
        return std::fabs(found.get<double>() - expected.get<double>()) <= kJsonNumberTolerance;
    if (found.is_array() && expected.is_array()) {
        if (found.size() != expected.size()) return false;
        for (size_t i = 0; i < found.size(); ++i)
            if (!json_matches(found[i], expected[i])) return false;
        return true;
    }
    if (found.is_object() && expected.is_object()) {
        // With equal sizes, finding each expected key also proves that the found object has no
        // extra ones.
        if (found.size() != expected.size()) return false;
        for (auto& [key, value] : expected.items())
            if (!found.contains(key) || !json_matches(found[key], value)) return false;
        return true;
    }
    return found == expected;
}

// A value as a script writes it: JSON, or a bare word taken as a string.
Json script_value(const std::string& text) {
    try {
        // Text such as 3, true or [1,2] parses as JSON. A bare Basket does not and becomes a
        // string; to mean the string 3 a script must write it in quotes.
        return Json::parse(text);
    } catch (const std::exception&) {
        return Json(text);
    }
}

// The colour alpha of the sprite, or of any component with a colour.
std::optional<float> alpha_of(const SceneObject& o) {
    // A sprite renderer settles the answer before other components are looked at.
    if (auto* s = o.try_get<SpriteRenderer>()) return s->color.a;
    for (Component* c : o.components())
        if (const FieldInfo* f = c->type() ? c->type()->field("color") : nullptr) {
            Json j = f->get(*c);
            // A "color" field counts only as four elements with a number last; otherwise the
            // search goes on to the next component.
            if (j.is_array() && j.size() == 4 && j[3].is_number()) return j[3].get<float>();
        }
    return std::nullopt;
}

// Works as alpha_of() does: the sprite first, then the first component whose "order" field reads
// as an integer.
std::optional<int> order_of(const SceneObject& o) {
    if (auto* s = o.try_get<SpriteRenderer>()) return s->sorting_order;
    for (Component* c : o.components())
        if (const FieldInfo* f = c->type() ? c->type()->field("order") : nullptr) {
            Json j = f->get(*c);
            if (j.is_number_integer()) return j.get<int>();
        }
    return std::nullopt;
}

// Sound if the object has a source, else its particles.
std::optional<bool> playing_of(const SceneObject& o) {
    auto sources = o.components_of<AudioSource>();
    // One playing source is enough. An object with sources never gets as far as its particles,
    // even when all its sources are silent.
    if (!sources.empty())
        return std::any_of(sources.begin(), sources.end(), [](AudioSource* a) { return a->is_playing(); });
    if (auto* p = o.try_get<ParticleSystem>()) return p->is_playing();
    return std::nullopt;
}

std::string component_list(const SceneObject& o) {
    std::string s;
    for (Component* c : o.components()) s += (s.empty() ? "" : ", ") + c->type_name();
    return "components [" + s + "]";
}

// What a check found, put into words only when they will be read: an
// `until` asks every frame and reads the words once, at its end.
struct Answer {
    bool words;
    template <class Found>
    CheckResult operator()(bool ok, const Found& found) const {
        if (!words) return {ok, "", ""};
        // The callable runs before this returns, so the lambdas passed in may capture the caller's
        // locals by reference.
        return {ok, "", found()};
    }
};

// Answers the kinds that need an object, which ask() has already found. Each case reads the live
// value, compares it, and passes a callable that can word what it saw.
CheckResult check_object(const Condition& c, const SceneObject& o, Answer answer) {
    // A tolerance of exactly 0 is kept as given; only a negative one stands for the default.
    float tol = c.tolerance >= 0 ? c.tolerance : default_tolerance(c.kind);
    // Wraps fixed text as a callable, so that it fits Answer and builds no string unless words are
    // wanted.
    auto words = [](const char* w) { return [w] { return std::string(w); }; };
    switch (c.kind) {
        case K::Active:
        case K::Inactive: {
            bool on = o.active_in_hierarchy();
            return answer(on == (c.kind == K::Active), [&] {
                // Tells an object switched off itself from one whose own flag is on but which has
                // an inactive parent.
                return std::string(on ? "active" : o.active_self() ? "inactive (under an inactive parent)" : "inactive");
            });
        }
        case K::Position:
        case K::Local:
        case K::Scale: {
            Vec3 v = c.kind == K::Position ? o.position() : c.kind == K::Local ? o.local_position() : o.local_scale();
            // Only x and y are compared; z plays no part in the result or the words.
            return answer(near(v.x, c.xy.x, tol) && near(v.y, c.xy.y, tol), [&] { return pair(v.x, v.y); });
        }
        case K::Rotation: {
            float z = o.euler().z;
            // Compared round the circle, so 359.8 matches 0 with the default 0.5. The slack is
            // wider than in near() because floats close to 360 lie about 0.00003 apart.
            return answer(angle_gap(z, c.xy.x) <= tol + 1e-4f, [&] { return format_number(z); });
        }
        case K::Alpha: {
            auto a = alpha_of(o);
            if (!a) return answer(false, words("no sprite or colour on it"));
            return answer(near(*a, c.xy.x, tol), [&] { return format_number(*a); });
        }
        case K::Order: {
            auto n = order_of(o);
            if (!n) return answer(false, words("no sprite or sorting order on it"));
            // The wanted number arrives as a float and is cut to an integer; orders must then
            // match exactly.
            return answer(*n == int(c.xy.x), [&] { return std::to_string(*n); });
        }
        case K::Playing:
        case K::Silent: {
            auto p = playing_of(o);
            // An object with nothing to play fails `silent` as well as `playing`.
            if (!p) return answer(false, words("no audio source or particle system on it"));
            return answer(*p == (c.kind == K::Playing), words(*p ? "playing" : "silent"));
        }
        case K::Tweening:
        case K::Still: {
            bool on = o.scene().tweens().is_tweening(o);
            return answer(on == (c.kind == K::Tweening), words(on ? "tweening" : "still"));
        }
        case K::Has:
        case K::Lacks: {
            // An unknown type fails both kinds. Without this test a misspelt name would make
            // `lacks` hold.
            if (!Registry::instance().find(c.component))
                return answer(false, [&] { return "no component type " + quote(c.component); });
            bool has = o.try_get(c.component) != nullptr;
            return answer(has == (c.kind == K::Has), [&] { return component_list(o); });
        }
        case K::Enabled:
        case K::Disabled: {
            Component* comp = o.try_get(c.component);
            // A missing component is not a disabled one: both kinds fail here.
            if (!comp) return answer(false, [&] { return "no " + c.component + " on it (" + component_list(o) + ")"; });
            bool on = comp->enabled();
            return answer(on == (c.kind == K::Enabled), words(on ? "enabled" : "disabled"));
        }
        case K::Field: {
            // Splits at the first dot, so Mover.speed asks for the field speed of the component
            // Mover.
            size_t dot = c.component.find('.');
            std::string type = c.component.substr(0, dot), field = c.component.substr(dot + 1);
            Component* comp = o.try_get(type);
            if (!comp) return answer(false, [&] { return "no " + type + " on it (" + component_list(o) + ")"; });
            const FieldInfo* f = comp->type() ? comp->type()->field(field) : nullptr;
            if (!f) return answer(false, [&] { return type + " has no field " + quote(field); });
            Json v = f->get(*comp);
            // The field's JSON form is what gets compared, so the script's text is read into JSON
            // too before the match.
            return answer(json_matches(v, script_value(c.value)), [&] { return v.dump(); });
        }
        // ask() answers the remaining kinds itself before it looks for an object.
        default: return answer(false, words("a condition that needs no object"));
    }
}

}  // namespace

void PlayDriver::set_static(const std::string& class_field, const std::string& value) {
    size_t dot = class_field.find('.');
    // Without a dot the field stays empty, so the lookup below fails instead of taking the type's
    // name for a field.
    std::string type = class_field.substr(0, dot), field = dot == std::string::npos ? "" : class_field.substr(dot + 1);
    const TypeInfo* t = Registry::instance().find(type);
    if (!t) throw DriverError("no component type or record " + quote(type));
    const StaticFieldInfo* f = t->static_field(field);
    if (!f) throw DriverError(type + " has no static field " + quote(field));
    try {
        f->set(script_value(value));
    } catch (const std::exception& e) {
        // Failures while setting come out as DriverError with the CLASS.FIELD in front, so the
        // script's author sees which one was refused.
        throw DriverError(class_field + ": " + e.what());
    }
}

// The full answer, with the wanted and found texts filled in.
CheckResult PlayDriver::check(const Condition& c) const { return ask(c, true); }

// The same test without the texts, cheap enough to repeat every frame.
bool PlayDriver::holds(const Condition& c) const { return ask(c, false).ok; }

CheckResult PlayDriver::ask(const Condition& c, bool words) const {
    const Answer answer{words};
    CheckResult r;
    // May be null when no scene is current, so each use below tests it first.
    Scene* scene = engine_.scenes().current();
    switch (c.kind) {
        case K::Scene: {
            std::string want = scene_name(engine_, c.subject);
            r = answer(scene && scene->name() == want,
                       [&] { return scene ? "scene " + quote(scene->name()) : std::string("no scene"); });
            break;
        }
        case K::Static: {
            size_t dot = c.subject.find('.');
            std::string type = c.subject.substr(0, dot), field = c.subject.substr(dot + 1);
            const TypeInfo* t = Registry::instance().find(type);
            const StaticFieldInfo* f = t ? t->static_field(field) : nullptr;
            // The type is tested before the field because f is null in both cases, and the message
            // should name the part that is wrong.
            if (!t)
                r = answer(false, [&] { return "no component type " + quote(type); });
            else if (!f)
                r = answer(false, [&] { return type + " has no static field " + quote(field); });
            else {
                Json v = f->get();
                r = answer(json_matches(v, script_value(c.value)), [&] { return v.dump(); });
            }
            break;
        }
        case K::Log:
        case K::NoLog: {
            bool has = log_.contains(c.subject);
            r = answer(c.kind == K::NoLog ? !has : has, [&] {
                return has ? std::string("a line with it in the log")
                           : "no such line in " + std::to_string(log_.lines().size()) + " lines of log";
            });
            break;
        }
        case K::Pref:
        case K::NoPref: {
            Prefs& p = engine_.prefs();
            bool has = p.has_key(c.subject);
            // The stored integer is compared as decimal text: 5 matches "5" but not "05" or "5.0".
            // A missing key never satisfies `pref`, whatever the value wanted.
            bool ok = c.kind == K::NoPref ? !has : has && std::to_string(p.get_int(c.subject)) == c.value;
            r = answer(ok, [&] {
                return has ? "pref " + quote(c.subject) + " " + std::to_string(p.get_int(c.subject))
                           : "no pref " + quote(c.subject);
            });
            break;
        }
        default: {
            SceneObject* o = find(c.subject);
            // A missing object fails every kind that needs one, `inactive` and `lacks` included.
            if (!o)
                r = answer(false, [&] {
                    return "no object " + quote(c.subject) + (scene ? " in scene " + quote(scene->name()) : "");
                });
            else
                r = check_object(c, *o, answer);
        }
    }
    if (words) r.expected = format_condition(c);
    return r;
}

}  // namespace eng
