// The packet the child picks is kept for the chocolate factory. The level
// starts from packet 1 whatever was picked before, and only the first pick
// counts, even with two fingers on two packets. Played on the real scene
// through the real input path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/skeleton/scene_chain.h"
#include "frame/state/game_manager.h"
#include "platform/driver/driver.h"
#include "platform/input/input.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

struct SelectionLevel : test::EngineFixture {
    PlayDriver driver{engine, runner};

    explicit SelectionLevel(int picked_before) {
        engine.scenes().set_build_list(scene_chain::build_list());
        engine.scenes().set_loader(make_scene_loader(std::string(COCOA_BUILD_DATA_DIR) + "/scenes"));
        GameManager::Instance().Select_Packet = picked_before;
        driver.load_scene(scene_chain::kSelection);
        driver.wait(0.1);
    }
    bool on_shelf(int child) const {
        Vec3 p = driver.require("Packets/#" + std::to_string(child)).local_position();
        return p.y > 1.5f;
    }
};

// Finger 1 on packet 3, finger 2 on packet 2; finger 1 is lifted first, or
// both together as a child's hand does within one frame.
void fingers_on_3_and_2(PlayDriver& d, bool together) {
    const Vec2 on[] = {{2.9f, 1.58f}, {0, 1.58f}};
    d.finger_down(1, on[0]);
    d.finger_down(2, on[1]);
    d.wait(0.1);
    if (!together) {
        d.finger_up(1);
        d.wait(0.1);
        d.finger_up(2);
        return;
    }
    for (int finger : {1, 2}) {
        InputEvent up{InputEvent::Type::TouchUp};
        up.position = d.to_screen({on[finger - 1], 0});
        up.finger_id = finger;
        d.engine().input().push(up);
    }
    d.frame();
}

// Each way of playing picks packet 3 and nothing else.
struct Pick {
    const char* what;
    std::function<void(PlayDriver&)> play;
};

TEST(SelectionsObjPick, TheLevelStartsFromOneAndOnlyTheFirstPickCounts) {
    const Pick cases[] = {
        {"packet 3", [](PlayDriver& d) { d.tap("Packet3"); }},
        {"packet 3, then packet 1",
         [](PlayDriver& d) {
             d.tap("Packet3");
             d.wait(0.5);
             d.tap("Packet1");
         }},
        {"fingers on packets 3 and 2, lifted one after the other",
         [](PlayDriver& d) { fingers_on_3_and_2(d, false); }},
        {"fingers on packets 3 and 2, lifted in the same frame",
         [](PlayDriver& d) { fingers_on_3_and_2(d, true); }},
    };
    for (const Pick& c : cases) {
        SCOPED_TRACE(c.what);
        SelectionLevel level(2);  // an earlier play picked packet 2
        EXPECT_EQ(GameManager::Instance().Select_Packet, 1);
        c.play(level.driver);
        level.driver.wait(2);
        EXPECT_EQ(GameManager::Instance().Select_Packet, 3);
        for (int child = 0; child < 3; ++child) EXPECT_EQ(level.on_shelf(child), child != 2) << child;
    }
}

}  // namespace
