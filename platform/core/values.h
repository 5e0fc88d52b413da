#pragma once
#include <string>
#include <vector>

namespace eng {

/// A picture by asset path ("farming/shovel.svg"); empty means none.
struct SpriteRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

/// A sound by asset path ("touch.ogg"); empty means none.
struct AudioClipRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const AudioClipRef&) const = default;
};

/// What an asset's name in a scene stands for.
enum class AssetKind { Picture, Sound, Collection };
/// As the log names it: "picture", "sound", "sprite collection".
inline const char* asset_word(AssetKind kind) {
    switch (kind) {
        case AssetKind::Picture: return "picture";
        case AssetKind::Sound: return "sound";
        case AssetKind::Collection: return "sprite collection";
    }
    return "asset";
}

// One asset a field's value names, for the scene loader's check that the
// scene names only files it can have.
/// An asset a field names.
struct AssetUse {
    AssetKind kind;
    std::string name;
};
/// The asset the value names.
inline void list_assets(const SpriteRef& v, std::vector<AssetUse>& out) { out.push_back({AssetKind::Picture, v.name}); }
inline void list_assets(const AudioClipRef& v, std::vector<AssetUse>& out) { out.push_back({AssetKind::Sound, v.name}); }

}  // namespace eng
