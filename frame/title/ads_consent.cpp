#include "frame/title/ads_consent.h"

#include "frame/title/exit_dialog.h"
#include "frame/title/menu_buttons.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/render/ui.h"

using namespace eng;

namespace {
constexpr const char* kPolicyOff = "PolicyOff";
constexpr int kConfirmed = 100;

Prefs& prefs() { return Engine::current().prefs(); }

// Only 100 is a confirmation. Any other value (one the game never writes: a
// damaged or hand-edited file) counts as not yet confirmed, so the notice
// shows and its OK works, rather than the title staying locked for good.
bool confirmed() { return prefs().get_int(kPolicyOff) == kConfirmed; }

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

// The notice tells a grown-up that the game collects nothing; it asks for no
// consent, so none is recorded: requests ask for non-personalised adverts and
// an SDK behind the manager is never told that anyone agreed.
void AdsConsent::start() {
    prefs().set_int("ConsentSet", 0);
    bind_click(PolicyButton->get<UiButton>(), *this);
    if (confirmed()) {
        object().set_active(false);
        menu_buttons::start_advertising();
        menu_unlocked(true);
    } else {
        menu_unlocked(false);
    }
}

void AdsConsent::ButtonTapped() {
    if (confirmed()) return;
    prefs().set_int(kPolicyOff, kConfirmed);
    object().set_active(false);
    menu_unlocked(true);
    menu_buttons::start_advertising();
}
