#include "frame/skeleton/pause_menu.h"

#include "frame/skeleton/scene_chain.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"

using namespace eng;

namespace {
// How far in front of the camera the panel stands: nearer than anything a
// scene puts there, so its buttons are the first thing a tap meets.
constexpr float kInFront = 1.0f;
// The camera size the panel is drawn for; another size scales it to match.
constexpr float kCameraSize = 3.2f;
}  // namespace

void PauseMenu::describe(Describer<PauseMenu>& d) {
    d.field("panel", &PauseMenu::panel);
    d.method("OnContinue", &PauseMenu::OnContinue);
    d.method("OnHome", &PauseMenu::OnHome);
}

bool PauseMenu::paused() const {
    SceneObject* p = panel.get();
    return p && p->active_self();
}

void PauseMenu::update() {
    if (!Engine::current().take_back(object())) return;
    if (paused())
        OnContinue();
    else
        open();
}

void PauseMenu::open() {
    SceneObject& shown = *panel;  // a scene without its panel fails this step
    // The camera may have travelled (the wide levels pan along): the panel
    // comes up wherever it looks now.
    if (Camera* cam = object().scene().main_camera()) {
        object().set_position(cam->object().position() + Vec3(0, 0, kInFront));
        float s = cam->orthographic_size / kCameraSize;
        object().set_local_scale({s, s, 1});
    }
    shown.set_active(true);
    Engine::current().cover(object(), true);
    if (!expecting_home_) {
        expected_before_ = Engine::current().scenes().expectations();
        expecting_home_ = true;
        scene_chain::expect(scene_chain::Exit::PauseHome);
    }
}

void PauseMenu::OnContinue() {
    if (SceneObject* p = panel.get()) p->set_active(false);
    Engine::current().uncover(object());
    if (expecting_home_) {
        expecting_home_ = false;
        Engine::current().scenes().expect_all(expected_before_);
    }
}

// The game stays still behind the panel until the title replaces it.
void PauseMenu::OnHome() { scene_chain::leave(scene_chain::Exit::PauseHome); }
