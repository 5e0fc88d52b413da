#pragma once
// One row per level controller: what Adding attaches, the screen settings,
// where the Next button slides to and what the start bar writes. Whether a
// level has a start bar is told by its controller holding one (StartBar).
#include "frame/skeleton/level_row.h"

namespace level_table {

inline constexpr LevelRow kFarming{.tool = "FarmingDrag", .highlight = "ScaleBtnEffect",
                                   .aspect = Aspect::StartAndEveryFrame,
                                   .reveal = Reveal{.x = 3.85f, .y = -2.4f, .delay = 2}};

inline constexpr LevelRow kPlucking{.tool = "FarmingDrag", .highlight = "ScaleBtnEffect",
                                    .aspect = Aspect::EveryFrameOnly,
                                    .reveal = Reveal{.x = 4.05f, .y = -0.95f, .delay = 2}};

inline constexpr LevelRow kTruck{.tool = "FarmingDrag", .highlight = "ScaleBtnEffect",
                                 .aspect = Aspect::StartAndEveryFrame,
                                 .reveal = Reveal{.x = 2.5f, .y = 0.75f, .delay = 2}};

inline constexpr LevelRow kSelection{.tool = "FactoryDrag", .highlight = "ScaleBtnEffect",
                                     .aspect = Aspect::StartAndEveryFrame,
                                     .reveal = Reveal{.x = 3.95f, .y = -0.05f, .delay = 2}};

// Nothing in the crushing factory raises its flag; the reveal is there if
// its scene ever does.
inline constexpr LevelRow kFactory{.tool = "FactoryDrag", .highlight = "ScaleBtnEffect",
                                   .aspect = Aspect::StartOnly,
                                   .reveal = Reveal{.x = 3.7f, .y = -0.45f, .delay = 2, .stops_fire_sound = true},
                                   .bar_log = "progress bar working.."};

// Heating seeds ends through OnNextBtn and never shows a Next button.
inline constexpr LevelRow kHeatingSeeds{.tool = "HeatingSeedsDrag", .highlight = "selectEffect",
                                        .aspect = Aspect::Never};

inline constexpr LevelRow kChocolateFactory{
    .tool = "Factory2Drag", .highlight = "selectEffect", .aspect = Aspect::StartOnly,
    .reveal = Reveal{.x = 33.39f, .y = -2.2f, .delay = 3, .order = RevealOrder::SlideParticlesCheerSound}};

// The final scene: a start bar, no task chain, no Next button.
inline constexpr LevelRow kFinal{.aspect = Aspect::StartOnly, .bar_log = "progress bar working.."};

}  // namespace level_table
