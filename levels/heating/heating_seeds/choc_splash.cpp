#include "levels/heating/heating_seeds/choc_splash.h"

#include <cmath>

#include "frame/skeleton/celebration.h"
#include "frame/state/assist_mode.h"
#include "interaction/steps/routine_steps.h"
#include "levels/heating/heating_seeds/heating_steps.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

using namespace eng;

namespace {
// Alpha lost per second of rubbing.
constexpr float kFadePerSecond = 0.25f;

// Sparkles under the finger show the child where the rubbing cleans; a
// scene without them rubs the same.
void sparkles_at(Vec2 w) {
    if (SceneObject* s = try_find("RubSparkles")) {
        s->set_position({w.x, w.y, s->position().z});
        if (auto* p = s->try_get<ParticleSystem>(); p && !p->is_emitting()) p->play();
    }
}
void sparkles_off() {
    if (SceneObject* s = try_find("RubSparkles"))
        if (auto* p = s->try_get<ParticleSystem>()) p->stop();
}
}  // namespace

void ChocSplash::describe(Describer<ChocSplash>& d) {
    d.field("CPos", &ChocSplash::CPos);
    d.field("Val", &ChocSplash::Val);
}

void ChocSplash::start() { Val = 1; }

void ChocSplash::update() {
    const std::vector<Vec2>& on = fingers_.find(object());
    const bool assist = assist_mode::on();
    taps_.frame(!on.empty(), on.empty() ? Vec3(0) : Vec3(world_point(on.front()), 0), assist);
    if (on.empty() && !taps_.wiping()) {
        if (rubbing_) stop_rubbing();
        return;
    }
    if (!rubbing_) {
        // A finger came: the rubbing sound, and its time starts now.
        rubbing_ = true;
        play_sound("RubSound");
        moving_.press();
        last_ = on;
        return;
    }
    if (on.empty()) {
        // A tap's wipe, its finger gone.
        int n = std::min(steps_.steps(time::delta()), taps_.left());
        taps_.used(n);
        rubbed(Vec2(taps_.next_point()), n);
        return;
    }
    moving_.frame(time::delta());
    // A finger at rest rubs nothing (but in assist mode, where holding still rubs too).
    bool moved = on != last_;
    last_ = on;
    if (!moved && !assist) return;
    int n = steps_.steps(assist ? time::delta() : moving_.moved());
    taps_.used(n);
    rubbed(world_point(on.front()), n);
}

Vec2 ChocSplash::world_point(Vec2 screen) const {
    Camera* cam = object().scene().main_camera();
    if (!cam) throw SceneError("no main camera to turn the finger into a world point");
    return Vec2(cam->screen_to_world({screen.x, screen.y, 0}));
}

void ChocSplash::rubbed(Vec2 where, int steps) {
    CPos = where;
    Val = Val - kFadePerSecond / 60 * float(steps);
    sparkles_at(where);
    // The alpha tested is the last moving frame's: a splash with nothing
    // left goes in the first frame it is rubbed.
    SpriteRenderer& look = object().get<SpriteRenderer>();
    // (A hair over a tenth is the sum of many small steps: a tenth.)
    if (look.color.a > 0 && Val > kHardlyVisible + 1e-4f) {
        look.color = {1, 1, 1, Val};
        return;
    }
    clear();
}

void ChocSplash::clear() {
    find("RubSound").get<AudioSource>().stop();
    sparkles_off();
    celebration_burst();
    task_cheer();
    object().set_active(false);
    find("ChocoPar").destroy();
    // The mixer rises out of the pot, which ends its swing.
    move_local_y(find("PMixer"), 6.43f, 5);
    stove_is_due();
}

void ChocSplash::stop_rubbing() {
    rubbing_ = false;
    find("RubSound").get<AudioSource>().stop();
    sparkles_off();
}

std::optional<GuideGesture> ChocSplash::guide_gesture() const {
    if (!is_live() || Val <= kHardlyVisible) return std::nullopt;
    // In view: landed at the middle of the camera's view.
    Camera* cam = object().scene().main_camera();
    if (!cam || tween::is_tweening(object())) return std::nullopt;
    Vec3 off = object().position() - cam->object().position();
    if (std::fabs(off.x) > cam->view_width() / 2 || std::fabs(off.y) > cam->view_height() / 2) return std::nullopt;
    return GuideGesture{.kind = GestureKind::Rub, .from = object().position(), .to = object().position(),
                        .radius = 1.2f};
}
