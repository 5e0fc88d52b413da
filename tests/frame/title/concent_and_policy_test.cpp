// The accept-or-decline consent panel, on a small stage with its two panels
// and the advertising manager.
#include <gtest/gtest.h>

#include <optional>

#include "frame/ads/mob_ads_network.h"
#include "frame/title/concent_and_policy.h"
#include "platform/prefs/prefs.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

// A stage whose saved answer is written and whose two panels are hidden before the component is
// added, so a consent panel seen after the first frame was opened by the component. With no stored
// value the key stays unset, which differs from a stored 0, meaning declined.
struct ConsentStage : test::EngineFixture {
    SceneObject& consent = make("ConsentPanel");
    SceneObject& privacy = make("PrivacyPanel");
    ConcentAndPolicy* panel = nullptr;

    explicit ConsentStage(std::optional<int> stored) {
        make("AdsManager").add<MobAdsNetwork>();
        if (stored) engine.prefs().set_int("ConsentSet", *stored);
        consent.set_active(false);
        privacy.set_active(false);
        panel = &make("Consent").add<ConcentAndPolicy>();
        // Both references must be set before frame(), where the component starts and needs them.
        panel->consentPanel = consent;
        panel->privacyPanel = privacy;
        frame();
    }
    // The advertising SDK answers its start a moment later.
    bool ads_started() {
        // Each call moves the game on by a second, so asking also changes the stage.
        advance(1);
        return MobAdsNetwork::instance->initialized;
    }
};

TEST(ConcentAndPolicy, AnAnswerIsStoredOnceAndStartsAdvertising) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        void (ConcentAndPolicy::*answer)();  // null: no answer is given
        bool panel_up_at_start;
        int stored_after;
    };
    const Case cases[] = {
        {"accepted", std::nullopt, &ConcentAndPolicy::Accept, true, 1},
        {"declined", std::nullopt, &ConcentAndPolicy::Decline, true, 0},
        {"declined on an earlier run", 0, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConsentStage s(c.stored);
        EXPECT_EQ(s.consent.active_self(), c.panel_up_at_start);
        // Advertising waits for an answer: with the panel up it has not started, with an earlier
        // answer it has.
        EXPECT_EQ(s.ads_started(), !c.panel_up_at_start);
        if (c.answer) (s.panel->*c.answer)();
        EXPECT_FALSE(s.consent.active_self());
        // Declining starts advertising too; the two answers differ here only in the stored value.
        EXPECT_TRUE(s.ads_started());
        // The default of -1 tells a missing answer from a stored 0.
        EXPECT_EQ(s.engine.prefs().get_int("ConsentSet", -1), c.stored_after);
    }
}

TEST(ConcentAndPolicy, PrivacyPanelOpensAndCloses) {
    ConsentStage s(std::nullopt);
    s.panel->ShowPrivacy();
    EXPECT_TRUE(s.privacy.active_self());
    s.panel->PrivacyOkay();
    EXPECT_FALSE(s.privacy.active_self());
}

}  // namespace
