#include "levels/heating/heating_seeds/heating_seeds_obj.h"

#include <string>

#include "frame/skeleton/celebration.h"
#include "frame/skeleton/scene_chain.h"
#include "interaction/steps/routine_steps.h"
#include "levels/heating/heating_seeds/drag_rotation.h"
#include "levels/heating/heating_seeds/heating_seeds_drag.h"
#include "levels/heating/heating_seeds/heating_steps.h"
#include "platform/audio/audio.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

using namespace eng;

void HeatingSeedsObj::describe(Describer<HeatingSeedsObj>& d) {
    describe_level(d);
    d.field("WallWork", &HeatingSeedsObj::WallWork);
    d.field("BtnOff", &HeatingSeedsObj::BtnOff);
    d.field("BtnOn", &HeatingSeedsObj::BtnOn);
    d.field("Stove", &HeatingSeedsObj::Stove);
    d.field("fill_Choc", &HeatingSeedsObj::fill_Choc);
    d.field("TrayCount", &HeatingSeedsObj::TrayCount);
    d.static_field("pipeBool", &pipeBool);
    d.static_field("milkBool", &milkBool);
    d.field("obj1", &HeatingSeedsObj::obj1);
    d.method("CompAnim", &HeatingSeedsObj::CompAnim);
    d.method("Pipe_WallClick", &HeatingSeedsObj::Pipe_WallClick);
    d.method("Milk_WallClick", &HeatingSeedsObj::Milk_WallClick);
    d.method("StoveClick", &HeatingSeedsObj::StoveClick);
    d.method("MixerMove", &HeatingSeedsObj::MixerMove);
    d.method("mixerWait", &HeatingSeedsObj::mixerWait);
    d.method("PotWorking", &HeatingSeedsObj::PotWorking);
    d.method("PotWait", &HeatingSeedsObj::PotWait);
    d.method("FillerClick", &HeatingSeedsObj::FillerClick);
    d.method("OnNextBtn", &HeatingSeedsObj::OnNextBtn);
}

void HeatingSeedsObj::level_start() {
    // The shade outside the windows passes again and again for as long as
    // the level lasts.
    keep_shade_passing();
    Adding();  // entry 0
    Stove = true;
    // No wheel task is open yet, whatever an earlier visit left (a task
    // flag still up would end the other wheel's task early).
    pipeBool = milkBool = false;
    DragRotation::count = 0;
}

void HeatingSeedsObj::level_update() {
    if (!fill_Choc) return;
    SpriteRenderer& bar = find("ChocFill").get<SpriteRenderer>();
    // 0.003 a step, width held at 0.82, until the height reaches 0.79 (about
    // 4.4 s at 60 Hz; sixty_hertz.h says what a step is).
    for (int n = fill_steps_.steps(time::delta()); n > 0; --n) {
        float height = bar.size().y;
        if (height >= 0.79f) {
            fill_Choc = false;
            return;
        }
        bar.set_size({0.82f, height + 0.003f});
    }
}

void HeatingSeedsObj::equip_entry(SceneObject& e) {
    if (e.tag != "Slices") {
        attach_tools(e);
        return;
    }
    move_local_y(e, -0.58f, 5, {.delay = 1, .then = {"CompAnim", &object()}});
}

void HeatingSeedsObj::CompAnim() { attach_tools(entry(c)); }

void HeatingSeedsObj::open_wall(const char* small_wheel, bool& task_flag) {
    disarm_tap(find(small_wheel));
    DragRotation::count = 0;
    // Each task's wheel comes in upright, as the first one did: the panel
    // is closed, so nobody sees it go back, and an upright wheel bouncing
    // in is a plain scaled copy, where one left turned is turned and
    // scaled on each of those frames, several times the cost.
    find("BigWheel").set_euler({0, 0, 0});
    tween::scale(*WallWork, {{"x", 1}, {"y", 1}, {"time", 0.4f}, {"delay", 0}, {"easetype", "easeOutElastic"}});
    task_flag = true;
}

void HeatingSeedsObj::Pipe_WallClick() { open_wall("Pipe_wheel", pipeBool); }
void HeatingSeedsObj::Milk_WallClick() { open_wall("Milk_Wall", milkBool); }

Routine HeatingSeedsObj::StoveClick() {
    co_await wait(0);

    stove_pressed();
    if (Stove) {
        // The first press lights the fire and brings the next tool.
        find("H_StoveBtn").get<SpriteRenderer>().sprite = BtnOn;
        find("FirePar").child(0).set_active(true);
        play_sound("FireSound");
        Adding();
        Stove = false;
        co_return;
    }
    // Every later press: the fire goes out and the camera moves on.
    find("H_StoveBtn").get<SpriteRenderer>().sprite = BtnOff;
    find("FirePar").child(0).set_active(false);
    find("FireSound").get<AudioSource>().stop();
    pan_camera(1.58f, 6);
    move_local_y(find("Filler"), -0.33f, 4);
    co_await wait(1.8);

    Adding();
}

void HeatingSeedsObj::MixerMove(ObjectRef obj) {
    obj1 = obj;
    start_routine(mixerWait(), "mixerWait");
}

Routine HeatingSeedsObj::mixerWait() {
    co_await wait(2.2);

    // The mixer swings to and fro until the splash is rubbed away and it
    // rises; chocolate flies.
    move_local_x(*obj1, -1.82f, 0.7f, {.ease = "spring", .loop = "pingPong"});
    find("ChocoPar").child(0).set_active(true);
    co_await wait(5.0);

    // A splash lands on the view.
    SceneObject& splash = find("ChocSplash");
    move_local(splash, {0, 0}, 5);
    scale_xy(splash, 1, 3);
}

void HeatingSeedsObj::PotWorking() { start_routine(PotWait(), "PotWait"); }

namespace {
SceneObject& tray(int number) { return find("Tray" + std::to_string(number)); }
}  // namespace

Routine HeatingSeedsObj::PotWait() {
    co_await wait(1.0);

    // The pot tips.
    rotate_z(find("PotTurn"), -63, 150);
    co_await wait(1.0);

    find("ChocLiq").get<ParticleSystem>().play();
    play_sound("PourSound");
    co_await wait(1.0);

    fill_Choc = true;
    co_await wait(4.0);

    // Upright again, the pour ends.
    find("ChocLiq").get<ParticleSystem>().stop();
    rotate_z(find("PotTurn"), 0, 150);
    find("PourSound").get<AudioSource>().stop();
    co_await wait(1.0);

    // The pot is lifted away.
    move_local_y(find("PPPot"), 5, 4);
    co_await wait(0.5);

    // On to the filler, where the first tray comes in.
    pan_camera(7.28f, 6);
    move_local_y(tray(TrayCount), HeatingSeedsDrag::kTrayLineY, 4);
    arm_tap(find("Filler"));
}

Routine HeatingSeedsObj::FillerClick() {
    co_await wait(0);

    // The filler comes down onto the tray.
    disarm_tap(find("Filler"));
    play_sound("FillerSound");
    move_local_y(find("Filler"), -0.927f, 1);
    co_await wait(0.5);

    scale_xy(find("Filler"), 1, 0.6f);  // what the pulse left of its scale goes
    co_await wait(1.5);

    // The tray's portions grow in; the count is read afresh for each.
    SceneObject& t = tray(TrayCount);
    for (size_t i = 0; i < t.child_count(); ++i) scale_xy(t.child(i), 1, 1.2f);
    co_await wait(2.0);

    // Up again; the filled tray is the next thing to push away.
    move_local_y(find("Filler"), -0.33f, 1);
    TrayCount = TrayCount + 1;
    co_await wait(0.5);

    if (TrayCount <= 4) Adding();
}

Routine HeatingSeedsObj::OnNextBtn() {
    co_await wait(0.4);
    scene_chain::leave(scene_chain::Exit::HeatingSeeds);
}
