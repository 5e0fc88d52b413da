#pragma once
#include <string>

namespace eng {

class Scene;

// Builds the objects of scenes_dir/relative (a ".json" path) into `into`,
// which must be loading (awake and enable come later, in file order).
// Throws LoadError naming file, line and the offending name.
void build_scene(const std::string& scenes_dir, const std::string& relative, Scene& into);

}  // namespace eng
