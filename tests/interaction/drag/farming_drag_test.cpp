// What a farming tool does after it arrives, by its name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/skeleton/tap_button.h"
#include "interaction/drag/farming_drag.h"
#include "interaction/effects/highlights.h"
#include "tests/interaction/stage.h"

using namespace eng;

namespace {

// Stands in for the farming controller: records the entries it is sent.
struct EntryProbe : Component {
    std::vector<std::string> got;
    static void describe(Describer<EntryProbe>& d) {
        d.method("SeedBagWork", &EntryProbe::SeedBagWork);
        d.method("WaterWork", &EntryProbe::WaterWork);
        d.method("Water2Work", &EntryProbe::Water2Work);
    }
    void SeedBagWork(ObjectRef obj) { got.push_back("SeedBagWork " + obj->name); }
    void WaterWork(ObjectRef obj) { got.push_back("WaterWork " + obj->name); }
    void Water2Work(ObjectRef obj) { got.push_back("Water2Work " + obj->name); }
};

// One tool of the given name, 1.0 right of its marker; the marker has a
// disabled tap button, as the shovel markers do in the scene.
struct ToolStage : test::Stage {
    SceneObject* tool;
    SceneObject* marker;
    FarmingDrag* drag;

    explicit ToolStage(const std::string& name) {
        tool = &sprite(name, {-1, 0, 0});
        marker = &sprite("P" + name, {0, 0, 0});
        marker->add<TapButton>().set_enabled(false);
        drag = &tool->add<FarmingDrag>();
        frame();
    }
    // Picks the tool up and drags it half-way onto the marker.
    void bring_in() {
        point(-1, 0);
        drag->on_pointer_down();
        point(-0.5f, 0);
        guarded(drag, "pointer drag", [&] { drag->on_pointer_drag(); });
    }
};

struct HandOverCase {
    const char* tool;
    const char* entry;  // "" : the marker is armed instead
};

TEST(FarmingDragHandOver, ThreeToolsGoToTheControllerTheOthersArmTheirMarker) {
    const HandOverCase cases[] = {
        {"SeedBag", "SeedBagWork"}, {"Watercan", "WaterWork"}, {"Watercan2", "Water2Work"},
        {"Shovel", ""},             {"Shovel2", ""},           {"Pod3", ""},
    };
    for (const HandOverCase& c : cases) {
        SCOPED_TRACE(c.tool);
        ToolStage t(c.tool);
        std::vector<std::string> calls;
        FarmingDrag::level_hand_over = [&](const std::string& entry, SceneObject& m) {
            calls.push_back(entry + " " + m.name);
        };
        t.bring_in();
        FarmingDrag::level_hand_over = nullptr;

        bool armed = std::string(c.entry).empty();
        EXPECT_FALSE(t.tool->active_self());
        EXPECT_EQ(calls, armed ? std::vector<std::string>{}
                               : std::vector<std::string>{std::string(c.entry) + " P" + c.tool});
        EXPECT_EQ(t.marker->get<TapButton>().enabled(), armed);
        EXPECT_EQ(t.marker->try_get<selectEffect>() != nullptr, armed);
    }
}

TEST(FarmingDragHandOver, WithoutALevelHookTheEntryIsSentToTheController) {
    static bool registered = false;
    if (!registered) Registry::instance().add<EntryProbe>("EntryProbe"), registered = true;
    {
        ToolStage t("Watercan2");
        auto& controller = t.make("Controller").add<EntryProbe>();
        t.bring_in();
        EXPECT_EQ(controller.got, std::vector<std::string>{"Water2Work PWatercan2"});
    }
    {
        // A controller that cannot take the tool over: the step fails, and says why.
        ToolStage t("SeedBag");
        t.make("Controller");
        t.bring_in();
        EXPECT_TRUE(t.log.contains("\"Controller\" has no SeedBagWork(object)"));
    }
}

}  // namespace
