#include "levels/factory/crushing/factory_obj.h"

#include "frame/ads/mob_ads_network.h"
#include "frame/skeleton/celebration.h"
#include "frame/skeleton/scene_chain.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"

using namespace eng;

void FactoryObj::describe(Describer<FactoryObj>& d) {
    describe_level(d);
    d.field("Bg_Lights", &FactoryObj::Bg_Lights);
    d.field("tim", &FactoryObj::tim);
    d.field("count", &FactoryObj::count);
    d.field("obj1", &FactoryObj::obj1);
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
    if (done_) return;
    done_ = true;
    next = true;
}

Routine FactoryObj::Lightening() {
    // After 45 steps the light goes back to the start of the strip, at a new pace.
    count = count + 1;
    if (count > 45) {
        Bg_Lights->set_local_position({0, 0, 0});
        count = 1;
        tim = random::range(0.1f, 0.5f);
    }
    Bg_Lights->set_active(true);
    co_await wait(double(tim));

    Bg_Lights->set_active(false);
    Bg_Lights->set_local_position({Bg_Lights->local_position().x + 1.0655f, 0, 0});
    start_routine(Lightening(), "Lightening");
}

Routine FactoryObj::Electri() {
    co_await wait(double(random::range(2.0f, 4.0f)));

    find("Electricity").child(0).set_active(true);
    play_sound("LightSound");
    co_await wait(2.0);

    find("Electricity").child(0).set_active(false);
    start_routine(Electri(), "Electri");
}
