/*
 * Keeps a single manager component alive across scene loads and lets levels reach it through free
 * functions that need no pointer of their own. The static instance ties the two together: awake
 * claims it, on_destroy releases it, and the functions in ads test it on every call.
 */
#include "frame/ads/mob_ads_network.h"

#include "platform/core/scene_object.h"

MobAdsNetwork* MobAdsNetwork::instance = nullptr;

// The counter and the initialized flag are not described here; they change only through
// InitializeAds.
void MobAdsNetwork::describe(eng::Describer<MobAdsNetwork>& d) {
    d.field("BannerID", &MobAdsNetwork::BannerID);
    d.field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId);
    d.field("PackageName", &MobAdsNetwork::PackageName);
    d.field("InterstitialIds", &MobAdsNetwork::InterstitialIds);
    d.field("bannerUsed", &MobAdsNetwork::bannerUsed);
    d.field("intersitialUsed", &MobAdsNetwork::intersitialUsed);
    d.field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed);
    d.method("InitializeAds", &MobAdsNetwork::InitializeAds);
    d.method("ShowInterstitial", &MobAdsNetwork::ShowInterstitial);
    d.method("showBanner", &MobAdsNetwork::showBanner);
    d.method("HideBanner", &MobAdsNetwork::HideBanner);
}

void MobAdsNetwork::awake() {
    // A second manager, such as one in a scene loaded again, destroys its whole object and returns
    // before touching the pointer, so the first one stays in charge.
    if (instance && instance != this) {
        object().destroy();
        return;
    }
    object().keep_across_loads();
    instance = this;
}

void MobAdsNetwork::on_destroy() {
    // A rejected duplicate is destroyed too; without this test it would clear the pointer to the
    // surviving manager.
    if (instance == this) instance = nullptr;
}

void MobAdsNetwork::InitializeAds() {
    // Later calls leave the counter alone; it goes from -1 to 0 on the first one only.
    if (initialized) return;
    initialized = true;
    interstitialCounter = 0;
}

// Showing and hiding wait for the full manager; before initialisation they
// do nothing in any case.
void MobAdsNetwork::showBanner() {
    if (!initialized) return;
}
void MobAdsNetwork::HideBanner() {
    if (!initialized) return;
}
void MobAdsNetwork::ShowInterstitial() {
    if (!initialized) return;
}

namespace ads {
void ShowInterstitial() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
}
void showBanner() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->showBanner();
}
void HideBanner() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
}
}  // namespace ads
