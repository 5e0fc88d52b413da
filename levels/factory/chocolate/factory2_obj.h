#pragma once
// The chocolate factory, the last level: a long hall the camera travels
// along. The child closes the freezer and rubs the frost off its glass,
// switches on four blowers and catches 75 sweets in the colour machine,
// drops the colours into the packing machine, pushes its slider three
// times, puts the three packed chocolates into the box, closes it and
// carries it to the van, which drives off.
#include <string>
#include <vector>

#include "frame/skeleton/level_controller.h"
#include "frame/skeleton/level_row.h"
#include "platform/core/routine.h"
#include "platform/core/values.h"

// The level's row (level_row.h): what Adding attaches, the aspect rule, where
// the Next button slides to.
inline constexpr LevelRow kChocolateFactoryRow{
    .tool = "Factory2Drag", .highlight = "selectEffect", .aspect = Aspect::StartOnly,
    .reveal = Reveal{.x = 33.39f, .y = -2.2f, .delay = 3, .order = RevealOrder::SlideParticlesCheerSound}};

class Factory2Obj : public ChainController<Factory2Obj, kChocolateFactoryRow> {
public:
    // The colour machine is full, and the colour task done, at this many sweets.
    static constexpr int kSweetsToCollect = 75;

    eng::ObjectRef Bg_Lights;        // the light strip the light chaser steps along
    static inline int SuckerCount = 0;  // sweets in the colour machine (ColSucker counts)
    static inline int LoadCount = 0;    // packets in the box (Factory2Drag counts)
    eng::ObjectRef FreezeTexture;    // the frost sheet, with its disabled Alpha_Freeze
    eng::SpriteRef btn_On;           // a machine button whose blower is on
    eng::SpriteRef Light_On;         // a machine lamp that is on
    eng::SpriteRef btn_Off;          // a machine button whose colour has been dropped
    eng::SpriteRef Light_Off;        // a machine lamp that is off
    eng::SpriteRef boxClose;         // the closed box
    float tim = 0;                   // the light chaser's blink, seconds
    int count = 0;                   // light chaser steps since its last return
    eng::ObjectRef obj1;             // the sweet group the last colour button dropped
    int MCount = 0;                  // machine buttons switched on (0..4)
    float Fval = 0;                  // the frost sheet's alpha while it fades in
    bool Freezing = false;           // the frost sheet is fading in
    int packer = 0;                  // chocolates packed (0..3)
    eng::ObjectRef Arrow;            // the hint shown when the colour machine comes alive

    static void describe(eng::Describer<Factory2Obj>& d);

    eng::Routine Lightening();
    eng::Routine Electri();
    eng::Routine FreezeScreen();
    eng::Routine AfterFreeze();
    eng::Routine Machine_Btn(int i);
    eng::Routine ColorsMove();
    void MoveComp();
    eng::Routine Color_Btn(int i);
    void ColorComp(int a);
    eng::Routine FinalPack();
    eng::Routine BoxClick();
    eng::Routine BoxPack();
    void HideArrow();
    void OnNextBtn();

    // The chosen packet design's wrappers and packed chocolates:
    // "Wrappers" + N and "Packed" + N, N being GameManager's Select_Packet.
    static std::string wrappers();
    static std::string packed();

protected:
    void level_start() override;
    void level_update() override;
    void after_count(int old_c) override;
    void equip_entry(eng::SceneObject& e) override;
};
