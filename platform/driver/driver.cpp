/*
 * Plays script actions on a running engine by turning them into input events and stepping frames.
 * Most actions find an object, project a world point through the scene's main camera, push an
 * event and call frame() so the game can react. The mouse pointer's place, whether it is held and
 * what it pressed persist between calls, as do the fingers that are down, so a press must come
 * before its release. Actions that cannot be carried out throw DriverError.
 */
#include "platform/driver/driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

#include "platform/ads/ad_sdk.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/driver/detail/scene_dump.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"

namespace eng {

namespace {

// How long a tap holds the pointer down.
constexpr double kTapHold = 0.1;
// A rub circles this far from the collider centre, once in this many seconds:
// a child's small, quick scrubbing.
constexpr float kRubRadius = 0.25f;
constexpr double kRubPeriod = 0.4;
// A turn whose press lands this close to the centre has no lever; it starts
// out on the collider's edge instead.
constexpr float kMinTurnRadius = 0.05f;

constexpr float kTau = 6.2831853f;

// An empty string and "-1" are not whole numbers, so scene_name treats them as names.
bool whole_number(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Text made only of digits is a zero-based position in the build list: "2" gives the third scene.
// Anything else is returned unchanged, without checking that such a scene exists.
std::string scene_name(Engine& engine, const std::string& name_or_position) {
    if (!whole_number(name_or_position)) return name_or_position;
    const auto& list = engine.scenes().build_list();
    size_t position = 0;
    const char* end = name_or_position.data() + name_or_position.size();
    auto read = std::from_chars(name_or_position.data(), end, position);
    // A number too large for size_t leaves position at 0, so without the error check it would
    // silently pick the first scene.
    if (read.ec != std::errc() || read.ptr != end || position >= list.size())
        throw DriverError("build position " + name_or_position + " is outside the build list (" +
                          std::to_string(list.size()) + " scenes)");
    return list[position];
}

PlayDriver::PlayDriver(Engine& engine, HeadlessRunner& runner)
    : engine_(engine), runner_(runner), start_time_(engine.time()) {}

// --- scenes and time

void load_scene_now(Engine& engine, const std::string& name_or_position) {
    std::string name = scene_name(engine, name_or_position);
    LogCapture log;
    if (!engine.load_now(name)) {
        std::string why = "cannot load scene " + quote(name);
        // The last error logged during the load replaces the general message, so the exception
        // carries the more specific reason.
        for (const LogLine& line : log.lines())
            if (line.level == LogLevel::Error) why = line.text;
        throw DriverError(why);
    }
}

void PlayDriver::load_scene(const std::string& name_or_position) {
    load_scene_now(engine_, name_or_position);
    // The driver forgets a held pointer and any fingers without sending up events, so a script may
    // press again right after a load.
    held_ = false;
    pressed_ = {};
    fingers_.clear();
}

void PlayDriver::frame() {
    if (one_frame_depth_ > 0) return;  // in_one_frame runs it at its end
    if (engine_.platform().in_background)
        engine_.frame(0, runner_.step());
    else
        runner_.frame();
}

// Inside in_one_frame each of these frame() calls returns at once, so a wait there lets no time
// pass.
void PlayDriver::wait(double seconds) {
    for (long i = runner_.frames_for(seconds); i > 0; --i) frame();
}

// The condition is tested before the first frame, so one that already holds costs no time. After
// that it is tested once per frame, up to the frame count for `within`.
CheckResult PlayDriver::until(const Condition& c, double within) {
    long limit = runner_.frames_for(within);
    bool ok = holds(c);
    for (long i = 0; !ok && i < limit; ++i) {
        frame();
        ok = holds(c);
    }
    // Put into words once, for the report.
    CheckResult r = check(c);
    if (!r.ok) r.expected += " within " + format_number(within) + " s";
    return r;
}

double PlayDriver::game_time() const { return engine_.time() - start_time_; }

// --- aiming

SceneObject* PlayDriver::find(const std::string& object) const {
    // Null means either that no scene is loaded or that the path matches nothing; require() tells
    // the two apart in its message.
    Scene* s = engine_.scenes().current();
    return s ? s->try_find_path(object) : nullptr;
}

SceneObject& PlayDriver::require(const std::string& object) const {
    if (SceneObject* o = find(object)) return *o;
    Scene* s = engine_.scenes().current();
    throw DriverError("no object " + quote(object) + (s ? " in scene " + quote(s->name()) : " (no scene is loaded)"));
}

Vec3 PlayDriver::anchor(const SceneObject& o) const {
    // The box centre is a local offset. The 1 in the fourth component makes the matrix apply its
    // translation as well as rotation and scale.
    if (auto* box = o.try_get<BoxCollider>()) return Vec3(o.world_matrix() * Vec4(box->center, 1));
    return o.position();
}

// A box collider takes precedence over a button. The button's rect holds a corner and then a size,
// so {10, 20, 100, 40} is pressed at (60, 40).
Vec2 PlayDriver::press_point(const SceneObject& o) const {
    // A screen-space button ignores its object's place; aim at its middle.
    if (!o.try_get<BoxCollider>())
        if (auto* b = o.try_get<UiButton>()) return {b->rect.x + b->rect.z / 2, b->rect.y + b->rect.w / 2};
    return to_screen(anchor(o));
}

Vec2 PlayDriver::to_screen(Vec3 world) const {
    Scene* s = engine_.scenes().current();
    Camera* cam = s ? s->main_camera() : nullptr;
    if (!cam) throw DriverError("the scene has no camera to aim the pointer with");
    return Vec2(cam->world_to_screen(world));
}

// --- the pointer

void PlayDriver::push(InputEvent::Type type, Vec2 screen, int finger) {
    InputEvent e{type};
    e.position = screen;
    e.finger_id = finger;
    engine_.input().push(e);
}

void PlayDriver::need_pointer_up(const char* what) const {
    if (held_) throw DriverError(std::string(what) + ": the pointer is already pressed; release it first");
}

// The held check comes first, so a refused press leaves the pointer state and the input queue as
// they were. State is recorded before the frame runs. `pressed` is null for a press on a bare
// point, which changes how a later move_to aims.
void PlayDriver::press_screen(Vec2 screen, SceneObject* pressed, const char* what) {
    need_pointer_up(what);
    pointer_ = screen;
    push(InputEvent::Type::MouseDown, screen);
    held_ = true;
    pressed_ = ObjectRef(pressed);
    frame();
}

void PlayDriver::glide(Vec2 to, double seconds) {
    // At least one step is taken, so a duration of 0 still moves the pointer, in a single frame.
    long n = std::max(1L, runner_.frames_for(seconds));
    Vec2 from = pointer_;
    for (long i = 1; i <= n; ++i) {
        // Each point is computed from the fixed start rather than from the previous point, so
        // rounding does not build up. From x = 100 to 200 in 4 steps it visits 125, 150, 175 and
        // 200.
        pointer_ = from + (to - from) * (float(i) / float(n));
        push(InputEvent::Type::MouseMove, pointer_);
        frame();
    }
}

void PlayDriver::press(const std::string& object) {
    SceneObject& o = require(object);
    press_screen(press_point(o), &o, "press");
}

void PlayDriver::press_at(Vec2 world) { press_screen(to_screen(Vec3(world, 0)), nullptr, "press at"); }

void PlayDriver::release() {
    if (!held_) throw DriverError("release: the pointer is not pressed");
    push(InputEvent::Type::MouseUp, pointer_);
    // The pointer counts as up before the frame runs, and the up event is sent where the pointer
    // last was.
    held_ = false;
    pressed_ = {};
    frame();
}

// Calls may nest: the depth counter keeps frame() idle until the outermost block ends, which then
// runs a single frame for everything pushed. The guard lowers the depth even if `events` throws;
// in that case the frame is not run.
void PlayDriver::in_one_frame(const std::function<void()>& events) {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    {
        Depth inside(one_frame_depth_);
        events();
    }
    frame();
}

// The press shares the first frame with the first moves and the release shares the last frame with
// the last ones, so a one-frame flick delivers the whole gesture at once. With two frames, the
// first ends half-way along the vector. held_ is never set, because the gesture is complete when
// this returns.
void PlayDriver::flick_by(SceneObject& o, Vec2 screen_vector, double seconds) {
    need_pointer_up("flick");
    long frames = std::max(1L, runner_.frames_for(seconds));
    long moves = frames * kFlickMovesPerFrame;
    Vec2 from = press_point(o);
    for (long f = 0, m = 0; f < frames; ++f) {
        if (f == 0) {
            pointer_ = from;
            push(InputEvent::Type::MouseDown, from);
        }
        for (int i = 0; i < kFlickMovesPerFrame; ++i) {
            ++m;
            pointer_ = from + screen_vector * (float(m) / float(moves));
            push(InputEvent::Type::MouseMove, pointer_);
        }
        if (f == frames - 1) push(InputEvent::Type::MouseUp, pointer_);
        frame();
    }
}

void PlayDriver::flick(const std::string& object, const std::string& target, double seconds) {
    SceneObject& a = require(object);
    SceneObject& b = require(target);
    // Only the difference between the two positions is used. It is applied from the press point,
    // so any offset between that point and the object's position is kept.
    flick_by(a, to_screen(b.position()) - to_screen(a.position()), seconds);
}

void PlayDriver::flick(const std::string& object, Vec2 world, double seconds) {
    SceneObject& a = require(object);
    Vec3 from = a.position();
    // The target is taken at the object's own depth, so that under a perspective camera both ends
    // are projected from the same plane.
    flick_by(a, to_screen(Vec3(world, from.z)) - to_screen(from), seconds);
}

void PlayDriver::tap(const std::string& object) {
    press(object);
    wait(kTapHold);
    release();
}

void PlayDriver::tap_at(Vec2 world) {
    press_at(world);
    wait(kTapHold);
    release();
}

void PlayDriver::move_to(const std::string& target, double seconds) {
    SceneObject& b = require(target);
    // While an object is held, the pointer moves by the vector between the two objects instead of
    // jumping to the target. If A is at screen x 100, was grabbed at 110 and the target is at 300,
    // the pointer ends at 310 and A can land exactly on the target. With nothing held, or the
    // pressed object gone, it goes to the target's press point.
    if (SceneObject* a = held_ ? pressed_.get() : nullptr) {
        // Screen vector of the world vector from A to B.
        glide(pointer_ + to_screen(b.position()) - to_screen(a->position()), seconds);
        return;
    }
    glide(press_point(b), seconds);
}

void PlayDriver::move_to(Vec2 world, double seconds) { glide(to_screen(Vec3(world, 0)), seconds); }

void PlayDriver::drag_to(const std::string& object, const std::string& target, double seconds) {
    require(target);  // fail before the press, not half-way through the drag
    press(object);
    move_to(target, seconds);
    release();
}

void PlayDriver::drag_to(const std::string& object, Vec2 world, double seconds) {
    SceneObject& a = require(object);
    press(object);
    // The position is read after the press, because the press has run a frame in which the object
    // may have moved.
    Vec3 from = a.position();
    glide(pointer_ + to_screen(Vec3(world, from.z)) - to_screen(from), seconds);
    release();
}

void PlayDriver::drag_by(const std::string& object, Vec2 world_vector, double seconds) {
    SceneObject& a = require(object);
    press(object);
    Vec3 from = a.position();
    glide(pointer_ + to_screen(from + Vec3(world_vector, 0)) - to_screen(from), seconds);
    release();
}

void PlayDriver::rub(const std::string& object, double seconds) {
    SceneObject& o = require(object);
    // The centre is fixed before the press, so the circle does not follow an object that moves
    // while being rubbed.
    Vec3 centre = anchor(o);
    press(object);
    long n = std::max(1L, runner_.frames_for(seconds));
    for (long i = 1; i <= n; ++i) {
        // The angle follows elapsed time, not the share of the rub completed, so a longer rub
        // makes more circles at the same speed. With a step of 0.02 s, one circle takes 20 frames.
        float angle = kTau * float(double(i) * runner_.step() / kRubPeriod);
        pointer_ = to_screen(centre + Vec3(std::cos(angle), std::sin(angle), 0) * kRubRadius);
        push(InputEvent::Type::MouseMove, pointer_);
        frame();
    }
    release();
}

// The object's position is the pivot and its anchor is the handle, so a box centred away from the
// pivot gives the lever. Positive degrees turn from +x towards +y.
void PlayDriver::turn(const std::string& object, float degrees, double seconds) {
    SceneObject& o = require(object);
    Vec3 centre = o.position();
    Vec3 start = anchor(o);
    Vec2 arm(start.x - centre.x, start.y - centre.y);
    float radius = glm::length(arm);
    float from_angle = 0;
    if (radius < kMinTurnRadius) {
        // Pressing on the hub turns nothing: take hold out on the rim.
        radius = 0.5f;
        // 0.4 of the world width is 80 % of the half-width, which keeps the press inside the box.
        // A size of 2 scaled by 1.5 gives a radius of 1.2.
        if (auto* box = o.try_get<BoxCollider>()) radius = 0.4f * std::fabs(box->size.x) * glm::length(Vec3(o.world_matrix()[0]));
        // This start lies along +x, which matches from_angle staying 0; the two must agree or the
        // first move would jump.
        start = centre + Vec3(radius, 0, 0);
    } else {
        from_angle = std::atan2(arm.y, arm.x);
    }
    press_screen(to_screen(start), &o, "turn");
    long n = std::max(1L, runner_.frames_for(seconds));
    for (long i = 1; i <= n; ++i) {
        // The angle is not wrapped, so 720 degrees goes round twice. A turn of 90 in 3 steps
        // passes 30, 60 and 90.
        float angle = from_angle + degrees * kDegToRad * (float(i) / float(n));
        pointer_ = to_screen(centre + Vec3(std::cos(angle), std::sin(angle), 0) * radius);
        push(InputEvent::Type::MouseMove, pointer_);
        frame();
    }
    release();
}

// --- touches

void PlayDriver::finger_down(int id, Vec2 world) {
    // Fingers are tracked by id, apart from the mouse pointer, so a finger can go down while the
    // pointer is held.
    if (fingers_.count(id))
        throw DriverError("finger " + std::to_string(id) + " is already down; lift it first (finger " +
                          std::to_string(id) + " up)");
    Vec2 s = to_screen(Vec3(world, 0));
    fingers_[id] = s;
    push(InputEvent::Type::TouchDown, s, id);
    frame();
}

void PlayDriver::finger_move(int id, Vec2 world) {
    if (!fingers_.count(id)) throw DriverError("finger " + std::to_string(id) + " is not down");
    Vec2 s = to_screen(Vec3(world, 0));
    fingers_[id] = s;
    push(InputEvent::Type::TouchMove, s, id);
    frame();
}

void PlayDriver::finger_up(int id) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) throw DriverError("finger " + std::to_string(id) + " is not down");
    // The up event needs a position, so the finger's last stored one is sent; it must be read
    // before the entry is erased.
    push(InputEvent::Type::TouchUp, it->second, id);
    fingers_.erase(it);
    frame();
}

void PlayDriver::finger_up(int id, Vec2 world) {
    if (!fingers_.count(id)) throw DriverError("finger " + std::to_string(id) + " is not down");
    // The new place travels only in the up event; no separate move is sent and no extra frame
    // runs.
    fingers_[id] = to_screen(Vec3(world, 0));
    finger_up(id);
}

// --- the device

void PlayDriver::back() {
    push(InputEvent::Type::Back, pointer_);
    frame();
}

// No frame runs here. The change shows in later calls to frame(), which step the engine directly
// while it is in the background.
void PlayDriver::background() { engine_.set_background(true); }

void PlayDriver::foreground() { engine_.set_background(false); }

void PlayDriver::set_pref(const std::string& key, const std::string& value) {
    if (value == "none")
        engine_.prefs().delete_key(key);
    else
        engine_.prefs().set_int(key, std::stoi(value));
}

void PlayDriver::set_ads_fill(const std::string& fill) {
    AdFill f;
    // Parsing comes before either write, so an unknown word changes nothing.
    if (!parse_ad_fill(fill, f)) throw DriverError("ads-fill needs always, never or alternate, found " + quote(fill));
    AdSdk::defaults().fill = f;
    // An SDK that already exists has its own settings, so it is updated along with the defaults.
    if (AdSdk* sdk = AdSdk::current()) sdk->settings.fill = f;
}

// A missing drawing backend is not an error: the shot is logged and skipped with false. A backend
// that fails to draw throws.
bool PlayDriver::shot(const std::string& png_path) {
    auto& draw = engine_.platform().shot_hook;
    if (!draw) {
        log::info("shot " + png_path + ": drawing is unavailable (no drawing backend)");
        return false;
    }
    // The backend logs why a picture could not be taken.
    if (!draw(engine_, png_path)) throw DriverError("shot: cannot draw " + png_path);
    return true;
}

void PlayDriver::dump(const std::string& json_path) const {
    Scene* s = engine_.scenes().current();
    // Checked before the file is opened, so a dump without a scene does not create or empty it.
    if (!s) throw DriverError("dump: no scene is loaded");
    std::ofstream out(json_path);
    out << dump_scene(*s, engine_.time()).dump(2) << '\n';
    if (!out) throw DriverError("dump: cannot write " + json_path);
}

}  // namespace eng
