/*
 * Adds the title, skeleton, state, advertising and final-scene types to the engine's shared
 * registry, each under a string name. It has to run before anything looks one of these names up.
 */
#include "frame/register.h"

#include "frame/ads/admob_mediation.h"
#include "frame/ads/ads_calling_script.h"
#include "frame/ads/mob_ads_network.h"
#include "frame/final/final_obj.h"
#include "frame/skeleton/pause_menu.h"
#include "frame/skeleton/tap_button.h"
#include "frame/state/game_manager.h"
#include "frame/state/sound_controller.h"
#include "frame/state/time_handler.h"
#include "frame/title/ads_consent.h"
#include "frame/title/concent_and_policy.h"
#include "frame/title/exit_dialog.h"
#include "frame/title/grown_ups_corner.h"
#include "frame/title/loading_sceen.h"
#include "frame/title/logo.h"
#include "frame/title/mainmenu.h"
#include "platform/core/registry.h"

void register_frame_types() {
    auto& r = eng::Registry::instance();
    // The string is written apart from the type, so renaming a class does not change it. Spellings
    // such as "loadingSceen" have to stay in step with whatever uses the name.
    r.add<TapButton>("TapButton");
    r.add<PauseMenu>("PauseMenu");
    r.add<SoundController>("SoundController");
    r.add<BgSoundController>("BgSoundController");
    r.add<TimeHandler>("TimeHandler");
    r.add<mainmenu>("mainmenu");
    r.add<Logo>("Logo");
    r.add<loadingSceen>("loadingSceen");
    r.add<AdsConsent>("AdsConsent");
    r.add<ConcentAndPolicy>("ConcentAndPolicy");
    r.add<ExitDialog>("ExitDialog");
    r.add<GrownUpsCorner>("GrownUpsCorner");
    r.add<MobAdsNetwork>("MobAdsNetwork");
    r.add<AdsCallingScript>("AdsCallingScript");
    r.add<AdmobMediation>("AdmobMediation");
    r.add<FinalObj>("FinalObj");
    // GameManager goes in through add_record, unlike the types above, which use add.
    r.add_record<GameManager>("GameManager");
}
