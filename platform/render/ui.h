#pragma once
// Screen-space UI above the world: buttons bound to callbacks and text
// labels. Rectangles are in logical screen pixels, origin bottom-left; an
// element's object position is ignored, so panels are laid out in pixels.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace eng {

class Scene;
class SceneObject;

/// A rectangle in screen pixels: bottom-left corner and size.
struct UiRect {
    float x = 0, y = 0, w = 100, h = 40;  // bottom-left corner and size
    /// The point lies inside (edges included).
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

/// A filled, rounded panel, optionally with a picture.
class UiPanel : public Component {
public:
    Vec4 rect{0, 0, 100, 40};  // x, y, w, h
    Color color{1, 1, 1, 0.9f};
    SpriteRef sprite;
    int order = 0;
    /// Its rectangle.
    UiRect area() const { return {rect.x, rect.y, rect.z, rect.w}; }
    static void describe(Describer<UiPanel>& d);
};

/// A label on the screen.
class UiText : public Component {
public:
    Vec4 rect{0, 0, 200, 40};
    std::string text;
    float font_size = 28;
    Color color{0.23f, 0.14f, 0.09f, 1};
    std::string align = "center";  // left, center, right
    int order = 1;
    /// Its rectangle.
    UiRect area() const { return {rect.x, rect.y, rect.z, rect.w}; }
    static void describe(Describer<UiText>& d);
};

// Click: pointer down and up both inside the rectangle. The scene can bind
// a message ("target" object and "message" method name); code binds
// callbacks with on_click.
/// A button on the screen: it sends its message and calls its callbacks when clicked.
class UiButton final : public Component {
public:
    Vec4 rect{0, 0, 160, 60};
    std::string label;
    float font_size = 30;
    Color color{0.36f, 0.72f, 0.33f, 1};
    Color label_color{1, 1, 1, 1};
    bool interactable = true;
    ObjectRef target;
    std::string message;
    int order = 2;
    bool pressed = false;  // held down right now

    std::vector<std::function<void()>> on_click;
    /// Clicks it: the message to its target, then the callbacks.
    void click();
    /// Its rectangle.
    UiRect area() const { return {rect.x, rect.y, rect.z, rect.w}; }
    static void describe(Describer<UiButton>& d);
};

namespace ui {
// Used by the input system: a pointer down on a live button takes the
// pointer from the world. With `only`, just the buttons under those layers
// can take it (the rest of the scene is covered).
/// A press at this screen point: true when a live button took it.
bool pointer_down(Scene& scene, Vec2 screen, const std::vector<SceneObject*>* only = nullptr);
/// A button holds the pointer.
bool pointer_active();
/// The press ends here; the button it began on is clicked if it ends inside it.
void pointer_up(Scene& scene, Vec2 screen, const std::vector<SceneObject*>* only = nullptr);
/// The press ends without a click, wherever it is (a cover cut it off).
void pointer_cancel();
/// Forgets the press (a new scene).
void reset();
}  // namespace ui

}  // namespace eng
