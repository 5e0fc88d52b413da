/*
 * Binds the scene keys of a line of world text to its members and dumps its text, colour and
 * order; the "order" key fills sorting_order, and both lengths use the world range.
 */
#include "platform/render/text_sprite.h"

namespace eng {

void TextSprite::describe(Describer<TextSprite>& d) {
    d.field("text", &TextSprite::text);
    d.field("size", &TextSprite::size, range::world);
    d.field("color", &TextSprite::color);
    d.field("order", &TextSprite::sorting_order, range::order);
    d.field("align", &TextSprite::align);
    d.field("outline_color", &TextSprite::outline_color);
    d.field("outline_width", &TextSprite::outline_width, range::world);
    d.dump([](const TextSprite& t, Json& j) {
        j["text"] = t.text;
        j["color"] = write_value(t.color);
        j["order"] = t.sorting_order;
    });
}

}  // namespace eng
