#pragma once
// The rate-this-app popup facility: one instance for the whole run, created
// on first use on an object of its own that survives scene loads. It keeps
// its own counters in preferences (launches, custom events, the day of the
// first launch, and whether to ask again) and shows its popup when they
// say the player has come back a few times:
//
//   at least 3 launches, 2 custom events and 1 day since the first launch;
//   at most once a run; never again after a rating or a "Never ask".
//
// The popup covers the game while it shows: "RateTitle", "RateNow" (opens
// the store page through the game's own link, which asks the parental gate
// first), "RateNever" and the big close button "RateClose".
#include <functional>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace eng {

/// What the popup waits for; the game's settings.
struct RateConditions {
    int launches = 3;
    int events = 2;
    int days = 1;
};
/// What the preferences hold.
struct RateCounters {
    int launches = 0;
    int events = 0;
    int first_day = 0;
    int done = 0;
};

/// The rate-this-app popup with its counters in the preferences.
class RatePopup : public Component {
public:
    static constexpr const char* kLaunchesKey = "RatePopup.Launches";
    static constexpr const char* kEventsKey = "RatePopup.Events";
    static constexpr const char* kFirstDayKey = "RatePopup.FirstDay";
    // 1 once rated, 2 after "Never ask"; missing or 0: may ask.
    static constexpr const char* kDoneKey = "RatePopup.Done";

    /// The counters meet the display conditions today.
    static bool conditions_met(const RateCounters& c, int today, const RateConditions& need);
    static inline RateConditions conditions;
    // Opens the store page; the game sets it (its one way out, behind the
    // parental gate). `opened` runs once the page went out.
    static inline std::function<void(std::function<void()> opened)> rate_action;
    /// Today in days since 1970 by the device's clock; tests set their own.
    static inline std::function<int()> today;

    /// The single instance, made on first use; making it counts a launch.
    static RatePopup& Instance();
    /// The instance if one exists.
    static RatePopup* Current() { return instance_; }

    /// Shows the popup when the display conditions are met; no callback.
    void ShowIfConditionsMet();
    /// One custom event towards the display conditions.
    void IncrementCustomEventCount();
    /// True while the popup is on screen.
    bool showing() const;
    /// The counters as stored now.
    RateCounters counters() const;

    // The popup's buttons.
    /// "Rate it": the store page, behind the parental gate.
    void RateNow();
    /// "Never ask": the popup never shows again.
    void NeverAsk();
    /// Closes the popup until a later run.
    void Close();

    void awake() override;
    /// The back key closes the popup, as its close button does.
    void update() override;
    void on_destroy() override;
    static void describe(Describer<RatePopup>& d);

private:
    void draw();
    static inline RatePopup* instance_ = nullptr;
    bool shown_this_run_ = false;
};

}  // namespace eng
