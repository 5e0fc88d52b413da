#include "levels/factory/chocolate/alpha_freeze.h"

#include "frame/skeleton/celebration.h"
#include "frame/state/assist_mode.h"
#include "levels/factory/chocolate/factory2_obj.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"

using namespace eng;

namespace {
// How far in front of the camera the finger is taken to touch.
constexpr float kFingerDepth = 9.4f;
}  // namespace

void Alpha_Freeze::describe(Describer<Alpha_Freeze>& d) {
    d.field("Pos", &Alpha_Freeze::Pos);
    d.field("count", &Alpha_Freeze::count);
    d.static_field("ColOk", &fingerDetect::ColOk);
    d.field("fingerPress", &Alpha_Freeze::fingerPress);
}

void Alpha_Freeze::start() {
    ColOk = true;
    count = 0;
    fingerPress = false;
    cloth_home_ = find("Finger").position();
}

void Alpha_Freeze::update() {
    Camera* cam = object().scene().main_camera();
    if (!cam) throw SceneError("no main camera to find the fingers");
    rubbing_.clear();
    for (Vec2 s : fingers_.find(object())) rubbing_.push_back(cam->screen_to_world({s.x, s.y, kFingerDepth}));
    const bool finger = !rubbing_.empty();
    taps_.frame(finger, finger ? rubbing_.front() : Vec3(0), assist_mode::on());

    // A stroke lasts while a finger is on the sheet, or a tap's wipe goes on.
    const bool was_rubbing = fingerPress;
    fingerPress = finger || taps_.wiping();
    if (!fingerPress) {
        if (was_rubbing) {
            // The last finger lifted: the cloth goes back to its hook.
            find("RubSound").get<AudioSource>().stop();
            tween::move(find("Finger"), {{"position", cloth_home_}, {"time", kClothHomeSeconds}, {"delay", 0},
                                         {"easetype", "easeOutQuad"}});
        }
        return;
    }
    if (!was_rubbing) {
        // A new stroke: the cloth comes down on the glass under the finger,
        // whatever it touched on its way to its hook (the detector corrects
        // this at its next step if it came down on the frame).
        play_sound("RubSound");
        ColOk = true;
    }
    Pos = finger ? rubbing_.front() : taps_.landed();
    SceneObject& cloth = find("Finger");
    tween::stop(cloth);
    cloth.set_position(Pos);

    // Rubbing time runs from the frame after a finger came (that frame
    // ended with its touch), and not while the cloth is on the plate (where
    // a tap's wipe ends at once).
    if (!was_rubbing) return;
    if (!ColOk) {
        if (!finger) taps_.used(taps_.left());
        return;
    }
    for (int n = steps_.steps(time::delta()); n > 0; --n) {
        if (!finger && !taps_.wiping()) break;  // the tap's wipe is used up
        taps_.used(1);
        stamp(finger ? rubbing_[next_finger_++ % rubbing_.size()] : wipe_step(cloth));
        count = count + 1;
        if (count >= kFramesToClear) {
            clear();
            return;
        }
    }
}

// The wipe of a tap, its finger gone: the cloth rubs about where it landed.
Vec3 Alpha_Freeze::wipe_step(SceneObject& cloth) {
    Vec3 at = taps_.next_point();
    cloth.set_position(at);
    return at;
}

// A stamp under the finger hides the frost there.
void Alpha_Freeze::stamp(Vec3 at) {
    SceneObject& stamp = object().scene().copy(find("DepthMask"));
    stamp.set_position(at);
    stamp.set_parent(&find("Generated"));
}

// Clear: a cheer of sparkles, and the freezer opens.
void Alpha_Freeze::clear() {
    find("RubSound").get<AudioSource>().stop();
    celebration_burst();
    find("Finger").destroy();
    find("Generated").destroy();
    object().set_active(false);
    Factory2Obj& c = find("Controller").get<Factory2Obj>();
    c.start_routine(c.AfterFreeze(), "AfterFreeze");
}

std::optional<GuideGesture> Alpha_Freeze::guide_gesture() const {
    if (!is_live() || count >= kFramesToClear) return std::nullopt;
    return GuideGesture{.kind = GestureKind::Rub, .from = object().position(), .to = object().position(), .radius = 0.6f};
}
