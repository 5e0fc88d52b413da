#pragma once
// What a frame shows, as plain data for the drawing backend: world items
// (pictures, text, particles) in drawing order, the active sprite masks,
// and screen-space UI items above the world. Building them draws nothing.
#include <array>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_values.h"
#include "platform/render/ui.h"

namespace eng {

class Scene;
class Camera;
class Component;

/// What a draw item is.
enum class DrawKind { Picture, Text, Particle };

// Corner order of every quad: the picture's own bottom-left, bottom-right,
// top-right, top-left. Flips and negative scales move where those corners
// land in the world, never this order, so corner i always takes texture
// coordinate uv[i].
/// The corners of a quad, in the picture's own order.
enum Corner { BottomLeft = 0, BottomRight = 1, TopRight = 2, TopLeft = 3 };

/// One thing to draw this frame: its quad, picture or text, tint and order.
struct DrawItem {
    DrawKind kind = DrawKind::Picture;
    std::string picture;  // asset path under sprites/; "" (particles only) = a plain quad in `color`
    std::string text;     // DrawKind::Text

    std::array<Vec3, 4> corners{};  // world space, see Corner
    // Texture coordinates per corner, image convention: (0, 0) is the
    // image's top-left, v grows downwards (what SDL_RenderGeometry takes).
    std::array<Vec2, 4> uv{Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
    // The same as a rectangle: u0, v0 (top-left) .. u1, v1 (bottom-right).
    Vec4 uv_rect{0, 0, 1, 1};
    // The whole picture's size in world units after the object's world scale
    // (absolute values), for rasterizing it once at the size it is drawn.
    Vec2 picture_world_size{1, 1};

    Color color{1, 1, 1, 1};  // tint, alpha included
    int sorting_order = 0;
    float z = 0;              // world z of the object; larger is farther
    int scene_index = 0;      // position of the component in scene order
    int sub_index = 0;        // particle index within its emitter
    MaskInteraction mask = MaskInteraction::None;

    // Text only. The anchor is the world point of the line's `align` end (or
    // middle) at half the line height; right and up are world vectors of one
    // line height along the text's x and y (rotation and scale included).
    // text_quad() below turns these into corners once the text is measured.
    Vec3 text_anchor{0, 0, 0};
    Vec3 text_right{1, 0, 0};
    Vec3 text_up{0, 1, 0};
    float text_size = 0.5f;  // line height in world units before scale
    std::string align = "center";
    Color outline_color{1, 1, 1, 1};
    float outline_width = 0;  // world units after scale; 0 = none

    const Component* source = nullptr;  // the component it came from
};

// Every live SpriteRenderer, ToolkitSprite, ClippedSprite, TextSprite and
// particle of the scene (sprites without a picture show nothing), sorted: sorting order ascending, then z descending
// (far first; the camera looks along +z), then scene order, then particle
// index. Items of alpha 0 and items entirely outside the camera's view are
// left out. A text item's corners are those of text_quad(item, 0).
/// What the scene draws this frame, in drawing order.
std::vector<DrawItem> build_draw_list(Scene& scene, const Camera& camera);

/// Sorts by the rule above (exposed for tests and for backends that add items).
void sort_draw_items(std::vector<DrawItem>& items);
/// The drawing order's rule: a before b.
bool draws_before(const DrawItem& a, const DrawItem& b);

// The corners of a line of text whose width is `width_in_lines` line heights
// (measured text width / measured line height), placed by its alignment.
/// The corners of a measured line of text.
std::array<Vec3, 4> text_quad(const DrawItem& text, float width_in_lines);

// The quad of a picture of world size `size` (before the object's scale)
// with its pivot (0..1 from the bottom-left) on the object's origin, through
// the object's world matrix. `part` is the rectangle of the picture to keep
// (x, y, w, h in 0..1, y up); flips mirror about the pivot.
/// The corners of a picture through its object's world matrix.
std::array<Vec3, 4> picture_quad(const Mat4& world, Vec2 size, Vec2 pivot, bool flip_x, bool flip_y,
                                 Vec4 part = Vec4(0, 0, 1, 1));

// A picture the scene may draw and its size in world units, as its sprite
// would have it now.
/// A picture the scene may draw, and at what size.
struct PictureUse {
    std::string picture;
    Vec2 world_size{1, 1};
    Vec2 own_size{1, 1};  // before the object's scale (for one that grows from nothing)
    bool on = false;      // its object and component are on now, not waiting to be switched on
};

// Every sprite renderer, toolkit sprite, clipped sprite and particle
// emitter of the scene, shown now or not (objects switched off, components
// waiting to be enabled), and the frames their animators flip through: for
// drawing backends that rasterize ahead of need.
/// Every picture the scene may draw, shown now or later.
std::vector<PictureUse> scene_pictures(Scene& scene);

// --- masks

/// A sprite mask as drawing sees it.
struct MaskItem {
    std::string picture;            // "" = the whole quad covers
    std::array<Vec3, 4> corners{};  // world space, see Corner
    float alpha_cutoff = 0.2f;
    SortRange range;
    int scene_index = 0;
    const Component* source = nullptr;
};

/// Every live SpriteMask of the scene, in scene order.
std::vector<MaskItem> build_mask_list(Scene& scene);

// Indices into `masks` of the masks that affect `item`: none when the item
// ignores masks; else those whose range holds its sorting order and whose
// quad overlaps its quad.
/// The masks that affect the item.
std::vector<int> masks_affecting(const DrawItem& item, const std::vector<MaskItem>& masks);

// Whether a pixel of a masked item is drawn, given whether it lies under
// any of the masks affecting it (mask alpha >= cutoff there).
/// A masked pixel is drawn.
inline bool mask_shows(MaskInteraction m, bool under_a_mask) {
    switch (m) {
        case MaskInteraction::VisibleInside: return under_a_mask;
        case MaskInteraction::VisibleOutside: return !under_a_mask;
        default: return true;
    }
}

// --- screen-space UI

/// What a UI item is.
enum class UiKind { Panel, Text, Button };

/// One panel, label or button to draw on the screen.
struct UiItem {
    UiKind kind = UiKind::Panel;
    UiRect rect;              // logical screen pixels, origin bottom-left, y up
    Color color{1, 1, 1, 1};  // panel / button fill; text colour for UiKind::Text
    std::string picture;      // panel picture, "" = none
    std::string text;         // text or button label
    float font_size = 28;     // logical pixels
    Color text_color{0, 0, 0, 1};  // button label colour (and text colour)
    std::string align = "center";
    bool pressed = false;       // button held down now
    bool interactable = true;   // a button that does not take taps is drawn faded
    int order = 0;
    int scene_index = 0;
    const Component* source = nullptr;
};

/// Every live UiPanel, UiText and UiButton, sorted by order, then scene order.
std::vector<UiItem> build_ui_list(Scene& scene);
// The same for one object and everything under it, switched off or not: a
// screen kept hidden until it shows, for drawing backends that make its
// pictures and texts ahead.
/// Every UiPanel, UiText and UiButton under `root`, shown now or later.
std::vector<UiItem> screen_ui_list(SceneObject& root);

}  // namespace eng
