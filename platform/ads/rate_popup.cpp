#include "platform/ads/rate_popup.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/prefs.h"

namespace eng {

void RatePopup::describe(Describer<RatePopup>& d) {
    d.method("ShowIfConditionsMet", &RatePopup::ShowIfConditionsMet);
    d.method("IncrementCustomEventCount", &RatePopup::IncrementCustomEventCount);
}

RatePopup& RatePopup::Instance() {
    if (!instance_) {
        SceneObject& o = current_scene().create("RatePopup");
        o.add<RatePopup>();  // awake makes it the instance
    }
    return *instance_;
}

void RatePopup::awake() {
    if (instance_ && instance_ != this) {
        object().destroy();
        return;
    }
    object().keep_across_loads();
    instance_ = this;
}

void RatePopup::on_destroy() {
    if (instance_ == this) instance_ = nullptr;
}

void RatePopup::IncrementCustomEventCount() {
    Prefs& prefs = Engine::current().prefs();
    prefs.set_int(kEventsKey, prefs.get_int(kEventsKey) + 1);
}

bool RatePopup::conditions_met() const { return false; }

void RatePopup::ShowIfConditionsMet() {
    if (showing_ || !conditions_met()) return;
    showing_ = true;
}

}  // namespace eng
