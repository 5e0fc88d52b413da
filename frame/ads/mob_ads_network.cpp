/*
 * Runs the adverts from SDK start to reload. InitializeAds passes on the consent answer and starts
 * the SDK, Initialized makes the first loads, and from there the SDK's events drive the rest: a
 * closed full-screen advert is replaced at once, while a failed load of one sets a due time that
 * update checks. Handlers are bound through relay, so an event that arrives after the manager is
 * gone does nothing. The three adverts are static and are torn down by the manager that holds
 * instance. The ads functions at the end forward a call only when there is a manager.
 */
#include "frame/ads/mob_ads_network.h"

#include "frame/ads/links.h"
#include "platform/ads/rate_popup.h"
#include "platform/core/log.h"
#include "platform/core/single_instance.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

using namespace eng;

MobAdsNetwork* MobAdsNetwork::instance = nullptr;
std::shared_ptr<eng::BannerView> MobAdsNetwork::bannerView;
std::shared_ptr<eng::InterstitialAd> MobAdsNetwork::interstitial;
std::shared_ptr<eng::RewardedAd> MobAdsNetwork::rewardedAd;
std::string MobAdsNetwork::outputMessage;

namespace {
// The answer the title's consent panels stored; a missing key reads 0.
bool consent_given() { return Engine::current().prefs().get_int("ConsentSet") == 1; }

// Whether a waiting reload is due now; it no longer waits once it is.
bool due(double& at) {
    // A negative time means nothing waits. The 1e-9 allows for rounding, so a reload due at 52 s
    // is not put off a frame when the clock reads a hair less. Setting the time back to -1 makes
    // the answer true only once per wait.
    if (at < 0 || time::now() < at - 1e-9) return false;
    at = -1;
    return true;
}
}  // namespace

void MobAdsNetwork::describe(Describer<MobAdsNetwork>& d) {
    d.field("BannerID", &MobAdsNetwork::BannerID);
    d.field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId);
    d.field("PackageName", &MobAdsNetwork::PackageName);
    d.field("InterstitialIds", &MobAdsNetwork::InterstitialIds);
    d.field("bannerUsed", &MobAdsNetwork::bannerUsed);
    d.field("intersitialUsed", &MobAdsNetwork::intersitialUsed);
    d.field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed);
    d.field("FullScreenAdGap", &MobAdsNetwork::FullScreenAdGap, range::seconds);
    d.method("InitializeAds", &MobAdsNetwork::InitializeAds);
    d.method("ShowInterstitial", &MobAdsNetwork::ShowInterstitial);
    d.method("showBanner", &MobAdsNetwork::showBanner);
    d.method("HideBanner", &MobAdsNetwork::HideBanner);
    d.method("RateUs", &MobAdsNetwork::RateUs);
    d.dump([](const MobAdsNetwork& m, Json& j) {
        j["initialized"] = m.initialized;
        j["interstitialCounter"] = m.interstitialCounter;
    });
}

// --- one manager for the run

void MobAdsNetwork::awake() {
    // A second manager fails the claim and leaves here, before it touches the popup's action.
    if (!claim_single(*this, instance)) return;
    // The title scene starts every run, and with it the manager: a launch
    // for the rate popup, whose store button is this game's store page.
    RatePopup::rate_action = [](std::function<void()> opened) {
        links::open(links::Address::StorePage, std::move(opened));
    };
    RatePopup::Instance();
}

void MobAdsNetwork::start() {
    if (initialized) return;
    if (PackageName.empty())
        log::error("Enter a valid package name in inspector view!");
    else
        log::info("Package Name IS :" + PackageName);
}

void MobAdsNetwork::update() {
    if (due(interstitial_reload_.due)) LoadInterstitial();
    if (due(rewarded_reload_.due)) CreateAndLoadRewardedAd();
}

void MobAdsNetwork::ReloadLater(Reload& reload) {
    // The back-off gives the wait: a first failure at 50 s of game time sets due to 52, and a
    // second in a row waits 4 s instead of 2.
    reload.due = time::now() + reload.backoff.failed(kFirstReloadSeconds, kLongestReloadSeconds);
}

void MobAdsNetwork::on_destroy() {
    // A duplicate that never held the instance must not destroy the adverts, which the holder
    // still uses.
    if (instance != this) return;
    release_single(*this, instance);
    if (bannerView) bannerView->destroy();
    if (interstitial) interstitial->destroy();
    if (rewardedAd) rewardedAd->destroy();
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
}

// --- starting

void MobAdsNetwork::InitializeAds() {
    // Once: the panels may ask again before the SDK has answered.
    if (initialized || starting_) return;
    starting_ = true;
    eng::AdSdk& sdk = eng::AdSdk::instance();
    // The answer is read here once for mediation, before initialize; each advert request reads the
    // stored value again in CreateAdRequest.
    sdk.set_mediation_consent(consent_given());
    if (intersitialUsed && InterstitialIds.empty())
        log::error("MobAdsNetwork: InterstitialIds is empty while intersitialUsed is on; no interstitial will be "
                   "loaded (give at least one unit identifier in the scene)");
    sdk.initialize(relay(&MobAdsNetwork::Initialized));
}

void MobAdsNetwork::Initialized() {
    initialized = true;
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    // LoadInterstitial(0) loads index 0 without moving the counter, which starts at -1. Setting it
    // to 0 makes the next rotation ask for index 1 and not for index 0 again.
    interstitialCounter = 0;
    eng::AdSdk::instance().set_pause_while_shown(true);
}

eng::AdRequest MobAdsNetwork::CreateAdRequest() const {
    eng::AdRequest request;
    request.keywords.push_back("game");
    // Any stored value but 1, a missing answer included, adds the extra, so leaving it out takes a
    // clear yes.
    if (!consent_given()) request.extras.emplace("npa", "1");  // non-personalised adverts
    return request;
}

// --- banner

void MobAdsNetwork::loadBanner() {
    if (bannerView) bannerView->destroy();
    bannerView = std::make_shared<eng::BannerView>(BannerID, eng::AdSize::SmartBanner, eng::AdPosition::Top);
    // The handlers go on before load, so that no result of this load can come without one.
    bannerView->set_listener({
        .loaded = relay(&MobAdsNetwork::HandleAdLoaded),
        .failed_to_load = relay(&MobAdsNetwork::HandleFailedToReceiveAd),
        .opening = relay(&MobAdsNetwork::HandleAdOpened),
        .closed = relay(&MobAdsNetwork::HandleAdClosed),
        .leaving_application = relay(&MobAdsNetwork::HandleAdLeftApplication),
    });
    bannerView->load(CreateAdRequest());
}

void MobAdsNetwork::showBanner() {
    if (initialized && bannerView) bannerView->show();
}

void MobAdsNetwork::HideBanner() {
    if (initialized && bannerView) bannerView->hide();
}

void MobAdsNetwork::HandleAdLoaded() { log::info("HandleAdLoaded event received"); }
void MobAdsNetwork::HandleFailedToReceiveAd(const std::string& message) {
    log::info("HandleFailedToReceiveAd event received with message: " + message);
}
void MobAdsNetwork::HandleAdOpened() { log::info("HandleAdOpened event received"); }
void MobAdsNetwork::HandleAdClosed() { log::info("HandleAdClosed event received"); }
void MobAdsNetwork::HandleAdLeftApplication() { log::info("HandleAdLeftApplication event received"); }

// --- interstitial rotation

void MobAdsNetwork::ShowInterstitial() {
    if (!initialized || !interstitial || !interstitial->is_loaded()) return;
    // Too soon after the last one: this call shows nothing, and the advert
    // stays loaded for a later one.
    if (double since = time::now() - last_full_screen_; last_full_screen_ >= 0 && since < FullScreenAdGap) {
        // With a gap of 120 and the last advert opened at 300 s, a call at 400 s ends here with
        // since at 100. At 420 s since is 120, no longer below the gap, and the advert shows. The
        // starting value of -1 skips the gap, so the first advert of a run is not held back.
        log::info("ShowInterstitial: none, " + std::to_string(int(since)) + " s after the last full-screen advert");
        return;
    }
    interstitial->show();
}

// The gap is counted from the advert's opening, not from its closing.
void MobAdsNetwork::FullScreenOpened() { last_full_screen_ = time::now(); }

void MobAdsNetwork::LoadInterstitial() {
    // With three identifiers the counter goes 0, 1, 2, then 3 is past the end and it wraps to 0.
    // With a single identifier index 0 is loaded again each time.
    interstitialCounter += 1;
    if (interstitialCounter >= 0 && interstitialCounter < int(InterstitialIds.size()))
        return LoadInterstitial(interstitialCounter);
    interstitialCounter = 0;
    LoadInterstitial(0);
}

void MobAdsNetwork::LoadInterstitial(int id) {
    if (InterstitialIds.empty()) return;  // reported when the ads started
    auto valid = [&](int i) { return i >= 0 && i < int(InterstitialIds.size()); };
    // An empty list has to leave above, since no index would ever be valid and this loop would not
    // end. With three identifiers, an id of 7 and the counter at 0, the counter moves to 1 and id
    // becomes 1; with the counter at 2, both fall back to 0.
    while (!valid(id)) {
        interstitialCounter += 1;
        if (valid(interstitialCounter)) {
            id = interstitialCounter;
        } else {
            id = 0;
            interstitialCounter = 0;
        }
    }
    interstitial_reload_.due = -1;  // this load is the one that waited
    if (interstitial) interstitial->destroy();
    interstitial = std::make_shared<eng::InterstitialAd>(InterstitialIds[size_t(id)]);
    interstitial->set_listener({
        .loaded = relay(&MobAdsNetwork::HandleInterstitialLoaded),
        .failed_to_load = relay(&MobAdsNetwork::HandleInterstitialFailedToLoad),
        .opening = relay(&MobAdsNetwork::HandleInterstitialOpened),
        .closed = relay(&MobAdsNetwork::HandleInterstitialClosed),
        .leaving_application = relay(&MobAdsNetwork::HandleInterstitialLeftApplication),
    });
    interstitial->load(CreateAdRequest());
}

void MobAdsNetwork::HandleInterstitialLoaded() {
    log::info("HandleInterstitialLoaded event received");
    interstitial_reload_.backoff.filled();
}

// The next identifier is asked for once the back-off's wait is over.
void MobAdsNetwork::HandleInterstitialFailedToLoad(const std::string& message) {
    log::info("HandleInterstitialFailedToLoad event received with message: " + message);
    // Cuts off the failed advert's events now, as the object stays in interstitial until the
    // reload replaces it.
    if (interstitial) interstitial->clear_listener();
    ReloadLater(interstitial_reload_);
}

void MobAdsNetwork::HandleInterstitialOpened() {
    log::info("HandleInterstitialOpened event received");
    FullScreenOpened();
}

void MobAdsNetwork::HandleInterstitialClosed() {
    log::info("HandleInterstitialClosed event received");
    if (interstitial) interstitial->clear_listener();
    LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialLeftApplication() {
    log::info("HandleInterstitialLeftApplication event received");
}

// --- rewarded

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    rewarded_reload_.due = -1;  // this load is the one that waited
    if (rewardedAd) rewardedAd->destroy();
    rewardedAd = std::make_shared<eng::RewardedAd>(RewardedVideoId);
    rewardedAd->set_listener({
        .loaded = relay(&MobAdsNetwork::HandleRewardedAdLoaded),
        .failed_to_load = relay(&MobAdsNetwork::HandleRewardedAdFailedToLoad),
        .opening = relay(&MobAdsNetwork::HandleRewardedAdOpening),
        .closed = relay(&MobAdsNetwork::HandleRewardedAdClosed),
        .failed_to_show = relay(&MobAdsNetwork::HandleRewardedAdFailedToShow),
        .earned_reward = relay(&MobAdsNetwork::HandleUserEarnedReward),
    });
    rewardedAd->load(CreateAdRequest());
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    if (!rewardedAd) {
        // With no advert made, as before Initialized or with rewardedAdUsed off, the request
        // counts as failed, so the caller still gets an outcome.
        if (Fail) Fail();
        return;
    }
    // The callbacks are kept only for an advert that really shows, so an
    // earlier request still showing keeps its own.
    if (!rewardedAd->is_loaded()) {
        if (Fail) Fail();
        log::info("Rewarded ad is not ready yet");
        return;
    }
    successAction = std::move(Success);
    failAction = std::move(Fail);
    rewardedAd->show();
}

void MobAdsNetwork::EndRewardedRequest(bool earned) {
    // The chosen callback is moved out and both slots are emptied before it runs, so a callback
    // that asks for another rewarded advert can store a new pair without losing it here. A
    // moved-from std::function is not promised to be empty, hence the explicit nullptr.
    std::function<void()> done = earned ? std::move(successAction) : std::move(failAction);
    successAction = nullptr;
    failAction = nullptr;
    if (done) done();
}

void MobAdsNetwork::RemoveRewardedEvents() {
    if (rewardedAd) rewardedAd->clear_listener();
}

void MobAdsNetwork::HandleRewardedAdLoaded() {
    log::info("RewardedAdLoaded event received");
    rewarded_reload_.backoff.filled();
}

void MobAdsNetwork::HandleRewardedAdFailedToLoad(const std::string& message) {
    RemoveRewardedEvents();
    ReloadLater(rewarded_reload_);
    log::info("RewardedAdFailedToLoad event received with message: " + message);
}

// A rewarded advert is the child's own choice and is never held back, but
// it counts as a full-screen advert for the interstitials' gap.
void MobAdsNetwork::HandleRewardedAdOpening() {
    log::info("RewardedAdOpening event received");
    FullScreenOpened();
}

void MobAdsNetwork::HandleRewardedAdFailedToShow(const std::string& message) {
    // The listener goes first, so that a late closed event from this advert cannot start a second
    // load on top of the one below.
    RemoveRewardedEvents();
    EndRewardedRequest(false);
    CreateAndLoadRewardedAd();
    log::info("RewardedAdFailedToShow event received with message: " + message);
}

// Success runs as soon as the reward is earned. A closed event that follows finds both callbacks
// already empty and only loads the next advert.
void MobAdsNetwork::HandleUserEarnedReward(const eng::AdReward&) { EndRewardedRequest(true); }

void MobAdsNetwork::HandleRewardedAdClosed() {
    // Closed before its reward: the request ends with no callback.
    successAction = nullptr;
    failAction = nullptr;
    RemoveRewardedEvents();
    CreateAndLoadRewardedAd();
    log::info("RewardedAdClosed event received");
}

// --- the store page

void MobAdsNetwork::RateUs() { links::open(links::Address::StorePage); }

namespace ads {
void InitializeAds() {
    // instance is null until a manager has claimed it and again after that manager is destroyed;
    // the call is then dropped.
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
}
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
