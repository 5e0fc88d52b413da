#pragma once

// Registers the crushing factory's controller and tool.
void register_crushing_types();
