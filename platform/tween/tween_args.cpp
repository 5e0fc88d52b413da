// Reading a tween request: case-insensitive keys, every number as a float.
#include <cmath>
#include <deque>
#include <string_view>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/tween/detail/requests.h"

namespace eng {
namespace {

// The comma expression stores the number and then yields true, so `out` is untouched on false. A
// bool is not a number here, and doubles are narrowed so that 0.1 and 0.1f come out alike.
bool number_of(const TweenValue& v, float& out) {
    if (auto* d = std::get_if<double>(&v)) return out = float(*d), true;
    if (auto* f = std::get_if<float>(&v)) return out = *f, true;
    if (auto* i = std::get_if<int>(&v)) return out = float(*i), true;
    return false;
}

// A null `const char*` reads as an empty text, since a string_view must not be built from null.
bool text_of(const TweenValue& v, std::string_view& out) {
    if (auto* s = std::get_if<std::string_view>(&v)) return out = *s, true;
    if (auto* c = std::get_if<const char*>(&v)) return out = *c ? *c : "", true;
    return false;
}

// The names tweens keep (keys, ease names, method names) live here for the
// whole run: a game has a few dozen of them, and after its first use each
// is found again without allocating. Requests mostly spell them as string
// literals, so the text last kept for the same address is tried first.
std::string_view lasting(std::string_view text) {
    // A deque because appending never moves the strings already in it: the views handed out and
    // the index's keys point into them. Nothing is ever removed, which is what makes the texts
    // lasting.
    static std::deque<std::string> texts;
    static std::unordered_map<std::string_view, std::string_view> index;
    struct Recent {
        const char* from = nullptr;
        std::string_view kept;
    };
    static Recent recent[64];
    // Picks an entry from the address: 0x1008 shifted by 2 is 1026, which lands in entry 2.
    // Addresses that share an entry just replace each other and fall back to the index.
    Recent& r = recent[(reinterpret_cast<uintptr_t>(text.data()) >> 2) % 64];
    // The address alone proves nothing, as a caller's buffer may hold another text by now, so the
    // characters are compared too.
    if (r.from == text.data() && r.kept == text) return r.kept;
    auto it = index.find(text);
    std::string_view kept;
    if (it != index.end()) {
        kept = it->second;
    } else {
        kept = texts.emplace_back(text);
        // The key has to view the kept string, not the caller's text, which may be gone after this
        // call.
        index.emplace(kept, kept);
    }
    r = {text.data(), kept};
    return kept;
}

// Numbers match across types, so int 2 equals 2.0, and texts match by content whether given as a
// view or a pointer. Unlike keys, text values are compared with regard to case.
bool same_value(const TweenValue& a, const TweenValue& b) {
    float fa, fb;
    if (number_of(a, fa)) return number_of(b, fb) && fa == fb;
    std::string_view sa, sb;
    if (text_of(a, sa)) return text_of(b, sb) && sa == sb;
    return a == b;  // bool, Vec3, ObjectRef: same alternative, same value
}

const char* kind_name(TweenKind k) {
    switch (k) {
        case TweenKind::Move: return "move";
        case TweenKind::Scale: return "scale";
        case TweenKind::Rotate: return "rotate";
    }
    return "tween";
}

}  // namespace

namespace tween_detail {

// Folds only the ASCII letters, whatever the locale; other bytes must match exactly.
bool equals_ignore_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Fills the tween from `t.args`. The caller must have reset the state and set kind, target and the
// kept arguments first, as `TweenSystem::request` does. A bad value is logged and the rest of the
// request still counts.
void read_request(Tween& t) {
    auto warn = [&](std::string_view key, const std::string& what) {
        const SceneObject* o = t.target.get();
        log::warning("\"" + (o ? o->path() : std::string("?")) + "\": " + kind_name(t.kind) + " tween \"" +
                     std::string(key) + "\": " + what);
    };
    auto is = [](std::string_view key, std::string_view name) { return equals_ignore_case(key, name); };

    const Vec3* position = nullptr;
    float time = 1;
    // Set ahead of the loop, so that an "oncompletetarget" key can replace it.
    t.on_complete_target = t.target;
    // Later items overwrite earlier ones, as in a hash table filled in order.
    for (const auto& [key_text, value] : t.args) {
        std::string_view key = key_text;
        float num = 0;
        std::string_view text;
        bool has_num = number_of(value, num);
        bool has_text = text_of(value, text);
        int axis = is(key, "x") ? 0 : is(key, "y") ? 1 : is(key, "z") ? 2 : -1;
        if (axis >= 0) {
            if (!has_num) {
                warn(key, "not a number");
                continue;
            }
            t.axis[axis] = true;
            t.to[axis] = num;
        } else if (is(key, "position")) {
            if (t.kind != TweenKind::Move) warn(key, "only a move takes a position");
            else if (!(position = std::get_if<Vec3>(&value))) warn(key, "not a vector");
        } else if (is(key, "time")) {
            // Negative times become 0; such a tween reaches its target on its first step, without
            // dividing by the duration.
            if (has_num) time = std::fmax(0.0f, num);
            else warn(key, "not a number");
        } else if (is(key, "speed")) {
            // `begin` divides the distance by the speed, so 0 must not get through. A valid speed
            // wins over "time" in either order: 12 units at speed 6 last 2 seconds.
            if (has_num && num > 0) {
                t.use_speed = true;
                t.speed = num;
            } else {
                warn(key, "not a number above 0");
            }
        } else if (is(key, "delay")) {
            if (has_num) t.delay = std::fmax(0.0f, num);
            else warn(key, "not a number");
        } else if (is(key, "islocal")) {
            if (auto* b = std::get_if<bool>(&value)) t.is_local = *b;
            else warn(key, "not true or false");
        } else if (is(key, "easetype")) {
            if (!has_text || !ease_from_name(text, t.ease)) {
                warn(key, "unknown ease " + (has_text ? "\"" + std::string(text) + "\"" : std::string("value")) +
                              ", using linear");
                // Only a bad name leads to linear; with no "easetype" key the default of
                // `TweenState` stays.
                t.ease = Ease::Linear;
            }
        } else if (is(key, "looptype")) {
            // Takes a name or the enum's number. Testing for exactly 0, 1 and 2 keeps the cast
            // within the enum, so 1.5 is refused.
            if (has_text && is(text, "none")) t.loop = LoopType::None;
            else if (has_text && is(text, "loop")) t.loop = LoopType::Loop;
            else if (has_text && is(text, "pingPong")) t.loop = LoopType::PingPong;
            else if (has_num && (num == 0 || num == 1 || num == 2)) t.loop = LoopType(int(num));
            else warn(key, "not none, loop or pingPong");
        } else if (is(key, "oncomplete")) {
            // Only a view, valid because `t.args` holds the lasting copy of the text.
            if (has_text) t.on_complete = text;
            else warn(key, "not a method name");
        } else if (is(key, "oncompletetarget")) {
            if (auto* r = std::get_if<ObjectRef>(&value)) t.on_complete_target = *r;
            else warn(key, "not an object");
        } else if (is(key, "oncompleteparams")) {
            if (auto* r = std::get_if<ObjectRef>(&value)) t.on_complete_params = *r;
            else if (has_num && num == std::trunc(num) && std::fabs(double(num)) < 2147483648.0)
                t.on_complete_params = int(num);
            else warn(key, "not a whole number or an object");
        } else {
            warn(key, "unknown key, ignored");
        }
    }
    // Applied after the loop, so a position beats "x", "y" and "z" wherever they stand: x = 1 with
    // position (4, 5, 6) gives (4, 5, 6) in either order.
    if (position) {
        t.axis[0] = t.axis[1] = t.axis[2] = true;
        t.to = *position;
    }
    // Provisional when a speed is given: `begin` then works it out from the distance.
    t.duration = time;
    t.delay_left = t.delay;
}

}  // namespace tween_detail

TweenArgs& TweenArgs::add(std::initializer_list<TweenArg> more) {
    if (count_ + more.size() > kCapacity)
        log::warning("a tween request with " + std::to_string(count_ + more.size()) + " keys: only the first " +
                     std::to_string(kCapacity) + " are read");
    // With 10 pairs held and 4 given, the first 2 are taken and the others dropped. Equal keys are
    // not merged, so each takes up room.
    for (const TweenArg& a : more) {
        if (count_ == kCapacity) break;
        items_[count_++] = a;
    }
    return *this;
}

void TweenArgs::keep_lasting_copy_of(const TweenArgs& request) {
    // `request` must be another object, since this would empty it before it is read.
    clear();
    for (const TweenArg& a : request) {
        TweenArg& mine = items_[count_++];
        mine.key = lasting(a.key).data();  // kept texts end in a NUL, as std::string's do
        std::string_view text;
        if (text_of(a.value, text))
            mine.value = lasting(text).data();
        else
            mine.value = a.value;
    }
}

void TweenArgs::clear() {
    // Overwriting the values lets go of any object references; `recycle` counts on this for ended
    // tweens. The old keys may stay, as `count_` hides them.
    for (uint8_t i = 0; i < count_; ++i) items_[i].value = TweenValue{};
    count_ = 0;
}

const TweenValue* TweenArgs::get(std::string_view key) const {
    // The last of equal keys counts, as read_request has it.
    for (const TweenArg* it = end(); it != begin();) {
        --it;
        if (tween_detail::equals_ignore_case(std::string_view(it->key), key)) return &it->value;
    }
    return nullptr;
}

bool TweenArgs::same_as(const TweenArgs& other) const {
    // The loop looks only at this request's keys, so without the size test {x} would match {x, y}.
    // Order does not matter, because the other's values are looked up by key.
    if (size() != other.size()) return false;
    for (const auto& [key, value] : *this) {
        const TweenValue* o = other.get(key);
        if (!o || !same_value(value, *o)) return false;
    }
    return true;
}

}  // namespace eng
