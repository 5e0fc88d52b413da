#pragma once

// Registers the shared interaction components: the generic Drag and the effects.
void register_interaction_types();
