#pragma once
// Every folder of the game registers its own component types; the program
// asks each of them, lowest layer first. A new level folder adds its line.
#include "frame/register.h"
#include "interaction/register.h"
#include "levels/field/register.h"
#include "levels/heating/heating_seeds/register.h"

inline void register_game_types() {
    register_frame_types();
    register_interaction_types();
    register_field_types();
    register_heating_seeds_types();
}
