/*
 * Moves this level's tools under the finger and sets off what each one does when it arrives,
 * choosing the case by the object's name or tag. A pick-up goes through lift, which raises drawing
 * orders and shows the target; follow then confines the movement, and arrival_test decides between
 * arrive and put_back. An arrival hands control on in one of three ways: it calls the controller's
 * Adding for the next entry, arms a wheel to be tapped, or starts a timed routine on the
 * controller. Trays take their own path through tray_done.
 */
#include "levels/heating/heating_seeds/heating_seeds_drag.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "frame/skeleton/celebration.h"
#include "frame/skeleton/scene_chain.h"
#include "interaction/effects/highlights.h"
#include "interaction/steps/routine_steps.h"
#include "levels/heating/heating_seeds/h_blade_rotate.h"
#include "levels/heating/heating_seeds/heating_seeds_obj.h"
#include "levels/heating/heating_seeds/heating_steps.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/tween/tween.h"

using namespace eng;

namespace {

HeatingSeedsObj& controller() { return find("Heating_Seeds").get<HeatingSeedsObj>(); }

// The children drawn in front of or behind a tool: their sorting order while
// it is held, and at home relative to its own.
struct ChildOrder {
    // {0, 1} is the second child of the first child; {0, -1} is the first child itself.
    int path[2];  // child index, then grandchild index or -1
    int held;
    // Relative, unlike held, which is the final order: with Sort at 10, a home of -2 gives 8.
    int home;     // added to Sort
};
struct ToolChildren {
    const char* tool;
    std::initializer_list<ChildOrder> children;
};
const ToolChildren kChildOrders[] = {
    {"H_pipe", {{{0, -1}, 49, -2}}},
    {"Pipe3", {{{0, -1}, 51, +1}}},
    {"Pot", {{{0, -1}, 51, +1}, {{1, -1}, 48, -1}, {{2, -1}, 47, -2}}},
    {"PPot", {{{0, -1}, 51, +1}, {{0, 0}, 49, -1}, {{0, 1}, 48, -2}}},
};

// Where the finished trays go, and what comes next.
struct TrayExit {
    const char* tray;
    Vec2 aside;
    const char* next_tray;  // slides in; none after the last
};
// The rows stay in filling order: tray_done takes the final row as the last tray when it announces
// the scene change.
constexpr TrayExit kTrayExits[] = {
    {"Tray1", {13.104f, -1.855f}, "Tray2"},
    {"Tray2", {11.199f, -1.849f}, "Tray3"},
    {"Tray3", {9.31f, -1.855f}, nullptr},
};

}  // namespace

std::optional<Vec3> HeatingSeedsDrag::guide_target() const {
    // A tool that never arrives has nowhere to go.
    if (object().tag == "frezeer") return std::nullopt;
    if (is_tray()) {
        // Well past the line where a tray counts as done, on its slide line.
        Vec3 local = object().local_position();
        // Local x 7.5 + 0.8 = 8.3, turned into world space through the parent. The world y is then
        // replaced by the line's, because follow holds a dragged tray there.
        Vec3 past{kTrayDoneX + 0.8f, local.y, local.z};
        SceneObject* parent = object().parent();
        Vec3 world = parent ? Vec3(parent->world_matrix() * Vec4(past, 1)) : past;
        return Vec3{world.x, kTrayLineY, 0};
    }
    SceneObject* m = try_find(marker_name());
    if (!m) return std::nullopt;
    return m->position();
}

void HeatingSeedsDrag::order_children(bool held) {
    for (const ToolChildren& t : kChildOrders) {
        if (object().name != t.tool) continue;
        for (const ChildOrder& c : t.children) {
            SceneObject& o = c.path[1] < 0 ? object().child(c.path[0]) : object().child(c.path[0]).child(c.path[1]);
            order_of(o) = held ? c.held : Sort + c.home;
        }
    }
}

void HeatingSeedsDrag::show_target(bool held) {
    // The full pot is tested first, so its marker is never tinted while it is held.
    if (object().name == "PPot")
        hint(1).set_active(held);
    else if (lifts_as_contract())
        tint_marker(held ? 0.5f : resting_alpha());
    if (is_tray()) hint(2).set_active(held);
}

void HeatingSeedsDrag::lift() {
    if (lifts_as_contract()) order_of(object()) = held_order();
    order_children(true);
    show_target(true);
}

void HeatingSeedsDrag::follow(Vec3 p) {
    SceneObject& o = object();
    if (o.name == "H_pipe")
        o.set_position({p.x, o.position().y, 0});  // sideways only
    else if (o.name == "Pot")
        o.set_local_position({p.x, std::clamp(p.y, -0.44f, 1.33f), 0});
    else if (o.name == "MilkPipe")
        o.set_local_position({p.x, 2.24f, 0});
    else if (is_tray())
        o.set_position({p.x, kTrayLineY, 0});
    else if (o.tag == "frezeer")
        o.set_position({11.2f, std::clamp(p.y, -1.5f, 0.73f), 0});
    else
        o.set_position({p.x, p.y, 0});
}

bool HeatingSeedsDrag::arrival_test() {
    if (object().tag == "frezeer") return false;
    // Strictly past the line: a tray at exactly 7.5 is not done yet.
    if (is_tray()) return object().local_position().x > kTrayDoneX;
    return DraggableTool::arrival_test();
}

void HeatingSeedsDrag::tray_done() {
    SceneObject& t = object();
    if (auto* pulse = t.try_get<selectEffect>()) t.destroy_component(*pulse);
    if (auto* box = t.try_get<BoxCollider>()) t.destroy_component(*box);
    t.destroy_component(*this);
    // The running tween has to stop before the scale is reset, or it could change it again, and
    // before the move aside below starts, or that would be stopped too.
    tween::stop(t);
    t.set_local_scale({1, 1, 1});
    hint(2).set_active(false);

    for (const TrayExit& e : kTrayExits) {
        if (t.name != e.tray) continue;
        if (e.next_tray)
            move_local_y(find(e.next_tray), kTrayLineY, Pace::seconds(0.5f));
        move_local(t, e.aside, Pace::seconds(0.5f));
        if (e.next_tray) {
            // FillerClick disarms the filler at each tap, so it is armed again for the next tray.
            arm_tap(find("Filler"));
            // The last tray comes in: the chocolate factory is next.
            if (std::string_view(e.next_tray) == std::end(kTrayExits)[-1].tray)
                scene_chain::expect(scene_chain::Exit::HeatingSeeds);
        } else {
            // The last tray: on to the chocolate factory.
            pan_camera(12, 6);
            HeatingSeedsObj& ctl = controller();
            // Run on the controller, since this component has just been removed from the tray.
            ctl.start_routine(ctl.OnNextBtn(), "OnNextBtn");
        }
    }
}

void HeatingSeedsDrag::arrive() {
    if (is_tray()) {
        tray_done();
        return;
    }
    // Trays have returned by now, so the marker used from here on exists for the tool.
    OnEnableFalse();
    celebration_burst();
    tint_marker(1);

    const std::string& name = object().name;
    SceneObject& m = marker();
    if (name == "H_pipe") {
        // The beans drop into the pot, which starts to cook.
        set_color(m.child(0), {1, 1, 1, 1});
        move_local_y(find("H_cocos"), -4, 3, {.delay = 0.2f});
        // Enabling the blade starts its update, which spins it and grows the fill bar.
        find("H_blade").get<H_bladeRotate>().set_enabled(true);
        tween::rotate(find("H_needle"), {{"z", -32}, {"speed", 8}, {"delay", 1}, {"easetype", "linear"}});
        pan_camera(0.6f, 6, 3);
        controller().Adding();
    }
    // These tests are not exclusive: a tool tagged "Slices" also runs the branch for its name.
    if (object().tag == "Slices") {
        if (name == "Pipe3") {
            set_color(m.child(0), {1, 1, 1, 1});
            // No Adding here: the tap opens the wheel panel, and the level goes on when the wheel
            // task ends.
            arm_tap(find("Pipe_wheel"));
        } else {
            controller().Adding();
        }
    }
    if (name == "Pot") {
        m.child(0).set_active(true);
        controller().Adding();
    }
    if (name == "MilkPipe") {
        m.child(0).set_active(true);
        // As with the sugar pipe, the next entry waits for the wheel: MilkWait calls Adding.
        arm_tap(find("Milk_Wall"));
    }
    if (name == "Mixer") {
        m.child(0).set_active(true);
        move_local_y(m, 2.09f, 1.5f, {.delay = 0.5f});
        // The marker is handed over, not the dragged tool, so it is the marker that mixerWait
        // swings.
        controller().MixerMove(ObjectRef(m));
    }
    if (name == "PPot") {
        m.child(0).set_active(true);
        m.child(1).set_active(true);
        controller().PotWorking();
        // Hidden here because show_target(false) runs only when a tool is put back.
        hint(1).set_active(false);
    }
}

void HeatingSeedsDrag::put_back() {
    order_of(object()) = Sort;
    go_home();
    order_children(false);
    show_target(false);
}
