#pragma once
// Every folder of the game registers its own component types; the program
// asks each of them, lowest layer first, then the levels in the order the
// child plays them. A new level folder adds its line.
#include "frame/register.h"
#include "interaction/register.h"
#include "levels/factory/chocolate/register.h"
#include "levels/factory/crushing/register.h"
#include "levels/field/register.h"
#include "levels/heating/heating_seeds/register.h"
#include "levels/heating/selection/register.h"

inline void register_game_types() {
    register_frame_types();
    register_interaction_types();
    register_field_types();
    register_selection_types();
    register_crushing_types();
    register_heating_seeds_types();
    register_chocolate_types();
}
