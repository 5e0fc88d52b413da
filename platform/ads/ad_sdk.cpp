/*
 * Simulates an ad network with a clock and a queue of events. start_load numbers and records a
 * load, and finish_load later decides whether it fills and picks a house advert. Showing and
 * closing change state and screen at once but report through post, and update hands those events
 * to deliver on a later tick. Adverts are held by weak pointers, so neither the queue nor the
 * screens keep one alive. Each update handles the back key, advances the clock, then runs
 * completions, due events, screen preparation and the reward countdown, in that order.
 */
#include "platform/ads/ad_sdk.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/detail/ad_screen.h"
#include "platform/ads/detail/overlay.h"
#include "platform/assets/asset_library.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"

namespace eng {

const char* ad_kind_name(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
    }
    return "";
}

// Compares with the names ad_fill_name gives, so both directions share one spelling. The match is
// exact, and on an unknown word `out` keeps its value.
bool parse_ad_fill(const std::string& word, AdFill& out) {
    for (AdFill f : {AdFill::Always, AdFill::Never, AdFill::Alternate})
        if (word == ad_fill_name(f)) {
            out = f;
            return true;
        }
    return false;
}

const char* ad_fill_name(AdFill fill) {
    switch (fill) {
        case AdFill::Always: return "always";
        case AdFill::Never: return "never";
        case AdFill::Alternate: return "alternate";
    }
    return "";
}

namespace {
// "keywords: game; extras: npa=1"
std::string describe_request(const AdRequest& r) {
    std::string s = "keywords:";
    for (const std::string& k : r.keywords) s += " " + k;
    if (!r.extras.empty()) {
        s += "; extras:";
        for (const auto& [key, value] : r.extras) s += " " + key + "=" + value;
    }
    return s;
}

std::string countdown_words(double seconds_left) {
    // Rounds up, so 3.2 seconds reads 4. The small subtraction keeps a rounding excess such as
    // 4.0000001 from reading 5, and the lower bound keeps the text from reaching 0.
    return "A star for you in " + std::to_string(std::max(1, int(std::ceil(seconds_left - 1e-6))));
}
}  // namespace

// --- the adverts

void Ad::load(const AdRequest& request) {
    // A load still in flight may be replaced: the new one gets a higher number, and deliver drops
    // the old result.
    if (state_ == State::Destroyed || state_ == State::Showing) return;
    AdSdk::instance().start_load(*this, request);
}

void Ad::destroy() {
    if (state_ == State::Destroyed) return;
    // Read before the state is overwritten. With the state already Destroyed, dismiss clears the
    // screen without turning the advert into a Used one.
    bool was_showing = state_ == State::Showing;
    state_ = State::Destroyed;
    clear_listener();
    // Uses current(), not instance(), so destroying an advert doesn't create an SDK just to tell
    // it.
    if (AdSdk* s = AdSdk::current()) {
        if (was_showing) s->dismiss(*this);
        s->refresh_banner();
    }
}

void BannerView::show() {
    visible_ = true;
    if (AdSdk* s = AdSdk::current()) s->refresh_banner();
}

void BannerView::hide() {
    visible_ = false;
    if (AdSdk* s = AdSdk::current()) s->refresh_banner();
}

void InterstitialAd::show() {
    AdSdk* s = AdSdk::current();
    if (!s || !is_loaded() || s->full_screen()) return;
    s->present(*this);
}

void RewardedAd::show() {
    AdSdk* s = AdSdk::current();
    if (!s || destroyed()) return;
    // Unlike an interstitial, which returns silently, a rewarded advert reports why it can't show,
    // since the child asked for it and the game may be waiting for an answer.
    if (!is_loaded())
        s->post(*this, AdSdk::Event::FailedToShow, 0, "The rewarded ad is not loaded");
    else if (s->full_screen())
        s->post(*this, AdSdk::Event::FailedToShow, 0, "Another ad is showing");
    else
        s->present(*this);
}

// --- the SDK

AdSettings& AdSdk::defaults() {
    static AdSettings s;
    return s;
}

AdSdk& AdSdk::instance() {
    if (!instance_) instance_ = &overlay::layer("AdsSdk").add<AdSdk>();
    return *instance_;
}

void AdSdk::describe(Describer<AdSdk>& d) {
    d.dump([](const AdSdk& s, Json& j) {
        j["initialized"] = s.initialized_;
        j["fill"] = ad_fill_name(s.settings.fill);
        j["requests"] = s.requests_.size();
    });
}

void AdSdk::awake() {
    if (!claim_single(*this, instance_)) return;
    settings = defaults();
    // What it shows, there from the start and hidden until it has an
    // advert; the screen built ahead for a second advert and the banners
    // built ahead never show.
    for (const char* part : {"AdBanner", "AdScreen", "AdScreenAhead", "AdBannersAhead"})
        overlay::element(object(), part).set_active(false);
}

void AdSdk::on_destroy() { release_single(*this, instance_); }

void AdSdk::initialize(std::function<void()> done) {
    // Later calls don't restart the wait; they just queue their completion. Even when the SDK is
    // ready, `done` runs from update, not inside this call.
    if (!initializing_ && !initialized_) {
        initializing_ = true;
        init_due_ = clock() + settings.init_seconds;
        log::info(std::string("ads sdk: initializing, mediation consent ") + (mediation_consent_ ? "true" : "false"));
    }
    if (done) init_waiting_.push_back({std::move(done), tick_});
}

void AdSdk::set_mediation_consent(bool consent) { mediation_consent_ = consent; }

bool AdSdk::banner_on_screen() const { return overlay::shown(object(), "AdBanner"); }

void AdSdk::post(Ad& ad, Event e, double delay, std::string message, uint64_t load) {
    // The tick is stored with the due time because a delay of 0 is due at once: the tick check in
    // update is what keeps the event out of the current step.
    pending_.push_back(Pending{ad.weak_from_this(), e, std::move(message), load, clock() + delay, tick_});
}

void AdSdk::start_load(Ad& ad, const AdRequest& request) {
    ad.state_ = Ad::State::Loading;
    ad.last_request_ = request;
    // Numbers start at 1 and grow with the request list, which is not trimmed here, so each load
    // has its own. 0 is left for events that belong to no load.
    ad.load_ = requests_.size() + 1;
    requests_.push_back(AdRequestRecord{ad.load_, ad.kind(), ad.unit_id(), request, clock()});
    log::info("ad request " + std::to_string(ad.load_) + ": " + ad_kind_name(ad.kind()) + " " + ad.unit_id() + " (" +
              describe_request(request) + ")");
    if (ad.kind() == AdKind::Banner) {
        banner_ = ad.weak_from_this();
        // The state is already Loading, so this takes down a strip that was showing until the new
        // load fills.
        refresh_banner();
        build_banners_ahead();
    }
    post(ad, Event::LoadDone, settings.load_seconds, "", ad.load_);
}

bool AdSdk::fills() {
    // Counts in every mode. Under Alternate the first request fails, the second fills, the third
    // fails; the count is shared by all kinds of advert.
    ++fills_asked_;
    switch (settings.fill) {
        case AdFill::Always: return true;
        case AdFill::Never: return false;
        case AdFill::Alternate: return fills_asked_ % 2 == 0;
    }
    return false;
}

void AdSdk::read_adverts() {
    if (adverts_read_) return;
    // Set before reading, so a failed read isn't repeated on each load; later loads then fail with
    // "No house adverts".
    adverts_read_ = true;
    adverts_ = load_house_ads(Engine::current().assets().root(), adverts_why_);
    if (!adverts_) log::warning("ads sdk: no house adverts to serve: " + adverts_why_);
}

void AdSdk::build_banners_ahead() {
    if (banners_ahead_) return;
    read_adverts();
    if (!adverts_) return;
    banners_ahead_ = true;
    SceneObject& ahead = overlay::element(object(), "AdBannersAhead");
    for (size_t i = 0; i < adverts_->size(); ++i)
        ad_screen::build_banner(ahead, (*adverts_)[i], "AdBannerAhead" + std::to_string(i + 1));
    expect_screens_ahead();
}

void AdSdk::finish_load(Ad& ad) {
    read_adverts();
    // fills() stands on the left so its count advances even when there are no adverts to serve.
    bool filled = fills() && adverts_;
    AdListener l = ad.listener_;  // a handler may change the listener
    if (filled) {
        ad.state_ = Ad::State::Loaded;
        // Takes the adverts in turn across all kinds: with three adverts, successive fills get 0,
        // 1, 2, 0.
        ad.advert_ = int(filled_++ % adverts_->size());
        if (ad.kind() == AdKind::Banner)
            banner_backoff_.filled(), refresh_banner();
        else
            get_ready(ad);
        if (l.loaded) guarded(this, "advert loaded", l.loaded);
        return;
    }
    ad.state_ = Ad::State::Failed;
    std::string why = adverts_ ? "No fill" : "No house adverts";
    // A banner tries again by itself, as a device's banner view refreshes,
    // less often while nothing fills.
    if (ad.kind() == AdKind::Banner)
        post(ad, Event::Retry,
             banner_backoff_.failed(settings.banner_retry_seconds, settings.banner_retry_longest_seconds), "",
             ad.load_);
    // The retry is queued already. If the handler loads again itself, the advert gets a new number
    // and the queued retry lapses in deliver.
    if (l.failed_to_load) guarded(this, "advert failed to load", [&] { l.failed_to_load(why); });
}

void AdSdk::deliver(const Pending& p) {
    // The shared pointer held here keeps the advert alive through its handler, even if the handler
    // drops the game's last reference.
    std::shared_ptr<Ad> ad = p.ad.lock();
    if (!ad || ad->destroyed()) return;
    AdListener l = ad->listener_;
    auto call = [&](const std::function<void()>& f, const char* what) {
        if (f) guarded(this, what, f);
    };
    switch (p.event) {
        case Event::LoadDone:
            // A result counts only for the current load. If load 5 replaced load 4 in flight, the
            // event for 4 finds load_ at 5 and is ignored.
            if (ad->load_ == p.load && ad->state_ == Ad::State::Loading) finish_load(*ad);
            break;
        case Event::Retry:
            if (ad->load_ == p.load && ad->state_ == Ad::State::Failed) start_load(*ad, ad->last_request_);
            break;
        case Event::Opening: call(l.opening, "advert opening"); break;
        case Event::Closed: call(l.closed, "advert closed"); break;
        case Event::FailedToShow:
            if (l.failed_to_show) guarded(this, "advert failed to show", [&] { l.failed_to_show(p.message); });
            break;
        case Event::EarnedReward:
            if (l.earned_reward) guarded(this, "advert reward", [&] { l.earned_reward(AdReward{}); });
            break;
        case Event::Loaded:
        case Event::FailedToLoad: break;  // reported by finish_load
    }
}

const HouseAd* AdSdk::advert(const Ad& ad) const {
    // The index is -1 until a load first fills, so the caller gets null for an advert with nothing
    // to show.
    if (!adverts_ || ad.advert_ < 0 || size_t(ad.advert_) >= adverts_->size()) return nullptr;
    return &(*adverts_)[size_t(ad.advert_)];
}

void AdSdk::refresh_banner() {
    // The cast holds because start_load stores an advert in banner_ only when its kind is Banner,
    // which BannerView alone passes.
    auto ad = std::static_pointer_cast<BannerView>(banner_.lock());
    const HouseAd* shown = ad && ad->visible() && ad->is_loaded() ? advert(*ad) : nullptr;
    if (shown)
        ad_screen::show_banner(object(), *shown);
    else
        ad_screen::hide_banner(object());
}

namespace {
// The likeliest full-screen advert's screen, the one that shows; the other's, only ever built hidden.
const char* const kFullScreens[] = {"AdScreen", "AdScreenAhead"};

void close_the_full_screen() {
    if (AdSdk* s = AdSdk::current()) s->close_full_screen();
}
}  // namespace

void AdSdk::get_ready(Ad& ad) {
    loaded_full_.push_back(ad.weak_from_this());
    choose_ready();
}

void AdSdk::choose_ready() {
    // Drops adverts that are gone, shown or loading again, so the list holds just those that could
    // show now.
    std::erase_if(loaded_full_, [](const std::weak_ptr<Ad>& w) {
        std::shared_ptr<Ad> ad = w.lock();
        return !ad || !ad->is_loaded();
    });
    // The interstitial first: the game shows it by itself, a rewarded one
    // only when the child asks; the first loaded of each. None while an
    // advert is up: its screen is the one on show.
    std::shared_ptr<Ad> interstitial, rewarded;
    if (!full_screen())
        for (const std::weak_ptr<Ad>& w : loaded_full_)
            if (std::shared_ptr<Ad> ad = w.lock(); advert(*ad)) {
                std::shared_ptr<Ad>& first = ad->kind() == AdKind::Interstitial ? interstitial : rewarded;
                if (!first) first = ad;
            }
    std::vector<std::shared_ptr<Ad>> ready;
    for (const std::shared_ptr<Ad>& ad : {interstitial, rewarded})
        if (ad) ready.push_back(ad);
    // Compares by identity and order. update calls this every tick, so without the early return
    // the hidden screens would be rebuilt each frame. While an advert is up the list empties,
    // which makes the screens get built again after it closes.
    const bool same = ready.size() == ready_.size() &&
                      std::equal(ready.begin(), ready.end(), ready_.begin(),
                                 [](const std::shared_ptr<Ad>& a, const std::weak_ptr<Ad>& b) { return a == b.lock(); });
    if (same) return;
    ready_.assign(ready.begin(), ready.end());
    // The likeliest in the screen that shows; the other in one only ever
    // built hidden, for its poster and texts to be made too.
    for (size_t i = 0; i < ready.size(); ++i) {
        // The slot follows the order, not the kind: a rewarded advert alone takes AdScreen, but
        // behind an interstitial it takes AdScreenAhead.
        const bool is_rewarded = ready[i]->kind() == AdKind::Rewarded;
        ad_screen::build_full(object(), *advert(*ready[i]), is_rewarded ? countdown_words(settings.reward_seconds) : "",
                              close_the_full_screen, kFullScreens[i]);
    }
    expect_screens_ahead();
}

void AdSdk::expect_screens_ahead() {
    std::vector<SceneObject*> screens;
    for (size_t i = 0; i < ready_.size(); ++i) screens.push_back(&overlay::element(object(), kFullScreens[i]));
    // Last: whichever advert a banner fills with, its poster and headline
    // are made before the strip shows them.
    if (banners_ahead_) screens.push_back(&overlay::element(object(), "AdBannersAhead"));
    Engine::current().scenes().expect_screens(std::move(screens));
}

void AdSdk::present(Ad& ad) {
    const HouseAd* shown = advert(ad);
    if (!shown) return;
    ad.state_ = Ad::State::Showing;
    full_screen_ = ad.weak_from_this();
    bool rewarded = ad.kind() == AdKind::Rewarded;
    countdown_ = rewarded ? settings.reward_seconds : 0;
    ad_screen::show_full(object(), *shown, rewarded ? countdown_words(countdown_) : "", close_the_full_screen);
    Engine::current().cover(object(), pause_while_shown_);
    post(ad, Event::Opening);
}

void AdSdk::dismiss(Ad& ad) {
    // Used is no longer loaded, so showing again needs a new load.
    if (ad.state_ == Ad::State::Showing) ad.state_ = Ad::State::Used;
    full_screen_.reset();
    countdown_ = 0;
    ad_screen::hide_full(object());
    Engine::current().uncover(object());
}

void AdSdk::close_full_screen() {
    std::shared_ptr<Ad> ad = full_screen();
    // A second close in the same frame finds no advert and posts no second Closed event.
    if (!ad) return;
    dismiss(*ad);
    post(*ad, Event::Closed);
}

// With now_ at 10.0 and a frame of 0.02, a caller before this frame's update gets 10.02;
// afterwards now_ is itself 10.02, so both get the same time.
double AdSdk::clock() const { return stepped_in_ == time::frame() ? now_ : now_ + time::delta(); }

void AdSdk::update() {
    // The back key closes a full-screen advert, as its close button does.
    if (full_screen() && Engine::current().take_back(object())) close_full_screen();
    now_ += time::delta();
    ++tick_;
    stepped_in_ = time::frame();
    if (initializing_ && now_ >= init_due_ - 1e-9) {
        initializing_ = false;
        initialized_ = true;
        log::info("ads sdk: initialized");
    }
    if (initialized_) {
        // Completions asked for in an earlier frame; one asked for from
        // inside a completion waits for the next.
        std::vector<std::pair<std::function<void()>, uint64_t>> waiting;
        // Swapped out first because a completion may call initialize, which would otherwise grow
        // the list being walked.
        waiting.swap(init_waiting_);
        for (auto& [done, asked] : waiting)
            if (asked < tick_)
                guarded(this, "ads initialized", done);
            else
                init_waiting_.push_back({std::move(done), asked});
    }

    std::vector<Pending> due;
    auto is_due = [&](const Pending& p) { return p.posted < tick_ && p.due <= now_ + 1e-9; };
    for (const Pending& p : pending_)
        if (is_due(p)) due.push_back(p);
    // Due events leave the queue before delivery, since handlers may post new ones. Those carry
    // the current tick and wait for the next update; the due ones go out in the order posted.
    std::erase_if(pending_, is_due);
    for (const Pending& p : due) deliver(p);
    choose_ready();

    // The rewarded poster plays to its end, then rewards and closes.
    if (auto ad = full_screen(); ad && ad->kind() == AdKind::Rewarded) {
        countdown_ -= time::delta();
        if (countdown_ > 1e-9) {
            ad_screen::set_countdown(object(), countdown_words(countdown_));
        } else {
            dismiss(*ad);
            // Posted before Closed so the reward arrives first. Closing early goes through
            // close_full_screen, which posts Closed alone and gives no reward.
            post(*ad, Event::EarnedReward);
            post(*ad, Event::Closed);
        }
    }
}

}  // namespace eng
