#pragma once
// Screen-space layers in front of the game (adverts, the rate popup, the
// parental gate): a root object kept across loads, holding one UI element
// per child object, laid out in the logical screen's pixels (960 x 640,
// origin bottom-left). One element per object, so a play script can tap or
// look at each by name.
#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/render/ui.h"

namespace eng {
class SceneObject;
}

namespace eng::overlay {

constexpr float kScreenW = 960, kScreenH = 640;

// The palette of the layers: the game's dark cocoa outline, cream, a leaf
// green for the button that goes on, a soft dim behind dialogs.
constexpr Color kCocoa{0.23f, 0.14f, 0.09f, 1};
constexpr Color kCream{1.0f, 0.95f, 0.88f, 1};
constexpr Color kGreen{0.36f, 0.72f, 0.33f, 1};
constexpr Color kDim{0.12f, 0.07f, 0.04f, 0.6f};
constexpr Color kWhite{1, 1, 1, 1};

// A new root object of the running scene, kept across loads.
SceneObject& layer(const std::string& name);
// The child of `parent` with this name, made on first use.
SceneObject& element(SceneObject& parent, const std::string& name);
// Shows or hides that child, if it is there; whether it shows.
void set_shown(SceneObject& parent, const std::string& name, bool on);
bool shown(const SceneObject& parent, const std::string& name);

// x, y, w, h in logical pixels.
UiPanel& panel(SceneObject& parent, const std::string& name, Vec4 rect, Color color, int order,
               const std::string& picture = "");
UiText& text(SceneObject& parent, const std::string& name, Vec4 rect, const std::string& words, float size,
             Color color, int order);
// A button whose click runs `click` (bound once, when the button is made).
UiButton& button(SceneObject& parent, const std::string& name, Vec4 rect, const std::string& label, float size,
                 Color color, int order, std::function<void()> click);

// A dialog: the game dimmed behind a cream card, with a big close button
// in the card's top right corner. Its parts are NAME + "Dim", "Panel" and
// "Close"; the card's own contents go from order + 2 up.
void dialog(SceneObject& parent, const std::string& name, Vec4 card, int order, std::function<void()> close);

}  // namespace eng::overlay
