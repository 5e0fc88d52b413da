#pragma once
// The crushing factory: after the start bar a light runs along the factory
// wall, and the scene walks the child through the machine's jobs: switch it
// on, oil its gear, fit the crusher, pour in the beans, crush them. The
// scene's tap buttons and cues (SequenceCue) call Adding, start the sparks
// (Electri) and, after the last job, LevelDone, which brings the Next button.
#include "frame/skeleton/level_controller.h"
#include "frame/skeleton/level_row.h"
#include "platform/core/routine.h"

// The level's row (level_row.h). Its scene raises the flag with LevelDone
// after the last job; the reveal stops the machine's hum first.
inline constexpr LevelRow kFactoryRow{.tool = "FactoryDrag", .highlight = "ScaleBtnEffect",
                                      .aspect = Aspect::StartOnly,
                                      .reveal = Reveal{.x = 3.7f, .y = -0.45f, .delay = 2, .stops_fire_sound = true},
                                      .bar_log = "progress bar working.."};

class FactoryObj : public ChainController<FactoryObj, kFactoryRow>, public StartBar {
public:
    eng::ObjectRef Bg_Lights;  // the running light on the wall strip
    float tim = 0;             // seconds the light rests on each bulb
    int count = 0;             // steps since the light last went back to the start

    static void describe(eng::Describer<FactoryObj>& d);

    // The light chaser: one step along the strip, then the next run.
    eng::Routine Lightening();
    // A spark over the crusher every few seconds, for as long as the scene lasts.
    eng::Routine Electri();
    // The last job is done: the Next button comes (once).
    void LevelDone();
    void OnNextBtn();

protected:
    void level_start() override;
    void bar_full() override;

private:
    bool done_ = false;
};
