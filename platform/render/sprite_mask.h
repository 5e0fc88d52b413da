#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/render/render_values.h"

namespace eng {

// A picture whose shape hides or reveals parts of masked sprites (those
// whose mask_interaction is not "none"). It is not drawn itself. A pixel of
// the mask counts as covered where its alpha is at least alpha_cutoff.
// Only sprites whose sorting order lies in `range` are affected.
/// A shape that hides or reveals parts of masked sprites.
class SpriteMask : public Component {
public:
    SpriteRef sprite;          // scene key "sprite" (also read as "picture")
    float alpha_cutoff = 0.2f;
    SortRange range;           // default: every order
    DrawSize size;             // unset = the picture's own
    Vec2 pivot{0.5f, 0.5f};

    static void describe(Describer<SpriteMask>& d);

    /// Its size in world units.
    Vec2 drawn_size() const;
};

}  // namespace eng
