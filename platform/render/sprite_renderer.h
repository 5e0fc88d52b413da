#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/render/render_values.h"

namespace eng {

// A picture drawn at its object's place: sprite, tint colour with alpha,
// sorting order, flip, and a drawn size that overrides the picture's own size
// (bars that grow set it every frame). The pivot is the point of the picture
// (0..1 from its bottom-left) that sits on the object's position.
/// A picture drawn at its object's place.
class SpriteRenderer final : public Component {
public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    int sorting_order = 0;
    bool flip_x = false, flip_y = false;
    Vec2 pivot{0.5f, 0.5f};
    // Scene key "mask_interaction": "none" | "visible_inside" | "visible_outside".
    MaskInteraction mask_interaction = MaskInteraction::None;

    static void describe(Describer<SpriteRenderer>& d);

    // The one set, else the picture's own (1 x 1 when the picture is
    // missing).
    /// The drawn size in world units.
    Vec2 size() const;
    /// Draws it at this size from now on, whatever the picture's own.
    void set_size(Vec2 s) {
        size_ = s;
        has_size_ = true;
    }
    /// A size was set.
    bool has_size() const { return has_size_; }

private:
    Vec2 size_{1, 1};
    bool has_size_ = false;
};

}  // namespace eng
