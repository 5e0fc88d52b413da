/*
 * Finds each button's object by name on every call and keeps no state; advertising goes through
 * the manager's static instance, checked for null first.
 */
#include "frame/title/menu_buttons.h"

#include "frame/ads/mob_ads_network.h"
#include "frame/skeleton/tap_button.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine.h"

namespace menu_buttons {

void switch_taps(std::initializer_list<const char*> names, bool on) {
    for (const char* name : names) eng::find(name).get<TapButton>().set_enabled(on);
}

void start_advertising() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
}

}  // namespace menu_buttons
