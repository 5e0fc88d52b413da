#pragma once
// The selection level: the child picks one of the packet designs on the
// shop shelf. The chosen packet grows and springs to the display stand, the
// choice is kept for the chocolate factory, and a second later the level is
// complete. The packets are tap buttons that send BuntySelect with their
// number; the code never calls Adding here.
#include "frame/skeleton/level_controller.h"
#include "frame/skeleton/level_row.h"
#include "platform/core/routine.h"

// The level's row (level_row.h): what Adding attaches, the aspect rule, where
// the Next button slides to.
inline constexpr LevelRow kSelectionRow{.tool = "FactoryDrag", .highlight = "ScaleBtnEffect",
                                        .aspect = Aspect::StartAndEveryFrame,
                                        .reveal = Reveal{.x = 3.95f, .y = -0.05f, .delay = 2}};

class SelectionsObj : public ChainController<SelectionsObj, kSelectionRow> {
public:
    static void describe(eng::Describer<SelectionsObj>& d);

    // Packet i was tapped (1 for the first child of "Packets").
    eng::Routine BuntySelect(int i);
    // Counts one event for the rate popup, then leaves for the factory.
    void OnNextBtn();

protected:
    void level_start() override;

private:
    // Switching the packets off stops new presses, but two fingers already
    // on two packets both lift: only the first pick counts.
    bool picked_ = false;
};
