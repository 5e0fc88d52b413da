#include "frame/final/final_obj.h"

#include "frame/ads/mob_ads_network.h"
#include "frame/skeleton/celebration.h"
#include "frame/skeleton/scene_chain.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween.h"

using namespace eng;

void FinalObj::describe(Describer<FinalObj>& d) {
    describe_level(d);
    d.field("Canvas_Ad", &FinalObj::Canvas_Ad);
    d.method("CompAnim", &FinalObj::CompAnim);
    d.method("OnReplay", &FinalObj::OnReplay);
    d.method("OnHomeBtn", &FinalObj::OnHomeBtn);
}

void FinalObj::level_start() { ads::showBanner(); }

// The van and the camera go the same way at the same speed; the camera's
// arrival brings the end panel.
void FinalObj::bar_full() {
    ads::HideBanner();
    ads::ShowInterstitial();
    tween::move(find("Van"), {{"x", 5.37}, {"speed", 4}, {"delay", 0}, {"islocal", true}, {"easetype", "linear"}});
    tween::move(find("Camera"), {{"x", 7.9},
                                 {"speed", 4},
                                 {"delay", 0},
                                 {"islocal", true},
                                 {"easetype", "linear"},
                                 {"oncomplete", "CompAnim"},
                                 {"oncompletetarget", object_ref()}});
}

void FinalObj::CompAnim() {
    Canvas_Ad->set_active(true);
    task_cheer();
    play_sound("ParSound");
    find("TruckSound").get<AudioSource>().stop();
}

void FinalObj::OnReplay() { scene_chain::leave(scene_chain::Exit::FinalReplay); }
void FinalObj::OnHomeBtn() { scene_chain::leave(scene_chain::Exit::FinalHome); }
