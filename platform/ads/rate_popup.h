#pragma once
// The rate-this-app popup facility: one instance for the whole run, created
// on first use on an object of its own that survives scene loads. It counts
// launches and custom events under its own preference keys and shows its
// popup when its display conditions are met.
//
// This is its first form: it keeps its instance and its counters, and its
// display conditions are never met yet, so asking to show does nothing.
#include "platform/core/component.h"
#include "platform/message/registry.h"

namespace eng {

class RatePopup : public Component {
public:
    static constexpr const char* kEventsKey = "RatePopup.Events";

    // The single instance, made on first use.
    static RatePopup& Instance();
    // The instance if one exists.
    static RatePopup* Current() { return instance_; }

    // Shows the popup when the display conditions are met; no callback.
    void ShowIfConditionsMet();
    // One custom event towards the display conditions.
    void IncrementCustomEventCount();
    // True while the popup is on screen.
    bool showing() const { return showing_; }

    void awake() override;
    void on_destroy() override;
    static void describe(Describer<RatePopup>& d);

private:
    bool conditions_met() const;
    static inline RatePopup* instance_ = nullptr;
    bool showing_ = false;
};

}  // namespace eng
