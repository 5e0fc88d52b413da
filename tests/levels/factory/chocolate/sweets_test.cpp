// The colour machine and the blowers' sweets: what the play script cannot
// see. The collector hands over exactly once whatever comes after the
// 75th; a pipe keeps the floor from filling up and stops when it is full.
#include <gtest/gtest.h>

#include "interaction/effects/highlights.h"
#include "levels/factory/chocolate/col_sucker.h"
#include "levels/factory/chocolate/factory2_drag.h"
#include "levels/factory/chocolate/factory2_obj.h"
#include "levels/factory/chocolate/sweet_blower.h"
#include "platform/core/routine.h"
#include "platform/physics/colliders.h"
#include "platform/tween/tween.h"
#include "tests/support/stage.h"

using namespace eng;

namespace {

struct SweetsTest : ::testing::Test, test::Stage {
    Factory2Obj* controller;
    SceneObject* machine;
    SceneObject* mouth;

    SweetsTest() {
        Factory2Obj::SuckerCount = 0;
        // The controller only receives ColorsMove here; its own start needs
        // the whole hall, so it never starts.
        controller = &make("Controller").add<Factory2Obj>();
        controller->set_enabled(false);
        machine = &sprite("ColorMachine", {0, 0, 0});
        machine->add<Factory2Drag>();
        machine->add<selectEffect>();
        mouth = &make("Sucker", machine);
        mouth->add<ColSucker>();
        make("MPipes");
        for (const char* s : {"BlowerSound", "ColorSound", "BuntySound"}) sound(s);
        frame();
    }
    ~SweetsTest() override { Factory2Obj::SuckerCount = 0; }

    // A falling thing just above the mouth, as the physics would hand it over.
    Collider& falling(const std::string& tag) {
        auto& s = sprite("Sweet", {0.1f, 0.1f, 0});
        s.tag = tag;
        s.add<Rigidbody2D>();
        return s.add<PolygonCollider2D>();
    }
    size_t colour_moves() { return scene().routines().count_owned_by(*controller); }
};

TEST_F(SweetsTest, TheSeventyFifthSweetHandsOverOnceAndLaterOnesStillGoIn) {
    struct Step {
        int sweets;             // sweets caught so far
        bool still_a_tool;      // the child can still move the machine
        size_t routines;        // ColorsMove runs on the controller
    };
    const Step steps[] = {{74, true, 0}, {75, false, 1}, {76, false, 1}, {80, false, 1}};
    int caught = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.sweets);
        while (caught < s.sweets) {
            mouth->get<ColSucker>().on_trigger_enter(falling("Bunties"));
            ++caught;
        }
        advance(0.2);  // the glide to the mouth and the count
        EXPECT_EQ(Factory2Obj::SuckerCount, s.sweets);
        EXPECT_EQ(machine->try_get<Factory2Drag>() != nullptr, s.still_a_tool);
        EXPECT_EQ(colour_moves(), s.routines);
        EXPECT_EQ(tween::is_tweening(find("MPipes")), s.sweets >= 75);
    }
    EXPECT_EQ(mouth->child_count(), 80u) << "every sweet went into the machine";
    EXPECT_FALSE(mouth->child(79).try_get<Rigidbody2D>()) << "and out of the physics";
}

TEST_F(SweetsTest, AnythingButASweetIsLeftAlone) {
    Collider& stone = falling("Untagged");
    mouth->get<ColSucker>().on_trigger_enter(stone);
    advance(0.5);
    EXPECT_EQ(Factory2Obj::SuckerCount, 0);
    EXPECT_EQ(stone.object().parent(), nullptr);
    EXPECT_TRUE(stone.object().try_get<Rigidbody2D>());
}

TEST_F(SweetsTest, APipeSweepsItsMissesAwayAndStopsWhenTheMachineIsFull) {
    auto& kind = sprite("SweetKind", {0, 9, 0});
    kind.tag = "Bunties";
    kind.add<Rigidbody2D>().gravity_scale = 0;  // they stay where they are blown
    kind.set_active(false);
    auto& pipe = make("Pipe");
    auto& blower = pipe.add<SweetBlower>();
    blower.Sweet = ObjectRef(kind);
    blower.interval = 0.1f;
    blower.push = 0;
    blower.lifetime = 1;
    blower.most = 8;

    advance(0.55);
    EXPECT_EQ(blower.loose(), 6) << "one at once, then one every 0.1 s";
    advance(2);
    EXPECT_EQ(blower.loose(), 8) << "never more than `most` about";
    advance(2);
    EXPECT_GT(blower.loose(), 0) << "misses go and new ones keep coming";
    EXPECT_LE(blower.loose(), 8);

    Factory2Obj::SuckerCount = Factory2Obj::kSweetsToCollect;
    advance(1.5);
    EXPECT_EQ(blower.loose(), 0) << "full: the last ones are swept away and no more come";
}

}  // namespace
