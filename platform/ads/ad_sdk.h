#pragma once
// The advertising SDK as the game sees one: initialise with a completion,
// a mediation consent flag, banner, interstitial and rewarded adverts with
// their events, and the setting that pauses the app while an advert covers
// it. This one is local and offline: it serves house adverts (posters from
// the game's own art, house_ads.h), every load takes a simulated network
// time and fills or fails by a setting, and every event is delivered on the
// main thread in a later frame, never inside the call that caused it.
//
// The SDK lives on an object of its own, kept across loads ("AdsSdk"),
// which also holds what it shows: the banner strip at the very top of the
// screen ("AdBanner") and the full-screen advert ("AdScreen", with its close
// button "AdClose" shown at once). A full-screen advert covers the game
// (Engine::cover): the world stands still under it, and with the pause
// setting on its sound pauses too.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/ads/house_ads.h"
#include "platform/ads/load_backoff.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace eng {

/// The three kinds of advert.
enum class AdKind { Banner, Interstitial, Rewarded };
/// The kind as the log writes it.
const char* ad_kind_name(AdKind kind);

/// A banner's size (one: the strip).
enum class AdSize { SmartBanner };
/// Where a banner sits (one: the top).
enum class AdPosition { Top };

class AdSdk;

// One advert: its unit identifier, its state and its listener. Made with
// std::make_shared; the game owns it, the SDK only looks at it.
/// One advert the game asked for: its unit, state and listener.
class Ad : public std::enable_shared_from_this<Ad> {
public:
    virtual ~Ad() = default;
    /// Banner, interstitial or rewarded.
    AdKind kind() const { return kind_; }
    /// The ad unit it was made for.
    const std::string& unit_id() const { return unit_; }

    /// Where its events go.
    void set_listener(AdListener listener) { listener_ = std::move(listener); }
    const AdListener& listener() const { return listener_; }
    /// Its events go nowhere from now on.
    void clear_listener() { listener_ = {}; }
    /// Asks the network for an advert; loaded or failed_to_load follows.
    void load(const AdRequest& request);
    /// A load filled and it has not shown yet.
    bool is_loaded() const { return state_ == State::Loaded; }
    /// It is on screen.
    bool showing() const { return state_ == State::Showing; }
    /// No more events; off the screen.
    void destroy();
    /// destroy() was called.
    bool destroyed() const { return state_ == State::Destroyed; }

protected:
    Ad(AdKind kind, std::string unit) : kind_(kind), unit_(std::move(unit)) {}

private:
    friend class AdSdk;
    enum class State { Idle, Loading, Loaded, Failed, Showing, Used, Destroyed };
    AdKind kind_;
    std::string unit_;
    AdListener listener_;
    State state_ = State::Idle;
    uint64_t load_ = 0;       // the number of the load in flight or last made
    AdRequest last_request_;  // a banner tries it again by itself
    int advert_ = -1;         // index into the house adverts once filled
};

/// The banner strip at the top of the screen.
class BannerView : public Ad {
public:
    BannerView(std::string unit, AdSize size, AdPosition position) : Ad(AdKind::Banner, std::move(unit)) {
        (void)size, (void)position;  // every house banner is the strip at the top
    }
    /// Shows it from its load on until hidden.
    void show();
    /// Takes it off the screen until shown again.
    void hide();
    /// Shown, whether loaded or not.
    bool visible() const { return visible_; }

private:
    bool visible_ = true;
};

/// A full-screen advert with a close button.
class InterstitialAd : public Ad {
public:
    explicit InterstitialAd(std::string unit) : Ad(AdKind::Interstitial, std::move(unit)) {}
    /// Covers the screen when loaded; each load shows once.
    void show();
};

/// A full-screen poster that rewards once its countdown ends.
class RewardedAd : public Ad {
public:
    explicit RewardedAd(std::string unit) : Ad(AdKind::Rewarded, std::move(unit)) {}
    // Plays its poster with a countdown, then rewards; failed_to_show when
    // it is not loaded.
    void show();
};

/// One load the SDK was asked for, kept for tests and the log.
struct AdRequestRecord {
    uint64_t number = 0;
    AdKind kind = AdKind::Banner;
    std::string unit;
    AdRequest request;
    double time = 0;  // the SDK's clock when asked
};

/// The advertising SDK's local stand-in: it serves the game's own house adverts.
class AdSdk : public Component {
public:
    /// The settings a new SDK starts from (the command line sets them).
    static AdSettings& defaults();
    /// The SDK of the running scene, made on first use.
    static AdSdk& instance();
    /// The SDK, if one exists.
    static AdSdk* current() { return instance_; }

    AdSettings settings;

    /// Starts the SDK once; `done` runs when it is ready.
    void initialize(std::function<void()> done);
    /// initialize() has completed.
    bool initialized() const { return initialized_; }
    /// The consent flag of the mediation adapter for a second network.
    void set_mediation_consent(bool consent);
    /// The consent flag as set.
    bool mediation_consent() const { return mediation_consent_; }
    /// Pause the app (game time and sound) while an advert covers it.
    void set_pause_while_shown(bool on) { pause_while_shown_ = on; }
    /// The pause setting as set.
    bool pause_while_shown() const { return pause_while_shown_; }

    /// Every load asked for so far.
    const std::vector<AdRequestRecord>& requests() const { return requests_; }
    /// The full-screen advert up now, if any.
    std::shared_ptr<Ad> full_screen() const { return full_screen_.lock(); }
    /// A loaded banner is shown.
    bool banner_on_screen() const;
    /// The rewarded poster's seconds left (0 when none plays).
    double countdown() const { return countdown_; }
    /// Closes the full-screen advert (its close button).
    void close_full_screen();
    // The SDK's clock: game seconds it has run, this frame's included when
    // asked before its own step of the frame (so a load asked for from any
    // component takes the network's whole time).
    /// Game seconds the SDK has run.
    double clock() const;

    void awake() override;
    void update() override;
    void on_destroy() override;
    static void describe(Describer<AdSdk>& d);

private:
    friend class Ad;
    friend class BannerView;
    friend class InterstitialAd;
    friend class RewardedAd;
    enum class Event { LoadDone, Loaded, FailedToLoad, Opening, Closed, FailedToShow, EarnedReward, Retry };
    struct Pending {
        std::weak_ptr<Ad> ad;
        Event event;
        std::string message;
        uint64_t load = 0;  // LoadDone, Retry: the load it belongs to
        double due = 0;
        uint64_t posted = 0;  // the tick it was posted in
    };

    void start_load(Ad& ad, const AdRequest& request);
    void post(Ad& ad, Event e, double delay = 0, std::string message = "", uint64_t load = 0);
    void deliver(const Pending& p);
    void finish_load(Ad& ad);
    void present(Ad& ad);
    void dismiss(Ad& ad);
    void refresh_banner();
    // A full-screen advert has loaded: its screen built and kept hidden.
    void get_ready(Ad& ad);
    // The loaded adverts likely to show next (an interstitial, a rewarded
    // one) have their screens built, hidden, and named for the drawing;
    // none once none is loaded (shown, failed, gone) or while one is up.
    void choose_ready();
    // Names for the drawing the screens built hidden: the ready adverts',
    // then the banners built ahead.
    void expect_screens_ahead();
    // A banner is loading: a strip for each advert it may fill with, built
    // hidden, so the one it shows has its poster and texts made already.
    void build_banners_ahead();
    void read_adverts();
    const HouseAd* advert(const Ad& ad) const;
    bool fills();

    static inline AdSdk* instance_ = nullptr;
    double now_ = 0;
    uint64_t tick_ = 0;
    uint64_t stepped_in_ = 0;  // the engine frame of its last step
    bool initializing_ = false, initialized_ = false;
    double init_due_ = 0;
    /// Completions waiting for initialization, with the tick they were asked in.
    std::vector<std::pair<std::function<void()>, uint64_t>> init_waiting_;
    bool mediation_consent_ = false;
    bool pause_while_shown_ = false;
    std::vector<Pending> pending_;
    std::vector<AdRequestRecord> requests_;
    uint64_t fills_asked_ = 0, filled_ = 0;
    std::optional<std::vector<HouseAd>> adverts_;
    std::string adverts_why_;
    bool adverts_read_ = false;
    bool banners_ahead_ = false;
    std::weak_ptr<Ad> banner_;       // the banner that was last loaded
    LoadBackoff banner_backoff_;     // its own tries again
    std::weak_ptr<Ad> full_screen_;  // the interstitial or rewarded up now
    // The full-screen adverts loaded and not shown yet, and those of them
    // whose screens are built, hidden, so their pictures and texts are made
    // before they show.
    std::vector<std::weak_ptr<Ad>> loaded_full_;
    std::vector<std::weak_ptr<Ad>> ready_;
    double countdown_ = 0;
};

}  // namespace eng
