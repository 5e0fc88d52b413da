#pragma once
// The advertising manager: one instance for the whole run, made with the
// title scene and kept across loads, started by the consent panels. It keeps
// a banner, an interstitial that rotates through InterstitialIds and a
// rewarded advert loaded, builds requests that respect the stored consent
// answer, and opens the game's store page. Until it has been initialised
// every show and hide does nothing.
//
// Two promises to the grown-ups: a load that did not fill is asked for again
// only after a wait that doubles while nothing fills (2 s up to 2 minutes,
// from 2 s again after a fill), and once a full-screen advert has shown no
// interstitial shows for the next FullScreenAdGap seconds of play.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_sdk.h"
#include "platform/ads/load_backoff.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/scene_object.h"

class MobAdsNetwork : public eng::Component {
public:
    static MobAdsNetwork* instance;
    // The wait before a load that did not fill is asked for again: the
    // first, doubling while nothing fills, up to the longest.
    static constexpr double kFirstReloadSeconds = 2;
    static constexpr double kLongestReloadSeconds = 120;

    // Set in the scene.
    std::string BannerID = "house-test-banner";
    std::string RewardedVideoId = "house-test-rewarded";
    std::string PackageName;
    std::vector<std::string> InterstitialIds;
    bool bannerUsed = true, intersitialUsed = true, rewardedAdUsed = true;
    // Seconds of play after a full-screen advert in which ShowInterstitial
    // shows none (game time: it stands still while an advert covers it).
    float FullScreenAdGap = 120;

    // Index into InterstitialIds of the interstitial in use.
    int interstitialCounter = -1;
    // The SDK reported that it is ready.
    bool initialized = false;
    // The outcome callbacks of the rewarded request being shown.
    std::function<void()> successAction, failAction;
    static std::shared_ptr<eng::BannerView> bannerView;
    static std::shared_ptr<eng::InterstitialAd> interstitial;
    static std::shared_ptr<eng::RewardedAd> rewardedAd;
    static std::string outputMessage;
    // Part of the class; nothing reads them.
    bool consentSet = false, initializedCalled = false;

    void InitializeAds();
    void showBanner();
    void HideBanner();
    void ShowInterstitial();
    // The next identifier of the rotation.
    void LoadInterstitial();
    // The identifier at `id`; an index outside the list moves on to the
    // next valid one, or back to 0.
    void LoadInterstitial(int id);
    // Exactly one of the two runs for the outcome, except when the advert
    // is closed before its reward (then neither).
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    // The store page, behind the parental gate.
    void RateUs();
    void OutputMessage(const std::string& message) { outputMessage = message; }

    void loadBanner();
    void CreateAndLoadRewardedAd();
    eng::AdRequest CreateAdRequest() const;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    static void describe(eng::Describer<MobAdsNetwork>& d);

private:
    void Initialized();
    // Banner events: log lines only.
    void HandleAdLoaded();
    void HandleFailedToReceiveAd(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    // Interstitial events.
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    // Rewarded events.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const eng::AdReward& reward);
    void HandleRewardedAdClosed();
    void RemoveRewardedEvents();
    // Runs one of the stored outcome callbacks and forgets both.
    void EndRewardedRequest(bool earned);

    // A handler bound to this manager for as long as it lives.
    template <class... A>
    auto relay(void (MobAdsNetwork::*handler)(A...)) {
        return [self = object_ref(), handler](A... args) {
            if (eng::SceneObject* o = self.get())
                if (auto* m = o->try_get<MobAdsNetwork>()) (m->*handler)(args...);
        };
    }

    // A load of one kind waiting to be asked for again; `due` in game
    // seconds, < 0 while none waits.
    struct Reload {
        eng::LoadBackoff backoff;
        double due = -1;
    };
    void ReloadLater(Reload& reload);
    // A full-screen advert opened: the gap before the next interstitial starts.
    void FullScreenOpened();

    bool starting_ = false;  // InitializeAds asked the SDK once already
    Reload interstitial_reload_, rewarded_reload_;
    double last_full_screen_ = -1;  // game time the last full-screen advert opened; < 0: none yet
};

// What the levels and panels call. A level started on its own has no
// manager at all; then these do nothing and the caller's step goes on.
namespace ads {
void InitializeAds();
void ShowInterstitial();
void showBanner();
void HideBanner();
}  // namespace ads
