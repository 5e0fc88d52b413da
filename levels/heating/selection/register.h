#pragma once

// Registers the selection level's controller.
void register_selection_types();
