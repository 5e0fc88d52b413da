#include "frame/register.h"

#include "frame/ads/mob_ads_network.h"
#include "frame/skeleton/tap_button.h"
#include "frame/state/game_manager.h"
#include "frame/state/sound_controller.h"
#include "frame/state/time_handler.h"
#include "frame/title/mainmenu.h"
#include "platform/message/registry.h"

void register_frame_types() {
    auto& r = eng::Registry::instance();
    r.add<TapButton>("TapButton");
    r.add<SoundController>("SoundController");
    r.add<BgSoundController>("BgSoundController");
    r.add<TimeHandler>("TimeHandler");
    r.add<mainmenu>("mainmenu");
    r.add<MobAdsNetwork>("MobAdsNetwork");
    r.add_record<GameManager>("GameManager");
}
