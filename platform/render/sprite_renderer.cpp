/*
 * Binds a sprite's scene keys and works out its drawn size, which the dump reports in place of the
 * stored member.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/assets/asset_library.h"
#include "platform/core/services.h"

namespace eng {

void SpriteRenderer::describe(Describer<SpriteRenderer>& d) {
    d.field("sprite", &SpriteRenderer::sprite);
    d.field("color", &SpriteRenderer::color);
    d.field("order", &SpriteRenderer::sorting_order, range::order);
    d.field("flip_x", &SpriteRenderer::flip_x);
    d.field("flip_y", &SpriteRenderer::flip_y);
    d.field("pivot", &SpriteRenderer::pivot);
    d.field("size", &SpriteRenderer::size_, range::world);
    // size() goes by this flag alone: the stored size counts only while it is true.
    d.field("sized", &SpriteRenderer::has_size_);
    d.field("mask_interaction", &SpriteRenderer::mask_interaction);
    d.dump([](const SpriteRenderer& s, Json& j) {
        j["color"] = write_value(s.color);
        j["order"] = s.sorting_order;
        j["size"] = write_value(s.size());
    });
}

Vec2 SpriteRenderer::size() const {
    if (has_size_) return size_;
    if (sprite.empty()) return {1, 1};
    // Services are needed only from here on; a set size or an empty sprite has already returned.
    if (auto s = services().assets->sprite_size(sprite.name)) return *s;
    return {1, 1};
}

}  // namespace eng
