// What a farming tool does after it arrives, by its name: three hand their
// marker to the farming controller, the others arm it as a tap target.
#include <gtest/gtest.h>

#include <string>

#include "frame/skeleton/tap_button.h"
#include "interaction/effects/highlights.h"
#include "levels/field/farming/farming_drag.h"
#include "levels/field/farming/farming_obj.h"
#include "platform/tween/tween.h"
#include "tests/support/stage.h"

using namespace eng;

namespace {

// One tool of the given name, 1.0 right of its marker; the marker has a
// disabled tap button, as the shovel markers do in the scene, and is tilted
// the way the watering cans' markers are.
struct ToolStage : test::Stage {
    SceneObject* tool;
    SceneObject* marker;
    FarmingDrag* drag;

    explicit ToolStage(const std::string& name) {
        tool = &sprite(name, {-1, 0, 0});
        marker = &sprite("P" + name, {0, 0, 0});
        marker->set_local_euler({0, 0, 30});
        marker->add<TapButton>().set_enabled(false);
        drag = &tool->add<FarmingDrag>();
    }
    // The farming controller, its start bar just begun.
    FarmingObj& controller() {
        auto& ctl = make("Controller").add<FarmingObj>();
        ctl.Obj = ObjectRef(make("Overlay"));
        auto& bar = make("Bar");
        bar.add<SpriteRenderer>();
        ctl.bar = ObjectRef(bar);
        return ctl;
    }
    // Picks the tool up and drags it half-way onto the marker.
    void bring_in() {
        frame();
        press(*drag, -1, 0);
        point(-0.5f, 0);
        guarded(drag, "pointer drag", [&] { drag->on_pointer_drag(); });
    }
};

struct HandOverCase {
    const char* tool;
    bool to_controller;  // else the marker is armed
    float tilt_to;       // where the controller's routine turns the marker first
};

TEST(FarmingDragHandOver, ThreeToolsGoToTheControllerTheOthersArmTheirMarker) {
    const HandOverCase cases[] = {
        {"SeedBag", true, 84.44f}, {"Watercan", true, 0}, {"Watercan2", true, 0},
        {"Shovel", false, 0},      {"Shovel2", false, 0}, {"Pod3", false, 0},
    };
    for (const HandOverCase& c : cases) {
        SCOPED_TRACE(c.tool);
        ToolStage t(c.tool);
        FarmingObj& ctl = t.controller();
        t.bring_in();

        EXPECT_FALSE(t.tool->active_self());
        EXPECT_EQ(ctl.obj1.get(), c.to_controller ? t.marker : nullptr);
        EXPECT_EQ(t.scene().routines().count_owned_by(ctl), c.to_controller ? 1u : 0u);
        EXPECT_EQ(t.marker->get<TapButton>().enabled(), !c.to_controller);
        EXPECT_EQ(t.marker->try_get<selectEffect>() != nullptr, !c.to_controller);
        if (!c.to_controller) continue;
        // The routine's first step, 0.3 s on, turns the marker.
        t.advance(0.35);
        auto tweens = t.scene().tweens().tweens_of(*t.marker);
        ASSERT_EQ(tweens.size(), 1u);
        EXPECT_EQ(tweens[0]->kind, TweenKind::Rotate);
        EXPECT_FLOAT_EQ(tweens[0]->to.z, c.tilt_to);
    }
}

TEST(FarmingDragHandOver, WithoutTheFarmingControllerTheStepFailsAndSaysWhy) {
    ToolStage t("SeedBag");
    t.make("Controller");
    t.bring_in();
    EXPECT_FALSE(t.tool->active_self());
    EXPECT_TRUE(t.log.contains("object \"Controller\" has no FarmingObj component"));
}

}  // namespace
