/*
 * Binds a mask's scene keys to its fields and works out its drawn size; "sprite" and "picture"
 * both fill the same field.
 */
#include "platform/render/sprite_mask.h"

namespace eng {

void SpriteMask::describe(Describer<SpriteMask>& d) {
    d.field("sprite", &SpriteMask::sprite);
    d.field("picture", &SpriteMask::sprite);
    d.field("alpha_cutoff", &SpriteMask::alpha_cutoff);
    d.field("range", &SpriteMask::range);
    d.field("size", &SpriteMask::size);
    d.field("pivot", &SpriteMask::pivot);
}

Vec2 SpriteMask::drawn_size() const { return picture_size(sprite.name, size); }

}  // namespace eng
