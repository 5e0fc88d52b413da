#include "platform/ads/rate_popup.h"

#include <chrono>

#include "platform/ads/overlay.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/single_instance.h"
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
    return int(floor<days>(system_clock::now()).time_since_epoch().count());
}
int day_now() { return RatePopup::today ? RatePopup::today() : device_today(); }
}  // namespace

bool RatePopup::conditions_met(const RateCounters& c, int today, const RateConditions& need) {
    return c.done == 0 && c.launches >= need.launches && c.events >= need.events && today - c.first_day >= need.days;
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
    if (!claim_single(*this, instance_)) return;
    // One instance a run: this is a launch.
    Prefs& p = prefs();
    p.set_int(kLaunchesKey, p.get_int(kLaunchesKey) + 1);
    if (!p.has_key(kFirstDayKey)) p.set_int(kFirstDayKey, day_now());
}

void RatePopup::on_destroy() { release_single(*this, instance_); }

RateCounters RatePopup::counters() const {
    Prefs& p = prefs();
    return {p.get_int(kLaunchesKey), p.get_int(kEventsKey), p.get_int(kFirstDayKey, day_now()), p.get_int(kDoneKey)};
}

void RatePopup::IncrementCustomEventCount() {
    Prefs& p = prefs();
    p.set_int(kEventsKey, p.get_int(kEventsKey) + 1);
}

bool RatePopup::showing() const { return shown(object(), "RateCard"); }

void RatePopup::update() {
    if (showing() && Engine::current().take_back(object())) Close();
}

void RatePopup::ShowIfConditionsMet() {
    if (shown_this_run_ || showing() || !conditions_met(counters(), day_now(), conditions)) return;
    shown_this_run_ = true;
    draw();
    Engine::current().cover(object(), false);
}

void RatePopup::draw() {
    SceneObject& card = element(object(), "RateCard");
    auto me = [](void (RatePopup::*f)()) {
        return [f] {
            if (instance_) (instance_->*f)();
        };
    };
    dialog(card, "Rate", kCard, kOrder, me(&RatePopup::Close));
    text(card, "RateTitle", {kCard.x + 30, 420, kCard.z - 150, 70}, "Enjoying the game?", 40, kCocoa, kOrder + 2);
    text(card, "RateBody", {kCard.x + 30, 300, kCard.z - 60, 100}, "A grown-up can give it stars in the store.", 30,
         kCocoa, kOrder + 2);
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
        if (Engine* e = Engine::try_current()) e->prefs().set_int(kDoneKey, 1);
    });
}

}  // namespace eng
