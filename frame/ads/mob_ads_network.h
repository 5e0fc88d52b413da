#pragma once
// The advertising manager: one instance for the whole run, started by the
// consent panels. Until it has been initialised every show and hide call
// does nothing. This is its first, small form: the levels can already call
// it, with or without a manager in the scene.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/message/registry.h"

class MobAdsNetwork : public eng::Component {
public:
    static MobAdsNetwork* instance;

    std::string BannerID;
    std::string RewardedVideoId;
    std::string PackageName;
    std::vector<std::string> InterstitialIds;
    bool bannerUsed = true, intersitialUsed = true, rewardedAdUsed = true;
    int interstitialCounter = -1;
    bool initialized = false;

    void InitializeAds();
    void showBanner();
    void HideBanner();
    void ShowInterstitial();

    void awake() override;
    void on_destroy() override;
    static void describe(eng::Describer<MobAdsNetwork>& d);
};

// What the levels call. A level started on its own has no manager at all;
// then these do nothing and the caller's step goes on.
namespace ads {
void ShowInterstitial();
void showBanner();
void HideBanner();
}  // namespace ads
