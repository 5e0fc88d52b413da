#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/render/render_values.h"

namespace eng {

struct SpriteCollection;

// A sprite chosen by name from a named collection, tinted with a colour.
// Drawn like a SpriteRenderer (same pivot, flip, size rules).
/// A sprite chosen by name from a collection, drawn like a SpriteRenderer.
class ToolkitSprite : public Component {
public:
    std::string collection;  // file name under sprites/collections/, no ".json"
    std::string sprite;      // sprite name inside the collection
    Color color{1, 1, 1, 1};
    int sorting_order = 0;   // scene key "order"
    DrawSize size;           // scene key "size"; unset = the picture's own
    Vec2 pivot{0.5f, 0.5f};
    bool flip_x = false, flip_y = false;
    MaskInteraction mask_interaction = MaskInteraction::None;
    // A picture set by path (a frame animator's frames); while not empty it
    // is drawn instead of the named sprite. set_sprite clears it.
    std::string override_picture;

    static void describe(Describer<ToolkitSprite>& d);

    /// The id of that sprite in the collection; -1 when absent.
    int sprite_id_by_name(const std::string& name) const;
    /// Shows the sprite of that id (an id out of range logs and keeps the sprite).
    void set_sprite(int id);
    /// Shows the sprite of that name.
    void set_sprite(const std::string& name);
    /// Id of the current sprite (-1 when the name is not in the collection).
    int sprite_id() const { return sprite_id_by_name(sprite); }
    /// Asset path of the current picture; "" when there is none.
    std::string picture() const;
    /// Drawn size in world units (1 x 1 when the picture is missing).
    Vec2 drawn_size() const;

    /// Its collection, read once.
    const SpriteCollection& sprites() const;
};

}  // namespace eng
