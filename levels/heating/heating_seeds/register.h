#pragma once

// Registers the heating-seeds level's components: its controller, its tool,
// the wheel, the splash and the blade.
void register_heating_seeds_types();
