#include "frame/title/ads_consent.h"

#include "frame/title/exit_dialog.h"
#include "frame/title/menu_buttons.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/prefs.h"
#include "platform/render/ui.h"

using namespace eng;

namespace {
constexpr const char* kPolicyOff = "PolicyOff";
constexpr int kConfirmed = 100;

Prefs& prefs() { return Engine::current().prefs(); }

// The panel's click, held by handle and id, so a panel that has gone while
// its button stays simply hears nothing.
void bind_click(UiButton& button, AdsConsent& panel) {
    ObjectRef owner = panel.object_ref();
    uint64_t id = panel.id();
    button.on_click.push_back([owner, id] {
        if (SceneObject* o = owner.get())
            for (AdsConsent* c : o->components_of<AdsConsent>())
                if (c->id() == id && !c->destroy_pending()) c->ButtonTapped();
    });
}

// Play, the privacy button and the back key wait for the policy together.
void menu_unlocked(bool on) {
    ExitDialog::exitcheck = on;
    menu_buttons::switch_taps({"privacybtn", "Play"}, on);
}
}  // namespace

void AdsConsent::describe(Describer<AdsConsent>& d) {
    d.field("PolicyButton", &AdsConsent::PolicyButton);
    d.method("ButtonTapped", &AdsConsent::ButtonTapped);
}

void AdsConsent::start() {
    prefs().set_int("ConsentSet", 1);
    bind_click(PolicyButton->get<UiButton>(), *this);
    if (prefs().get_int(kPolicyOff) == kConfirmed) {
        object().set_active(false);
        menu_buttons::start_advertising();
        menu_unlocked(true);
    } else {
        menu_unlocked(false);
    }
}

// Only a first confirmation counts: any value but 0 (100, or one the game
// never writes) leaves everything as it is.
void AdsConsent::ButtonTapped() {
    if (prefs().get_int(kPolicyOff) != 0) return;
    prefs().set_int(kPolicyOff, kConfirmed);
    object().set_active(false);
    menu_unlocked(true);
    menu_buttons::start_advertising();
}
