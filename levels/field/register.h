#pragma once

// Registers the field levels' components: the farming, plucking and truck
// controllers and their tools.
void register_field_types();
