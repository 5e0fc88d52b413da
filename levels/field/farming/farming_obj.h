#pragma once
// The farming level: two shovels dig two holes, the seed bag sows both, and
// each watering can makes one tree grow through five stages.
#include <vector>

#include "frame/skeleton/level_controller.h"
#include "frame/skeleton/level_row.h"
#include "platform/core/routine.h"

// The level's row (level_row.h): what Adding attaches, the aspect rule, where
// the Next button slides to.
inline constexpr LevelRow kFarmingRow{.tool = "FarmingDrag", .highlight = "ScaleBtnEffect",
                                      .aspect = Aspect::StartAndEveryFrame,
                                      .reveal = Reveal{.x = 3.85f, .y = -2.4f, .delay = 2}};

class FarmingObj : public ChainController<FarmingObj, kFarmingRow>, public StartBar {
public:
    std::vector<eng::ObjectRef> LTree;   // growth stages of the first tree, smallest first
    std::vector<eng::ObjectRef> L2Tree;  // and of the second
    eng::ObjectRef obj1;                 // the marker the seed or water routine animates

    static void describe(eng::Describer<FarmingObj>& d);

    eng::Routine Shovel1_work();
    eng::Routine Shovel2_work();
    eng::Routine seddBag_Wait();
    eng::Routine WaterWork_Wait();
    eng::Routine Water2Work_Wait();
    void SeedBagWork(eng::ObjectRef obj);
    void WaterWork(eng::ObjectRef obj);
    void Water2Work(eng::ObjectRef obj);
    void OnNextBtn();

protected:
    void level_start() override;
    void bar_full() override;

private:
    struct Dig {
        const char* marker;      // the shovel's placeholder, which does the digging
        const char* blade_soil;  // soil on the blade
        const char* hole;
        const char* heap;
        eng::Vec2 strokes[3];    // where the shovel stands for each stroke
    };
    struct Watering {
        std::vector<eng::ObjectRef> FarmingObj::*tree;
        const char* first_stage;  // the stage scaled up first, by name; none: the tree's stage 0
        bool completes_level;     // the last tree: `next` instead of Adding
    };
    eng::Routine dig(const Dig& plan);
    eng::Routine water(const Watering& plan);
};
