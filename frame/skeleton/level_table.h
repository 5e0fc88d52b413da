/*
 * Holds the constants that LevelSkeleton reads through config() to run one shared flow for
 * different levels. The tool and highlight strings are passed to the new entry's add call, the
 * aspect flags decide when the camera is set to 1.5, and the reveal values feed the Next button's
 * tween. The target is in local coordinates, so it depends on the button's parent.
 */
#pragma once
// One row per level controller: what Adding attaches, the screen settings,
// and where the Next button slides to.
#include "frame/skeleton/level_skeleton.h"

namespace level_table {

// With both aspect flags on, the aspect is set before level_start and again on each frame, so a
// change made elsewhere lasts until the next update at most.
inline constexpr LevelConfig kFarming{.tool = "FarmingDrag", .highlight = "ScaleBtnEffect",
                                      .aspect_every_frame = true, .aspect_at_start = true,
                                      .has_reveal = true, .reveal_x = 3.44f, .reveal_y = -2.23f, .reveal_delay = 2,
                                      .stops_fire_sound = false, .chocolate_order = false};
// The plucking controller sets the aspect every frame but not at start.
inline constexpr LevelConfig kPlucking{.tool = "FarmingDrag", .highlight = "ScaleBtnEffect",
                                       .aspect_every_frame = true, .aspect_at_start = false,
                                       .has_reveal = true, .reveal_x = 3.44f, .reveal_y = -2.23f, .reveal_delay = 2,
                                       .stops_fire_sound = false, .chocolate_order = false};
// Holds the same values as kFarming but is a separate row, so editing one leaves the other level
// as it was.
inline constexpr LevelConfig kTruck{.tool = "FarmingDrag", .highlight = "ScaleBtnEffect",
                                    .aspect_every_frame = true, .aspect_at_start = true,
                                    .has_reveal = true, .reveal_x = 3.44f, .reveal_y = -2.23f, .reveal_delay = 2,
                                    .stops_fire_sound = false, .chocolate_order = false};
// The button stops 0.18 further right and 0.12 lower than in the field levels.
inline constexpr LevelConfig kSelection{.tool = "FactoryDrag", .highlight = "ScaleBtnEffect",
                                        .aspect_every_frame = true, .aspect_at_start = true,
                                        .has_reveal = true, .reveal_x = 3.62f, .reveal_y = -2.35f, .reveal_delay = 2,
                                        .stops_fire_sound = false, .chocolate_order = false};
// The aspect is set at start only, so a later change to it stays. The reveal looks up "FireSound"
// before anything else, so the scene needs that object with an audio source for the button to
// appear.
inline constexpr LevelConfig kFactory{.tool = "FactoryDrag", .highlight = "ScaleBtnEffect",
                                      .aspect_every_frame = false, .aspect_at_start = true,
                                      .has_reveal = true, .reveal_x = 2.3698f, .reveal_y = 0.1123f, .reveal_delay = 2,
                                      .stops_fire_sound = true, .chocolate_order = false};
// Heating seeds ends through OnNextBtn and never shows a Next button.
inline constexpr LevelConfig kHeatingSeeds{.tool = "HeatingSeedsDrag", .highlight = "selectEffect",
                                           .aspect_every_frame = false, .aspect_at_start = false,
                                           .has_reveal = false, .reveal_x = 0, .reveal_y = 0, .reveal_delay = 0,
                                           .stops_fire_sound = true, .chocolate_order = false};
// Here chocolate_order starts the button's tween ahead of the particles, cheer and sound, and its
// delay is 3 instead of 2. The large x is still relative to the button's parent.
inline constexpr LevelConfig kChocolateFactory{.tool = "Factory2Drag", .highlight = "selectEffect",
                                               .aspect_every_frame = false, .aspect_at_start = true,
                                               .has_reveal = true, .reveal_x = 33.39f, .reveal_y = -2.2f,
                                               .reveal_delay = 3, .stops_fire_sound = false,
                                               .chocolate_order = true};

}  // namespace level_table
