#pragma once
// A named set of pictures, read from assets/sprites/collections/NAME.json:
//   {"sprites": {"btn_up": "common/next_button.svg", ...}}
// A sprite's id is its index in file order, so ids stay stable while the
// file keeps its order.
#include <string>
#include <vector>

namespace eng {

/// A named set of pictures, each with a name and an id.
struct SpriteCollection {
    std::string name;
    std::vector<std::string> names;     // by id
    std::vector<std::string> pictures;  // by id, asset paths under sprites/

    /// The sprite's id; -1 when absent.
    int id_of(const std::string& sprite) const;
    /// The picture of that id; null when out of range.
    const std::string* picture(int id) const;
    /// It lists no sprite (also what a missing file reads as).
    bool empty() const { return names.empty(); }
};

/// Parses the file's text; throws SceneError with the reason when it is broken.
SpriteCollection parse_sprite_collection(const std::string& name, const std::string& json_text);

// The collection from the running engine's assets, read once and kept. A
// missing or broken file logs one error and reads as an empty collection.
/// The collection of that name from the running engine's assets, read once.
const SpriteCollection& load_sprite_collection(const std::string& name);
/// Forgets what was read (tests that write collections of their own).
void clear_sprite_collections();

}  // namespace eng
