#include "frame/title/mainmenu.h"

#include "frame/ads/mob_ads_network.h"
#include "frame/skeleton/scene_chain.h"
#include "frame/title/exit_dialog.h"
#include "frame/title/menu_buttons.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"

using namespace eng;

void mainmenu::describe(Describer<mainmenu>& d) {
    d.field("loadingSc", &mainmenu::loadingSc);
    d.field("PrivacyCanvas", &mainmenu::PrivacyCanvas);
    d.field("privacyBtnCheck", &mainmenu::privacyBtnCheck);
    d.method("StartMenuObjects", &mainmenu::StartMenuObjects);
    d.method("OnPlay", &mainmenu::OnPlay);
    d.method("OnRateUs", &mainmenu::OnRateUs);
    d.method("privacyBtn", &mainmenu::privacyBtn);
    d.method("okBtn", &mainmenu::okBtn);
}

void mainmenu::start() {
    auto& platform = Engine::current().platform();
    platform.orientation = Orientation::LandscapeLeft;
    if (Camera* cam = current_scene().main_camera()) cam->aspect = 1.5f;
    // Coming home from the last scene the music is still going; it goes on.
    auto& music = find("BgSound").get<AudioSource>();
    if (!music.is_playing()) music.play();
    platform.fullscreen = false;
    StartMenuObjects();
}

// Set again every frame, so a change made elsewhere does not last.
void mainmenu::update() { Engine::current().platform().orientation = Orientation::LandscapeLeft; }

void mainmenu::StartMenuObjects() {
    SceneObject& logo = find("Logo");
    tween::rotate(logo, {{"z", 3}, {"speed", 10}, {"easetype", "linear"}, {"loopType", "pingPong"}});
    // Starts after 1 s and takes 2 s, so the logo lands at 3 s. Play sets off at 2.2 s, 0.8 s
    // before that.
    tween::move(logo, {{"x", -0.35}, {"y", 0.96}, {"time", 2}, {"delay", 1}, {"islocal", true}, {"easetype", "spring"}});
    SceneObject& play = find("Play");
    tween::move(play, {{"x", -2.12}, {"y", -1.1}, {"speed", 2.5}, {"delay", 2.2}, {"islocal", true}, {"easetype", "spring"}});
    // This has no delay, so Play is already pulsing while it waits to move.
    tween::scale(play, {{"x", 1.05}, {"y", 1.05}, {"time", 0.5}, {"easetype", "easeOutElastic"}, {"loopType", "pingPong"}});
    find("FSound").get<AudioSource>().play();
}

// The child sees the loading overlay fill, and the overlay loads the level
// when it is full. A scene without an overlay goes straight on.
void mainmenu::OnPlay() {
    if (SceneObject* overlay = loadingSc.get())
        overlay->set_active(true);
    else
        scene_chain::leave(scene_chain::Exit::TitlePlay);
}

// The rate button's tap goes to the advertising manager's RateUs, which
// opens the store page behind the grown-ups' gate. The manager is the one
// kept from the first title scene, so it is reached through its instance,
// not through a reference the scene holds (a later title scene's own copy
// goes at once).
void mainmenu::OnRateUs() {
    if (MobAdsNetwork::instance) send_message(MobAdsNetwork::instance->object(), "RateUs");
}

void mainmenu::privacyBtn() {
    privacyBtnCheck->set_active(true);
    menu_buttons::switch_taps({"privacybtn", "Play", "RateUs", "GrownUpsBtn"}, false);
    ExitDialog::exitcheck = false;
}

void mainmenu::okBtn() {
    privacyBtnCheck->set_active(false);
    menu_buttons::switch_taps({"privacybtn", "Play", "RateUs", "GrownUpsBtn"}, true);
    ExitDialog::exitcheck = true;
}
