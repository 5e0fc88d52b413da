#pragma once
// The heating-seeds level: the child lights the stove and drops the cocoa
// beans into the pot, fits the sugar pipe and turns its wheel, puts the fire
// out, fits the milk pipe and turns its wheel, lowers the mixer, rubs the
// chocolate splash off the view, pours the chocolate into the filler and
// fills three trays, pushing each away. The camera pans along one wide
// kitchen-factory between the work places. The level has no Next button:
// the third tray leaves through OnNextBtn.
#include <vector>

#include "frame/skeleton/level_controller.h"
#include "frame/skeleton/level_row.h"
#include "interaction/steps/sixty_hertz.h"
#include "platform/core/routine.h"
#include "platform/render/render_values.h"

// The level's row (level_row.h). Heating seeds ends through OnNextBtn and
// never shows a Next button.
inline constexpr LevelRow kHeatingSeedsRow{.tool = "HeatingSeedsDrag", .highlight = "selectEffect",
                                           .aspect = Aspect::Never};

class HeatingSeedsObj : public ChainController<HeatingSeedsObj, kHeatingSeedsRow> {
public:
    eng::ObjectRef WallWork;   // the wheel panel, scaled open for each wheel task
    eng::SpriteRef BtnOff;     // the stove button's two looks
    eng::SpriteRef BtnOn;
    bool Stove = false;        // the next stove press lights the fire (only the first)
    bool fill_Choc = false;    // the chocolate fill bar grows while true
    int TrayCount = 1;         // the tray the filler fills next: 1, 2, 3, then 4
    // The wheel panel serves the sugar pipe's wheel or the milk wheel; the
    // wheel clears the flag when its task is done.
    static inline bool pipeBool = false;
    static inline bool milkBool = false;
    eng::ObjectRef obj1;       // the mixer's marker, which mixerWait swings

    static void describe(eng::Describer<HeatingSeedsObj>& d);

    void CompAnim();
    void Pipe_WallClick();
    void Milk_WallClick();
    eng::Routine StoveClick();
    void MixerMove(eng::ObjectRef obj);
    eng::Routine mixerWait();
    void PotWorking();
    eng::Routine PotWait();
    eng::Routine FillerClick();
    eng::Routine OnNextBtn();

protected:
    void level_start() override;
    void level_update() override;
    // Entries tagged "Slices" slide in first and get their tools in CompAnim.
    void equip_entry(eng::SceneObject& e) override;

private:
    void open_wall(const char* small_wheel, bool& task_flag);
    SixtyHertz fill_steps_;
};
