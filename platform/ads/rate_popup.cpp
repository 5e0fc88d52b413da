/*
 * Counts launches and custom events in the preferences and decides from them when to put up a card
 * asking for a rating. Creating the component runs awake(), which claims the single slot and books
 * the launch; later calls read the counters back from the preferences, so nothing is cached here.
 * ShowIfConditionsMet() draws the card and covers the game, and Close() undoes both. The card's
 * buttons come back in through the shared instance pointer.
 */
#include "platform/ads/rate_popup.h"

#include <chrono>
#include <cstdint>
#include <limits>

#include "platform/ads/detail/overlay.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace eng {

namespace {
using namespace overlay;

// Above the adverts, below the parental gate.
constexpr int kOrder = 960;
constexpr Vec4 kCard{200, 120, 560, 400};

Prefs& prefs() { return Engine::current().prefs(); }

int device_today() {
    using namespace std::chrono;
    // floor rounds down to whole days since 1970 in UTC, so 36 hours after the epoch gives 1, and
    // the day turns at midnight UTC, not local midnight.
    return int(floor<days>(system_clock::now()).time_since_epoch().count());
}
int day_now() { return RatePopup::today ? RatePopup::today() : device_today(); }

// The counters live in a file a person can edit: a count at the end of the
// int range stays there.
int one_more(int n) { return n < std::numeric_limits<int>::max() ? n + 1 : n; }

// A first day no launch can have had (before 1970, or further ahead than a
// clock set wrong would put it) is taken as today.
int first_day_or_today(int first_day, int today) {
    constexpr int64_t kPast = 366 * 100, kAhead = 366;
    // Taken in 64 bits, since a stored day near the int limits would overflow. With today at
    // 20000, a first day of 20366 is kept and 20367 becomes 20000.
    const int64_t away = int64_t(first_day) - today;
    return first_day < 0 || away < -kPast || away > kAhead ? today : first_day;
}
}  // namespace

bool RatePopup::conditions_met(const RateCounters& c, int today, const RateConditions& need) {
    // A first day kept from the near future makes this negative, which holds the popup back until
    // the clock catches up.
    const int64_t days = int64_t(today) - first_day_or_today(c.first_day, today);
    return c.done == 0 && c.launches >= need.launches && c.events >= need.events && days >= need.days;
}

void RatePopup::describe(Describer<RatePopup>& d) {
    d.method("ShowIfConditionsMet", &RatePopup::ShowIfConditionsMet);
    d.method("IncrementCustomEventCount", &RatePopup::IncrementCustomEventCount);
}

RatePopup& RatePopup::Instance() {
    if (!instance_) instance_ = &layer("RatePopup").add<RatePopup>();
    return *instance_;
}

void RatePopup::awake() {
    // A duplicate leaves here, before it could count a second launch.
    if (!claim_single(*this, instance_)) return;
    // One instance a run: this is a launch.
    Prefs& p = prefs();
    p.set_int(kLaunchesKey, one_more(p.get_int(kLaunchesKey)));
    const int today = day_now();
    // Day 0 passes the range check, so a missing key needs its own test.
    if (!p.has_key(kFirstDayKey) || first_day_or_today(p.get_int(kFirstDayKey), today) != p.get_int(kFirstDayKey))
        p.set_int(kFirstDayKey, today);
}

void RatePopup::on_destroy() { release_single(*this, instance_); }

RateCounters RatePopup::counters() const {
    Prefs& p = prefs();
    return {p.get_int(kLaunchesKey), p.get_int(kEventsKey), p.get_int(kFirstDayKey, day_now()), p.get_int(kDoneKey)};
}

void RatePopup::IncrementCustomEventCount() {
    Prefs& p = prefs();
    p.set_int(kEventsKey, one_more(p.get_int(kEventsKey)));
}

bool RatePopup::showing() const { return shown(object(), "RateCard"); }

void RatePopup::update() {
    // The back key is only taken while the card shows; otherwise it stays available to others.
    if (showing() && Engine::current().take_back(object())) Close();
}

void RatePopup::ShowIfConditionsMet() {
    // Close() leaves shown_this_run_ set, so a closed popup stays away for this run.
    if (shown_this_run_ || showing() || !conditions_met(counters(), day_now(), conditions)) return;
    shown_this_run_ = true;
    draw();
    Engine::current().cover(object(), false);
}

void RatePopup::draw() {
    SceneObject& card = element(object(), "RateCard");
    // The callbacks look up instance_ when pressed, so a press after the component is gone does
    // nothing.
    auto me = [](void (RatePopup::*f)()) {
        return [f] {
            if (instance_) (instance_->*f)();
        };
    };
    dialog(card, "Rate", kCard, kOrder, me(&RatePopup::Close));
    text(card, "RateTitle", {kCard.x + 30, 420, kCard.z - 150, 70}, "Enjoying the game?", 40, kCocoa, kOrder + 2);
    text(card, "RateBody", {kCard.x + 30, 300, kCard.z - 60, 100}, "A grown-up can give it stars in the store.", 30,
         kCocoa, kOrder + 2);
    // The buttons span x 240 to 470 and 490 to 720 on a card from 200 to 760, leaving 40 at both
    // edges.
    button(card, "RateNow", {kCard.x + 40, 170, 230, 90}, "Rate it", 34, kGreen, kOrder + 3, me(&RatePopup::RateNow));
    button(card, "RateNever", {kCard.x + 290, 170, 230, 90}, "Never ask", 30, Color{0.62f, 0.45f, 0.33f, 1},
           kOrder + 3, me(&RatePopup::NeverAsk));
    card.set_active(true);
}

void RatePopup::Close() {
    set_shown(object(), "RateCard", false);
    Engine::current().uncover(object());
}

void RatePopup::NeverAsk() {
    // conditions_met() accepts only 0, so 2 blocks the popup just as 1 does.
    prefs().set_int(kDoneKey, 2);
    Close();
}

void RatePopup::RateNow() {
    Close();
    if (!rate_action) {
        log::warning("rate popup: no store page to open");
        return;
    }
    // Rated once the page really went out (a grown-up passed the gate).
    rate_action([] {
        // The callback may run after the engine has gone, hence try_current().
        if (Engine* e = Engine::try_current()) e->prefs().set_int(kDoneKey, 1);
    });
}

}  // namespace eng
