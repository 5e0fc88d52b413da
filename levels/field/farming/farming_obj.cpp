#include "levels/field/farming/farming_obj.h"

#include "frame/ads/mob_ads_network.h"
#include "frame/skeleton/celebration.h"
#include "frame/skeleton/scene_chain.h"
#include "interaction/steps/routine_steps.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"

using namespace eng;

void FarmingObj::describe(Describer<FarmingObj>& d) {
    describe_level(d);
    d.field("LTree", &FarmingObj::LTree);
    d.field("L2Tree", &FarmingObj::L2Tree);
    d.field("obj1", &FarmingObj::obj1);
    d.method("Shovel1_work", &FarmingObj::Shovel1_work);
    d.method("Shovel2_work", &FarmingObj::Shovel2_work);
    d.method("seddBag_Wait", &FarmingObj::seddBag_Wait);
    d.method("WaterWork_Wait", &FarmingObj::WaterWork_Wait);
    d.method("Water2Work_Wait", &FarmingObj::Water2Work_Wait);
    d.method("SeedBagWork", &FarmingObj::SeedBagWork);
    d.method("WaterWork", &FarmingObj::WaterWork);
    d.method("Water2Work", &FarmingObj::Water2Work);
    d.method("OnNextBtn", &FarmingObj::OnNextBtn);
}

void FarmingObj::level_start() { ads::HideBanner(); }

void FarmingObj::bar_full() {
    ads::ShowInterstitial();
    Adding();  // the first shovel
}

void FarmingObj::OnNextBtn() { scene_chain::leave(scene_chain::Exit::Farming); }

void FarmingObj::SeedBagWork(ObjectRef obj) {
    // obj1 must be set before the routine starts, since the routine takes its tool from it.
    obj1 = obj;
    start_routine(seddBag_Wait(), "seddBag_Wait");
}
void FarmingObj::WaterWork(ObjectRef obj) {
    obj1 = obj;
    start_routine(WaterWork_Wait(), "WaterWork_Wait");
}
void FarmingObj::Water2Work(ObjectRef obj) {
    obj1 = obj;
    start_routine(Water2Work_Wait(), "Water2Work_Wait");
}

Routine FarmingObj::Shovel1_work() {
    // dig holds the plan by reference across its waits, so the plan must outlive this call; static
    // storage ensures that.
    static const Dig plan{"PShovel", "SoilShovel", "Dig1", "Soil1",
                          {{-3.764f, -1.076f}, {-3.735f, -1.125f}, {-3.735f, -1.193f}}};
    return dig(plan);
}

Routine FarmingObj::Shovel2_work() {
    static const Dig plan{"PShovel2", "SoilShovel2", "Dig2", "Soil2",
                          {{0.732f, 0.116f}, {0.783f, 0.065f}, {0.798f, -0.022f}}};
    return dig(plan);
}

// Three strokes; each digs the hole and the heap a little bigger.
Routine FarmingObj::dig(const Dig& plan) {
    struct Stroke {
        float step_speed;  // the shovel's move to its place
        double settle;     // wait after that move
        float dug;         // hole and heap scale after this stroke
        bool soil_stays;   // the flying soil stays shown after the tilt
        double rest;       // wait once upright
    };
    static constexpr Stroke kStrokes[3] = {
        {0.7f, 0.5, 0.5f, false, 0.5},
        {0.65f, 0.01, 0.8f, false, 0.5},
        {0.65f, 0.01, 1.0f, true, 0.2},
    };
    co_await wait(0);

    disarm_tap(find(plan.marker));
    for (int k = 0; k < 3; ++k) {
        const Stroke& s = kStrokes[k];
        // The shovel steps to its next place.
        move_local(find(plan.marker), plan.strokes[k], s.step_speed);
        play_sound("ShovelSound");
        co_await wait(s.settle);

        // The blade bites into the ground.
        scale_xy(find(plan.blade_soil), 0.5f, 6);
        scale_xy(find(plan.hole), s.dug, 5);
        co_await wait(0.6);

        // Tilt, soil flying.
        rotate_z(find(plan.marker), 7, 35);
        find(plan.marker).child(0).set_active(true);
        co_await wait(0.3);

        // The soil leaves the blade for the heap.
        scale_xy(find(plan.blade_soil), 0, 5);
        scale_xy(find(plan.heap), s.dug, 5);
        co_await wait(0.5);

        // Upright again.
        rotate_z(find(plan.marker), 0, 55);
        if (!s.soil_stays) find(plan.marker).child(0).set_active(false);
        co_await wait(s.rest);
    }
    find(plan.marker).set_active(false);
    Adding();
}

Routine FarmingObj::seddBag_Wait() {
    // Where the bag goes after each hole; the last move takes it away (it is
    // not hidden) and has no wait, the chain goes on at once.
    struct Hole {
        Vec2 then_to;
        float speed;
        double travel;
    };
    static constexpr Hole kHoles[2] = {{{3.1f, -0.4f}, 2, 2.1}, {{5.95f, 0.87f}, 3, 0}};
    SceneObject& bag = *obj1;
    co_await wait(0.3);

    for (const Hole& h : kHoles) {
        // Tip the bag, seeds fall, upright again.
        rotate_z(bag, 84.44f, 105);
        co_await wait(1.0);
        bag.child(0).get<ParticleSystem>().play();
        co_await wait(0.6);
        rotate_z(bag, 0, 105);
        co_await wait(0.5);

        move_local(bag, h.then_to, h.speed);
        if (h.travel > 0) co_await wait(h.travel);
    }
    Adding();  // the first watering can
}

Routine FarmingObj::WaterWork_Wait() {
    static const Watering plan{&FarmingObj::LTree, "LTree1", false};
    return water(plan);
}

Routine FarmingObj::Water2Work_Wait() {
    static const Watering plan{&FarmingObj::L2Tree, nullptr, true};
    return water(plan);
}

namespace {
// A growth stage rocks gently between z 0 and 3.5 for as long as it lives.
void sway(SceneObject& stage) {
    stage.set_local_euler({-3.5f, 0, 0});
    tween::rotate(stage, {{"z", 3.5f}, {"speed", 100}, {"easetype", "linear"}, {"loopType", 2}});
}
SceneObject& stage(const std::vector<ObjectRef>& stages, size_t i) {
    // A list that is too short stops here with the missing index instead of being read past its
    // end.
    if (i >= stages.size()) throw SceneError("the tree has no growth stage " + std::to_string(i));
    return *stages[i];
}
}  // namespace

Routine FarmingObj::water(const Watering& plan) {
    const std::vector<ObjectRef>& T = this->*plan.tree;
    SceneObject& can = *obj1;
    co_await wait(0.3);

    rotate_z(can, 0, 105);
    co_await wait(1.0);

    can.child(0).get<ParticleSystem>().play();
    play_sound("PourSound");
    co_await wait(1.5);

    scale_xy(plan.first_stage ? find(plan.first_stage) : stage(T, 0), 1, 4);
    co_await wait(0.6);

    sway(stage(T, 0));
    co_await wait(2.0);

    // The tree grows a stage every two seconds.
    for (size_t i = 1; i <= 3; ++i) {
        stage(T, i).set_active(true);
        stage(T, i - 1).set_active(false);
        sway(stage(T, i));
        co_await wait(2.0);
    }
    stage(T, 4).set_active(true);
    stage(T, 3).set_active(false);
    can.child(0).get<ParticleSystem>().stop();
    find("PourSound").get<AudioSource>().stop();
    can.set_active(false);
    if (plan.completes_level)
        next = true;  // the level is complete
    else
        Adding();  // the second watering can
}
