/*
 * Runs the crushing level: a full start bar brings an interstitial and the first run of the light
 * chaser, which then keeps restarting itself. The chaser's pace and step count are fields here, so
 * they carry over from one run to the next.
 */
#include "levels/factory/crushing/factory_obj.h"

#include "frame/ads/mob_ads_network.h"
#include "frame/skeleton/celebration.h"
#include "frame/skeleton/scene_chain.h"
#include "levels/factory/factory_lights.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"

using namespace eng;

void FactoryObj::describe(Describer<FactoryObj>& d) {
    describe_level(d);
    d.field("Bg_Lights", &FactoryObj::Bg_Lights);
    d.field("tim", &FactoryObj::tim);
    d.field("count", &FactoryObj::count);
    // The routines in factory_lights restart themselves by these two names, so both places must
    // agree.
    d.method("Lightening", &FactoryObj::Lightening);
    d.method("Electri", &FactoryObj::Electri);
    d.method("LevelDone", &FactoryObj::LevelDone);
    d.method("OnNextBtn", &FactoryObj::OnNextBtn);
}

void FactoryObj::level_start() { tim = random::range(0.1f, 0.5f); }

void FactoryObj::bar_full() {
    ads::ShowInterstitial();
    start_routine(Lightening(), "Lightening");
}

void FactoryObj::OnNextBtn() { scene_chain::leave(scene_chain::Exit::Factory); }

void FactoryObj::LevelDone() {
    // A repeated call changes nothing, so next is raised here just once.
    if (done_) return;
    done_ = true;
    next = true;
}

Routine FactoryObj::Lightening() { return factory_lights::chase(*this, Bg_Lights, tim, count); }

Routine FactoryObj::Electri() { return factory_lights::spark(*this); }
