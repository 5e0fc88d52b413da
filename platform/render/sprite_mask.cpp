/*
 * Binds a mask's scene keys, two of which lead to the same sprite member, and leaves its drawn
 * size to picture_size, where a set size wins.
 */
#include "platform/render/sprite_mask.h"

namespace eng {

void SpriteMask::describe(Describer<SpriteMask>& d) {
    d.field("sprite", &SpriteMask::sprite);
    d.field("picture", &SpriteMask::sprite);
    d.field("alpha_cutoff", &SpriteMask::alpha_cutoff, range::unit);
    d.field("range", &SpriteMask::range, range::order);
    d.field("size", &SpriteMask::size, range::world);
    d.field("pivot", &SpriteMask::pivot);
}

Vec2 SpriteMask::drawn_size() const { return picture_size(sprite.name, size); }

}  // namespace eng
