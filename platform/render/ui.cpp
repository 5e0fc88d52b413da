/*
 * Binds the screen elements' scene keys and tracks a single button press from pointer down to up
 * or cancel. The press is held in two namespace variables shared by the ui functions, with id 0
 * meaning none. A release clicks the button only if it is still the topmost one under the pointer.
 */
#include "platform/render/ui.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace eng {

void UiPanel::describe(Describer<UiPanel>& d) {
    d.field("rect", &UiPanel::rect);
    d.field("color", &UiPanel::color);
    d.field("sprite", &UiPanel::sprite);
    d.field("order", &UiPanel::order, range::order);
}

void UiText::describe(Describer<UiText>& d) {
    d.field("rect", &UiText::rect);
    d.field("text", &UiText::text);
    d.field("size", &UiText::font_size);
    d.field("color", &UiText::color);
    d.field("align", &UiText::align);
    d.field("order", &UiText::order, range::order);
    d.dump([](const UiText& t, Json& j) { j["text"] = t.text; });
}

void UiButton::describe(Describer<UiButton>& d) {
    d.field("rect", &UiButton::rect);
    d.field("label", &UiButton::label);
    d.field("size", &UiButton::font_size);
    d.field("color", &UiButton::color);
    d.field("label_color", &UiButton::label_color);
    d.field("interactable", &UiButton::interactable);
    d.field("target", &UiButton::target);
    d.message_field("message", &UiButton::message, "target");
    d.field("order", &UiButton::order, range::order);
}

void UiButton::click() {
    auto callbacks = on_click;  // a callback may rebind the button
    for (auto& f : callbacks) guarded(this, "click", f);
    // The target is looked up after the callbacks, so a callback that changes target or message
    // affects this very send.
    if (SceneObject* t = target.get()) send_message(*t, message);
}

namespace ui {
namespace {
// The press is kept as a reference and an id, not a button pointer, so a button that goes away
// while held is simply not found on release.
ObjectRef pressed_object;
uint64_t pressed_id = 0;

// On equal order the later button in the walk wins: of two with order 2, the second is returned.
UiButton* button_at(Scene& scene, Vec2 p, const Layers* only = nullptr) {
    UiButton* best = nullptr;
    for (SceneObject* o : scene.all_objects()) {
        if (!o->active_in_hierarchy() || (only && !within(*o, *only))) continue;
        for (UiButton* b : o->components_of<UiButton>())
            if (b->is_live() && b->interactable && b->area().contains(p) && (!best || b->order >= best->order))
                best = b;
    }
    return best;
}
}  // namespace

bool pointer_down(Scene& scene, Vec2 screen, const Layers* only) {
    UiButton* b = button_at(scene, screen, only);
    if (!b) return false;
    b->pressed = true;
    pressed_object = b->object_ref();
    pressed_id = b->id();
    return true;
}

bool pointer_active() { return pressed_id != 0; }

void pointer_up(Scene& scene, Vec2 screen, const Layers* only) {
    UiButton* b = nullptr;
    if (SceneObject* o = pressed_object.get())
        for (UiButton* c : o->components_of<UiButton>())
            if (c->id() == pressed_id) b = c;
    // Forgotten before the click, so callbacks already see pointer_active() as false.
    pressed_object = {};
    pressed_id = 0;
    if (!b) return;
    b->pressed = false;
    // Searching again stops the click when another button has come to lie on top since the press.
    if (b->is_live() && b->interactable && b->area().contains(screen) && button_at(scene, screen, only) == b) b->click();
}

void pointer_cancel() {
    if (SceneObject* o = pressed_object.get())
        for (UiButton* c : o->components_of<UiButton>())
            if (c->id() == pressed_id) c->pressed = false;
    // This comes last because the loop above needs the id, and reset() itself leaves the button's
    // pressed flag as it is.
    reset();
}

void reset() {
    pressed_object = {};
    pressed_id = 0;
}
}  // namespace ui

}  // namespace eng
