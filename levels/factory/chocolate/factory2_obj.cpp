#include "levels/factory/chocolate/factory2_obj.h"

#include <algorithm>
#include <cmath>

#include "frame/skeleton/celebration.h"
#include "frame/skeleton/scene_chain.h"
#include "frame/skeleton/tap_button.h"
#include "frame/state/game_manager.h"
#include "interaction/effects/highlights.h"
#include "interaction/steps/routine_steps.h"
#include "levels/factory/chocolate/alpha_freeze.h"
#include "levels/factory/chocolate/factory2_drag.h"
#include "levels/factory/factory_lights.h"
#include "platform/audio/audio.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

using namespace eng;

void Factory2Obj::describe(Describer<Factory2Obj>& d) {
    describe_level(d);
    d.field("Bg_Lights", &Factory2Obj::Bg_Lights);
    d.static_field("SuckerCount", &SuckerCount);
    d.static_field("LoadCount", &LoadCount);
    d.field("FreezeTexture", &Factory2Obj::FreezeTexture);
    d.field("btn_On", &Factory2Obj::btn_On);
    d.field("Light_On", &Factory2Obj::Light_On);
    d.field("btn_Off", &Factory2Obj::btn_Off);
    d.field("Light_Off", &Factory2Obj::Light_Off);
    d.field("boxClose", &Factory2Obj::boxClose);
    d.field("tim", &Factory2Obj::tim);
    d.field("count", &Factory2Obj::count);
    d.field("obj1", &Factory2Obj::obj1);
    d.field("MCount", &Factory2Obj::MCount);
    d.field("Fval", &Factory2Obj::Fval);
    d.field("Freezing", &Factory2Obj::Freezing);
    d.field("packer", &Factory2Obj::packer);
    d.field("Arrow", &Factory2Obj::Arrow);
    d.method("Lightening", &Factory2Obj::Lightening);
    d.method("Electri", &Factory2Obj::Electri);
    d.method("FreezeScreen", &Factory2Obj::FreezeScreen);
    d.method("AfterFreeze", &Factory2Obj::AfterFreeze);
    d.method("Machine_Btn", &Factory2Obj::Machine_Btn);
    d.method("ColorsMove", &Factory2Obj::ColorsMove);
    d.method("MoveComp", &Factory2Obj::MoveComp);
    d.method("Color_Btn", &Factory2Obj::Color_Btn);
    d.method("ColorComp", &Factory2Obj::ColorComp);
    d.method("FinalPack", &Factory2Obj::FinalPack);
    d.method("BoxClick", &Factory2Obj::BoxClick);
    d.method("BoxPack", &Factory2Obj::BoxPack);
    d.method("HideArrow", &Factory2Obj::HideArrow);
    d.method("OnNextBtn", &Factory2Obj::OnNextBtn);
}

std::string Factory2Obj::wrappers() { return "Wrappers" + std::to_string(GameManager::Instance().Select_Packet); }
std::string Factory2Obj::packed() { return "Packed" + std::to_string(GameManager::Instance().Select_Packet); }

namespace {

// A machine button becomes due: its tap button on and a bouncing pulse.
void arm_button(SceneObject& b) {
    b.get<TapButton>().set_enabled(true);
    b.add<ScaleBtnEffect>();
}

// And done: the button off, its pulse gone, its tweens stopped.
void disarm_button(SceneObject& b) {
    b.get<TapButton>().set_enabled(false);
    if (auto* pulse = b.try_get<ScaleBtnEffect>()) b.destroy_component(*pulse);
    tween::stop(b);
}

void show(SceneObject& o, const SpriteRef& picture) { o.get<SpriteRenderer>().sprite = picture; }

// How long a move at `speed` takes from the object's local x to `x`.
double travel(const SceneObject& o, float x, float speed) { return std::fabs(o.local_position().x - x) / speed; }

}  // namespace

// ---- Start and every frame

void Factory2Obj::level_start() {
    keep_shade_passing();
    tim = random::range(0.1f, 0.5f);
    start_routine(Lightening(), "Lightening");
    Freezing = false;
    Fval = 0;
    Adding();  // the freezer lid
    MCount = 0;
    packer = 0;
    SuckerCount = 0;
    LoadCount = 0;
    SceneObject& w = find(wrappers());
    for (SceneObject* child : w.children()) child->set_active(true);
}

// The frost sheet fades in over about 3.6 s (1 / 0.28); once it is opaque
// it can be rubbed. The test comes before the step, so the last step may
// pass 1 and the sheet is handed over in the frame after.
void Factory2Obj::level_update() {
    if (!Freezing) return;
    auto& frost = FreezeTexture->get<SpriteRenderer>();
    if (frost.color.a >= 1) {
        Freezing = false;
        FreezeTexture->get<Alpha_Freeze>().set_enabled(true);
        find("FreezeSound").get<AudioSource>().stop();
        return;
    }
    Fval = Fval + 0.28f * time::delta();
    frost.color = {1, 1, 1, Fval};
}

// The colour machine's arrow shows for 2 s when it becomes the tool.
void Factory2Obj::after_count(int old_c) {
    if (old_c != 0) return;
    Arrow->set_active(true);
    invoke("HideArrow", 2);
}

void Factory2Obj::HideArrow() { Arrow->set_active(false); }

// The sliders share one slot: a new one takes the place of the one used,
// so the child never sees two handles.
void Factory2Obj::equip_entry(SceneObject& e) {
    if (e.tag == "Slider" && c > 0) {
        SceneObject& used = entry(c - 1);
        if (used.tag == "Slider") used.set_active(false);
    }
    attach_tools(e);
}

void Factory2Obj::OnNextBtn() { scene_chain::leave(scene_chain::Exit::ChocolateFactory); }

// ---- The light chaser, and the spark nobody starts here (both shared with
// the crushing factory)

Routine Factory2Obj::Lightening() { return factory_lights::chase(*this, Bg_Lights, tim, count); }

Routine Factory2Obj::Electri() { return factory_lights::spark(*this); }

// ---- Freezer and frost

Routine Factory2Obj::FreezeScreen() {
    co_await wait(1.5);

    play_sound("FreezeSound");
    FreezeTexture->set_active(true);
    Freezing = true;
}

// The frost is gone: the freezer lifts, the camera and the tray go on to
// the blowers, whose buttons are then due (they wait in the scene
// switched off, so nothing offers them before their turn).
Routine Factory2Obj::AfterFreeze() {
    co_await wait(0);

    move_local_y(find("Freezer"), 0.4f, 3);
    co_await wait(1.0);

    SceneObject& camera = find("Camera");
    double arrives = travel(camera, 19.7f, 4);
    move_local_x(camera, 19.7f, 4);
    move_local_x(find("FreezedTray"), 18.6f, 5);
    co_await wait(arrives);

    for (SceneObject* b : find("MButtons").children()) arm_button(*b);
}

// ---- Blowers and colour machine

Routine Factory2Obj::Machine_Btn(int i) {
    co_await wait(0);

    SceneObject& button = find("MButtons").child(size_t(i - 1));
    disarm_button(button);
    MCount = MCount + 1;
    play_sound("BlowerSound");
    show(button, btn_On);
    show(find("LightsM").child(size_t(i - 1)), Light_On);
    find("Pipes_Colliders").child(size_t(i - 1)).set_active(true);
    if (MCount == 4) Adding();  // the colour machine
}

Routine Factory2Obj::ColorsMove() {
    co_await wait(1.5);

    SceneObject& machine = find("ColorMachine");
    move_local_y(machine, 3.22f, 2);
    co_await wait(0.7);

    machine.set_local_scale({1, 1, 1});
    move_local_x(machine, 23.29f, 2);
    move_local_x(find("Camera"), 25.86f, 2, {.then = {"MoveComp", &object()}});
}

// The camera has reached the packing machine (or, later, the box): the
// machine buttons become colour buttons, offered from the last one.
void Factory2Obj::MoveComp() {
    SceneObject& buttons = find("MButtons");
    SceneObject& pipes = find("Pipes_Colliders");
    for (size_t k = 0; k < buttons.child_count(); ++k) {
        buttons.child(k).get<TapButton>().TouchDown = "Color_Btn";
        pipes.child(k).set_active(false);
    }
    // At the box station every colour has long been dropped: nothing is due.
    if (find("BuntiesThrow").child_count() == 0) return;
    arm_button(buttons.child(buttons.child_count() - 1));
}

Routine Factory2Obj::Color_Btn(int i) {
    // Where the colour machine goes after colour button 4, 3 and 2.
    static constexpr float kNextStop[5] = {0, 0, 25.8f, 24.97f, 24.2f};
    co_await wait(0);

    SceneObject& button = find("MButtons").child(size_t(i - 1));
    disarm_button(button);
    show(button, btn_Off);
    show(find("LightsM").child(size_t(i - 1)), Light_Off);
    tween::stop(find("MPipes"));
    obj1 = ObjectRef(&find("BuntiesThrow").child(size_t(i - 1)));
    obj1->set_parent(&find("PackingMachine"));
    move_local_y(*obj1, 0.49f, 2);
    co_await wait(1.1);

    SceneObject& machine = find("ColorMachine");
    if (i >= 2 && i <= 4) {
        move_local_x(machine, kNextStop[i], 2, {.then = {"ColorComp", &object(), i - 1}});
    } else if (i == 1) {
        Adding();  // the first slider
        move_local_y(machine, 7, 2.5f, {.delay = 1});
    }
}

void Factory2Obj::ColorComp(int a) { arm_button(find("MButtons").child(size_t(a - 1))); }

// ---- Packing

Routine Factory2Obj::FinalPack() {
    // How high the wrapper stack rises for the first, second and third chocolate.
    static constexpr float kWrapperRise[3] = {0.26f, 1.13f, 2.05f};
    co_await wait(0);

    if (packer >= 0 && packer < 3) move_local_y(find(wrappers()), kWrapperRise[packer], 2);
    play_sound("SlideSound");
    co_await wait(1.0);

    find(wrappers()).child(0).destroy();
    tween::scale(find("Gate"), {{"x", 0.85f}, {"time", 0.4f}, {"easetype", "linear"}});
    co_await wait(1.2);

    // The gate opens and the packed chocolate is thrown out.
    tween::scale(find("Gate"), {{"x", 1}, {"time", 0.4f}, {"easetype", "linear"}});
    auto& body = find(packed()).child(size_t(packer)).get<Rigidbody2D>();
    body.add_force({190, 0});
    body.set_angular_velocity(90);
    body.set_simulated(true);
    play_sound("ThrowSound");
    packer = packer + 1;
    co_await wait(1.0);

    if (packer != 3) {
        Adding();  // the next slider
        co_return;
    }
    move_local_x(find("Camera"), 30.53f, 2, {.then = {"MoveComp", &object()}});
    co_await wait(3.0);

    // The chocolates stop where they landed and become packets to carry.
    for (SceneObject* p : find(packed()).children()) {
        p->destroy_component(p->get<Rigidbody2D>());
        p->destroy_component(p->get<PolygonCollider2D>());
    }
    co_await wait(0.2);

    celebration_particles();
    task_cheer();
    play_sound("ParSound");
    for (SceneObject* p : find(packed()).children()) {
        p->add<Factory2Drag>();
        p->add<selectEffect>();
    }
}

// ---- Box and van

Routine Factory2Obj::BoxClick() {
    co_await wait(0);

    SceneObject& box = find("Box");
    disarm_tap(box);
    find(packed()).destroy();  // the packets in the box go with it
    box.child(0).destroy();
    show(box, boxClose);
    co_await wait(0.5);

    Adding();  // the box itself, to carry to the van
}

Routine Factory2Obj::BoxPack() {
    co_await wait(2.0);

    find("Box").destroy();
    move_local_x(find("Van"), 50, 4, {.delay = 0.2f});
    play_sound("VanSound");
    find("DoorM").set_active(false);
    next = true;  // the level is complete
}
