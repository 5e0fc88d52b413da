#include "frame/final/final_obj.h"

#include "frame/ads/mob_ads_network.h"
#include "frame/skeleton/celebration.h"
#include "frame/skeleton/scene_chain.h"
#include "frame/state/game_manager.h"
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

namespace {

// The end board shows the sweet the child wrapped in the chocolate factory:
// child Select_Packet - 1 of "EndPackets", as in the selection level; the
// first when the number names none.
void show_chosen_packet() {
    SceneObject& packets = find("EndPackets");
    const int chosen = GameManager::Instance().Select_Packet - 1;
    const size_t shown = chosen >= 0 && size_t(chosen) < packets.child_count() ? size_t(chosen) : 0;
    for (size_t i = 0; i < packets.child_count(); ++i) packets.child(i).set_active(i == shown);
}

}  // namespace

void FinalObj::level_start() {
    ads::showBanner();
    show_chosen_packet();
}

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
    // The big button (round again), the one a child taps most. The title
    // behind the small Home meets its first frame's time unexpected, and
    // having it ready as well cost the window's memory its margin.
    scene_chain::expect(scene_chain::Exit::FinalReplay);
    task_cheer();
    play_sound("ParSound");
    find("TruckSound").get<AudioSource>().stop();
}

void FinalObj::OnReplay() { scene_chain::leave(scene_chain::Exit::FinalReplay); }
void FinalObj::OnHomeBtn() { scene_chain::leave(scene_chain::Exit::FinalHome); }
