#include "frame/title/exit_dialog.h"

#include "frame/state/game_manager.h"
#include "frame/title/menu_buttons.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween.h"

using namespace eng;

void ExitDialog::describe(Describer<ExitDialog>& d) {
    d.static_field("exitcheck", &exitcheck);
    d.method("BtnYes", &ExitDialog::BtnYes);
    d.method("BtnNo", &ExitDialog::BtnNo);
}

namespace {
// The dialog slides between the middle of the screen and its place to the right.
void slide_to(ExitDialog& dialog, Vec3 where) {
    tween::move(dialog.object(), {{"position", where}, {"easeType", "easeOutQuad"}, {"time", 0.3}, {"oncomplete", ""},
                                  {"oncompletetarget", dialog.object_ref()}});
}
}  // namespace

void ExitDialog::update() {
    if (!exitcheck || !Engine::current().take_back(object())) return;
    slide_to(*this, {0, 0, 0});
    GameManager::Instance().b_ExitDialogEnable = true;
    exitcheck = false;
    menu_buttons::switch_taps({"Play", "RateUs", "privacybtn", "GrownUpsBtn"}, false);
}

// The platform ends the loop after this frame; preferences are already on
// disk (every set is written at once) and the window closes the sound.
void ExitDialog::BtnYes() { Engine::current().platform().quit(); }

void ExitDialog::BtnNo() {
    GameManager::Instance().b_ExitDialogEnable = false;
    slide_to(*this, {10, 0, 0});
    menu_buttons::switch_taps({"Play", "RateUs", "privacybtn", "GrownUpsBtn"}, true);
    exitcheck = true;
}
