#pragma once

namespace eng {
/// Registers the engine's own components under their scene-file keys.
void register_engine_types();
}  // namespace eng
