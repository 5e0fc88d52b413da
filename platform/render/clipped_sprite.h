#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/render/render_values.h"

namespace eng {

// A picture of which only a rectangle is drawn. The clip is measured in
// 0..1 of the picture from its bottom-left corner (y up), and the visible
// part stays where it sits inside the whole picture: a bar whose clip width
// grows from 0 to 1 fills from its left edge without sliding. The pivot
// places the whole picture, as for a SpriteRenderer.
/// A picture of which only a rectangle is drawn (a bar that fills).
class ClippedSprite : public Component {
public:
    SpriteRef sprite;           // scene key "sprite"
    Color color{1, 1, 1, 1};
    int sorting_order = 0;      // scene key "order"
    Vec4 clip{0, 0, 1, 1};      // x, y, w, h in 0..1 of the picture
    DrawSize size;              // size of the whole picture; unset = its own
    Vec2 pivot{0.5f, 0.5f};
    MaskInteraction mask_interaction = MaskInteraction::None;

    static void describe(Describer<ClippedSprite>& d);

    /// The whole picture's drawn size in world units.
    Vec2 drawn_size() const;
    /// The clip, clamped into the picture (w and h never negative).
    Vec4 clamped_clip() const;
    /// Sets the clip's width: how full a bar is.
    void set_fill(float w) { clip.z = w; }
};

}  // namespace eng
