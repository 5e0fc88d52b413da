#pragma once
// A small relay panel: its buttons reach the advertising manager, and it
// counts the outcomes of rewarded requests on two labels. The ads try-out
// scene (scenes/ads_panel.json) carries one.
#include "platform/core/component.h"
#include "platform/core/registry.h"

class AdsCallingScript : public eng::Component {
public:
    int success = 0, fails = 0;
    // Labels (ui_text) showing the two counts.
    eng::ObjectRef successCount, failCOunt;

    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();

    static void describe(eng::Describer<AdsCallingScript>& d);
};
