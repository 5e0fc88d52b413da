#pragma once

// Registers the chocolate factory's components: its controller, its tool,
// the colour collector, the frost and the blowers' sweets.
void register_chocolate_types();
