#pragma once
// The game's scene list and how each scene is left. Build positions 0, 1
// and 2 are loaded by position, the others by name.
#include <optional>
#include <string>
#include <vector>

namespace scene_chain {

inline const std::string kTitle = "0Title";
inline const std::string kFarming = "1Farming";
inline const std::string kHeatingSeeds = "2HeatingSeeds";
inline const std::string kPlucking = "3Plucking";
inline const std::string kTruckLoad = "4TruckLoad";
inline const std::string kSelection = "5Selection";
inline const std::string kFactory = "6Factory";
inline const std::string kChocolateFactory = "7Factory";
inline const std::string kFinal = "8FinalScene";

// In build order: the first three are build positions 0, 1, 2.
inline std::vector<std::string> build_list() {
    return {kTitle, kFarming, kHeatingSeeds, kPlucking, kTruckLoad, kSelection, kFactory, kChocolateFactory, kFinal};
}

// Every way out of a scene.
enum class Exit {
    TitlePlay,         // the menu's Play, or the loading overlay when full
    Farming,           // FarmingObj.OnNextBtn
    Plucking,          // PluckingObj.OnNextBtn
    Truck,             // DeliveryTruckObj.OnNextBtn
    Selection,         // SelectionsObj.OnNextBtn
    Factory,           // FactoryObj.OnNextBtn
    HeatingSeeds,      // HeatingSeedsObj.OnNextBtn (after its 0.4 s wait)
    ChocolateFactory,  // Factory2Obj.OnNextBtn
    FinalReplay,       // FinalObj.OnReplay
    FinalHome,         // FinalObj.OnHomeBtn
    PauseHome,         // PauseMenu.OnHome, from any level or the final scene
};

// Where an exit leads: a build position (>= 0) or a scene name.
struct Destination {
    int position = -1;
    std::string name;
};
Destination destination(Exit exit);

// Asks for the load; it happens at the start of the next frame.
void leave(Exit exit);

// Says where the child is likely to go next (a loading bar filling, a
// Next button coming in), so the pictures there are made while this scene
// still shows and its first frame waits for none.
void expect(Exit exit);

// The exit behind a level's Next button, if the scene has one.
std::optional<Exit> next_button(const std::string& scene);

}  // namespace scene_chain
