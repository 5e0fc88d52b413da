#pragma once
#include <string>
#include <vector>

#include "platform/core/values.h"

namespace eng {

class Scene;

// An asset a scene names but cannot have.
struct AssetFault {
    AssetKind kind;
    std::string name;
    std::string message;  // "file:line: Thing.sprite.sprite: picture \"x.svg\" ..."
};

// Builds the objects of scenes_dir/relative (a ".json" path) into `into`,
// which must be loading (awake and enable come later, in file order).
// Throws LoadError naming file, line and the offending name.
//
// Every picture, sound and sprite collection the scene names is looked at
// in the running engine's assets (AssetLibrary::fault); each one it cannot
// have (a name leaving its folder, a missing file, a pipe) is added to
// `asset_faults`, once per asset, and the scene is
// built all the same: such a picture draws as the checker, a sound is
// silent.
void build_scene(const std::string& scenes_dir, const std::string& relative, Scene& into,
                 std::vector<AssetFault>& asset_faults);

}  // namespace eng
