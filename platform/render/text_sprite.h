#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace eng {

// Text placed in the world, drawn with the round font. `size` is the line
// height in world units before the object's scale. The object's position is
// the anchor: the left end, the middle or the right end of the line
// (by `align`), at half the line height.
/// A line of text placed in the world.
class TextSprite : public Component {
public:
    std::string text;
    float size = 0.5f;
    Color color{0.23f, 0.14f, 0.09f, 1};
    int sorting_order = 0;          // scene key "order"
    std::string align = "center";   // "left" | "center" | "right"
    Color outline_color{1, 1, 1, 1};
    float outline_width = 0;        // world units; 0 = no outline

    static void describe(Describer<TextSprite>& d);
};

}  // namespace eng
