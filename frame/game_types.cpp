#include "frame/game_types.h"

#include "frame/ads/mob_ads_network.h"
#include "frame/skeleton/tap_button.h"
#include "frame/state/sound_controller.h"
#include "frame/state/time_handler.h"
#include "platform/message/registry.h"

void register_game_types() {
    auto& r = eng::Registry::instance();
    r.add<TapButton>("TapButton");
    r.add<SoundController>("SoundController");
    r.add<BgSoundController>("BgSoundController");
    r.add<TimeHandler>("TimeHandler");
    r.add<MobAdsNetwork>("MobAdsNetwork");
}
