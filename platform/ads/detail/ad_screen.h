#pragma once
// What the SDK stand-in shows, as children of its own object: the banner
// strip, 44 px high across the very top of the screen (where no level puts
// a tool), and the full-screen advert with its big close button in the top
// right corner, shown at once.
#include <functional>
#include <string>

#include "platform/ads/house_ads.h"

namespace eng {
class SceneObject;
}

namespace eng::ad_screen {

constexpr float kBannerHeight = 44;

// Built as `name` and left as it is: another name builds a strip that never
// shows, for that advert's poster and texts to be made before a banner shows it.
SceneObject& build_banner(SceneObject& root, const HouseAd& ad, const std::string& name = "AdBanner");
void show_banner(SceneObject& root, const HouseAd& ad);
void hide_banner(SceneObject& root);
// `countdown` is "" for an interstitial. Built hidden, its pictures and
// texts can be made before it shows; show_full builds it again and shows it.
// Another `name` builds a screen that never shows, for another advert's
// pictures and texts to be made too.
SceneObject& build_full(SceneObject& root, const HouseAd& ad, const std::string& countdown, std::function<void()> close,
                        const char* name = "AdScreen");
void show_full(SceneObject& root, const HouseAd& ad, const std::string& countdown, std::function<void()> close);
void set_countdown(SceneObject& root, const std::string& words);
void hide_full(SceneObject& root);

}  // namespace eng::ad_screen
