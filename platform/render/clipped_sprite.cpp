/*
 * Registers a clipped picture's fields for scenes and dumps, and turns its raw clip into a
 * rectangle that drawing can use as it is.
 */
#include "platform/render/clipped_sprite.h"

#include <algorithm>

namespace eng {

void ClippedSprite::describe(Describer<ClippedSprite>& d) {
    d.field("sprite", &ClippedSprite::sprite);
    d.field("color", &ClippedSprite::color);
    d.field("order", &ClippedSprite::sorting_order, range::order);
    d.field("clip", &ClippedSprite::clip, range::unit);
    d.field("size", &ClippedSprite::size, range::world);
    d.field("pivot", &ClippedSprite::pivot);
    d.field("mask_interaction", &ClippedSprite::mask_interaction);
    d.dump([](const ClippedSprite& s, Json& j) {
        j["color"] = write_value(s.color);
        j["order"] = s.sorting_order;
        j["clip"] = write_value(s.clip);
    });
}

Vec2 ClippedSprite::drawn_size() const { return picture_size(sprite.name, size); }

Vec4 ClippedSprite::clamped_clip() const {
    float x0 = std::clamp(clip.x, 0.0f, 1.0f), y0 = std::clamp(clip.y, 0.0f, 1.0f);
    // The far edge is clamped, not the width: x 0.75 with w 0.5 ends at 1, giving a width of 0.25.
    // A negative w counts as 0.
    float x1 = std::clamp(clip.x + std::max(clip.z, 0.0f), 0.0f, 1.0f);
    float y1 = std::clamp(clip.y + std::max(clip.w, 0.0f), 0.0f, 1.0f);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
