#include "levels/factory/chocolate/alpha_freeze.h"

#include "frame/skeleton/celebration.h"
#include "levels/factory/chocolate/factory2_obj.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

using namespace eng;

namespace {
// How far in front of the camera the finger is taken to touch.
constexpr float kFingerDepth = 9.4f;
}  // namespace

void Alpha_Freeze::describe(Describer<Alpha_Freeze>& d) {
    d.field("Pos", &Alpha_Freeze::Pos);
    d.field("Pos2", &Alpha_Freeze::Pos2);
    d.field("count", &Alpha_Freeze::count);
    d.static_field("ColOk", &fingerDetect::ColOk);
    d.field("fingerPress", &Alpha_Freeze::fingerPress);
}

void Alpha_Freeze::start() {
    ColOk = true;
    count = 0;
    fingerPress = false;
}

void Alpha_Freeze::on_pointer_down() {
    fingerPress = true;
    play_sound("RubSound");
}

void Alpha_Freeze::on_pointer_drag() {
    Camera* cam = object().scene().main_camera();
    if (!cam) throw SceneError("no main camera to find the finger");
    Vec2 s = input::get().pointer_position();
    Pos = cam->screen_to_world({s.x, s.y, kFingerDepth});
    find("Finger").set_position(Pos);
}

void Alpha_Freeze::on_pointer_up() {
    fingerPress = false;
    find("RubSound").get<AudioSource>().stop();
}

void Alpha_Freeze::update() {
    if (!ColOk || !fingerPress) return;

    // A stamp under the finger hides the frost there.
    SceneObject& stamp = object().scene().copy(find("DepthMask"));
    stamp.set_position(Pos);
    stamp.set_parent(&find("Generated"));
    count = count + 1;
    if (count < kFramesToClear) return;

    // Clear: a cheer of sparkles, and the freezer opens.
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
