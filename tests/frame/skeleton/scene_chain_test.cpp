#include <gtest/gtest.h>

#include "frame/skeleton/scene_chain.h"
#include "tests/support/fixture.h"

using namespace scene_chain;

namespace {

TEST(SceneChainTest, EveryExitLoadsItsScene) {
    test::EngineFixture f;
    f.engine.scenes().set_build_list(build_list());
    const std::pair<Exit, std::string> table[] = {
        {Exit::TitlePlay, kFarming},          {Exit::Farming, kPlucking},
        {Exit::Plucking, kTruckLoad},         {Exit::Truck, kSelection},
        {Exit::Selection, kFactory},          {Exit::Factory, kHeatingSeeds},
        {Exit::HeatingSeeds, kChocolateFactory}, {Exit::ChocolateFactory, kFinal},
        {Exit::FinalReplay, kFarming},        {Exit::FinalHome, kTitle},
        {Exit::PauseHome, kTitle},
    };
    for (auto& [exit, scene] : table) {
        leave(exit);
        EXPECT_EQ(f.engine.scenes().pending(), scene) << int(exit);
        expect(exit);  // the same scene, for its pictures to be made ahead
        EXPECT_EQ(f.engine.scenes().expected(), scene) << int(exit);
    }
    // A level's Next button expects where the button leads; the title and
    // the final scene have none.
    EXPECT_EQ(next_button(kFarming), Exit::Farming);
    EXPECT_EQ(next_button(kSelection), Exit::Selection);
    EXPECT_EQ(next_button(kTitle), std::nullopt);
    EXPECT_EQ(next_button(kFinal), std::nullopt);
    // Positions 0, 1 and 2 are the title, farming and heating seeds.
    auto list = build_list();
    EXPECT_EQ(list[0], kTitle);
    EXPECT_EQ(list[1], kFarming);
    EXPECT_EQ(list[2], kHeatingSeeds);
}

}  // namespace
