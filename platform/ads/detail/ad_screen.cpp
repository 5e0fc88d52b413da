#include "platform/ads/detail/ad_screen.h"

#include "platform/ads/detail/overlay.h"
#include "platform/core/scene_object.h"

namespace eng::ad_screen {

namespace {
using namespace overlay;

// Above the game's own UI, below the rate popup and the parental gate.
constexpr int kBannerOrder = 900;
constexpr int kFullOrder = 940;

SceneObject& part(SceneObject& root, const char* name) { return element(root, name); }
}  // namespace

SceneObject& build_banner(SceneObject& root, const HouseAd& ad, const std::string& name) {
    SceneObject& strip = element(root, name);
    const float y = kScreenH - kBannerHeight, h = kBannerHeight;
    panel(strip, "AdBannerStrip", {-20, y, kScreenW + 40, h + 20}, ad.color, kBannerOrder);
    text(strip, "AdBannerTag", {10, y, 50, h}, "Ad", 20, kCocoa, kBannerOrder + 1);
    // The poster, small, beside its headline.
    panel(strip, "AdBannerPicture", {64, y + 2, 60, h - 4}, kWhite, kBannerOrder + 1, ad.poster);
    text(strip, "AdBannerText", {130, y, kScreenW - 260, h}, ad.headline, 26, kCocoa, kBannerOrder + 1);
    return strip;
}

void show_banner(SceneObject& root, const HouseAd& ad) { build_banner(root, ad).set_active(true); }

void hide_banner(SceneObject& root) { set_shown(root, "AdBanner", false); }

SceneObject& build_full(SceneObject& root, const HouseAd& ad, const std::string& countdown, std::function<void()> close,
                        const char* name) {
    SceneObject& s = part(root, name);
    // Past the screen's edges, so no rounded corner shows the game.
    panel(s, "AdBackdrop", {-40, -40, kScreenW + 80, kScreenH + 80}, ad.color, kFullOrder);
    text(s, "AdTag", {24, 590, 140, 36}, "Advert", 22, kCocoa, kFullOrder + 1);
    text(s, "AdHeadline", {150, 520, 660, 80}, ad.headline, 44, kCocoa, kFullOrder + 1);
    panel(s, "AdPoster", {180, 100, 600, 400}, kWhite, kFullOrder + 1, ad.poster);
    text(s, "AdCountdown", {200, 24, 560, 64}, countdown, 34, kCocoa, kFullOrder + 1);
    // Big, in the corner, from the first frame: a parent closes it at once.
    button(s, "AdClose", {846, 526, 96, 96}, "X", 56, kCocoa, kFullOrder + 2, std::move(close));
    return s;
}

void show_full(SceneObject& root, const HouseAd& ad, const std::string& countdown, std::function<void()> close) {
    build_full(root, ad, countdown, std::move(close)).set_active(true);
}

void set_countdown(SceneObject& root, const std::string& words) {
    SceneObject& s = part(root, "AdScreen");
    if (UiText* t = part(s, "AdCountdown").try_get<UiText>()) t->text = words;
}

void hide_full(SceneObject& root) { set_shown(root, "AdScreen", false); }

}  // namespace eng::ad_screen
