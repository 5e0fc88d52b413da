/*
 * Asks for consent once and holds advertising back until an answer exists. At start a stored
 * answer starts advertising and hides the panel; otherwise the panel shows, and Accept or Decline
 * both end in one method that does the same after storing.
 */
#include "frame/title/concent_and_policy.h"

#include "frame/title/menu_buttons.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

using namespace eng;

namespace {
constexpr const char* kConsentSet = "ConsentSet";
}  // namespace

void ConcentAndPolicy::describe(Describer<ConcentAndPolicy>& d) {
    d.field("consentPanel", &ConcentAndPolicy::consentPanel);
    d.field("privacyPanel", &ConcentAndPolicy::privacyPanel);
    d.method("Accept", &ConcentAndPolicy::Accept);
    d.method("Decline", &ConcentAndPolicy::Decline);
    d.method("ShowPrivacy", &ConcentAndPolicy::ShowPrivacy);
    d.method("PrivacyOkay", &ConcentAndPolicy::PrivacyOkay);
}

void ConcentAndPolicy::start() {
    // The key's presence decides, not its value: a 0 counts as an answer, whether Decline or
    // AdsConsent stored it.
    if (Engine::current().prefs().has_key(kConsentSet)) {
        menu_buttons::start_advertising();
        consentPanel->set_active(false);
    } else {
        consentPanel->set_active(true);
    }
}

void ConcentAndPolicy::Accept() { answer(1); }
void ConcentAndPolicy::Decline() { answer(0); }

void ConcentAndPolicy::answer(int consent) {
    Engine::current().prefs().set_int(kConsentSet, consent);
    consentPanel->set_active(false);
    menu_buttons::start_advertising();
}

void ConcentAndPolicy::ShowPrivacy() { privacyPanel->set_active(true); }
void ConcentAndPolicy::PrivacyOkay() { privacyPanel->set_active(false); }
