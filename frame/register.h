#pragma once

// Registers the game frame's components (tap button, title, state, ads).
void register_frame_types();
