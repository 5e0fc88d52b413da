/*
 * Backs a panel whose methods pass ad requests on to the single manager and count how rewarded
 * requests end. The start, banner and interstitial calls go through the ads functions, while a
 * rewarded request goes straight to MobAdsNetwork::instance with two callbacks. Those callbacks
 * lead back to RewardSuccessfull or RewardFailed, which raise a counter and rewrite its label.
 */
#include "frame/ads/ads_calling_script.h"

#include <string>

#include "frame/ads/mob_ads_network.h"
#include "platform/core/scene_object.h"
#include "platform/render/ui.h"

using namespace eng;

void AdsCallingScript::describe(Describer<AdsCallingScript>& d) {
    d.field("successCount", &AdsCallingScript::successCount);
    d.field("failCOunt", &AdsCallingScript::failCOunt);
    d.method("InitializeAds", &AdsCallingScript::InitializeAds);
    d.method("ShowIntersitial", &AdsCallingScript::ShowIntersitial);
    d.method("ShowBanner", &AdsCallingScript::ShowBanner);
    d.method("HideBanner", &AdsCallingScript::HideBanner);
    d.method("ShowRewardedAd", &AdsCallingScript::ShowRewardedAd);
    d.method("RewardSuccessfull", &AdsCallingScript::RewardSuccessfull);
    d.method("RewardFailed", &AdsCallingScript::RewardFailed);
}

void AdsCallingScript::InitializeAds() {
    ads::InitializeAds();
    successCount->get<UiText>().text = "0";
    failCOunt->get<UiText>().text = "0";
}

void AdsCallingScript::ShowIntersitial() { ads::ShowInterstitial(); }
void AdsCallingScript::ShowBanner() { ads::showBanner(); }
void AdsCallingScript::HideBanner() { ads::HideBanner(); }

void AdsCallingScript::ShowRewardedAd() {
    // With no manager neither callback runs, so both counts stay as they are.
    if (!MobAdsNetwork::instance) return;
    // The panel may be gone by the time the outcome comes.
    auto on_me = [self = object_ref()](void (AdsCallingScript::*f)()) {
        // The lambda holds an object reference instead of this and looks the component up again
        // when it runs, so a late outcome with no panel left changes nothing.
        return [self, f] {
            if (SceneObject* o = self.get())
                if (auto* panel = o->try_get<AdsCallingScript>()) (panel->*f)();
        };
    };
    MobAdsNetwork::instance->ShowRewardedAd(on_me(&AdsCallingScript::RewardSuccessfull),
                                            on_me(&AdsCallingScript::RewardFailed));
}

void AdsCallingScript::RewardSuccessfull() {
    success += 1;
    successCount->get<UiText>().text = std::to_string(success);
}

void AdsCallingScript::RewardFailed() {
    fails += 1;
    failCOunt->get<UiText>().text = std::to_string(fails);
}
