#pragma once

// Registers every component of the game with the engine's registry.
void register_game_types();
