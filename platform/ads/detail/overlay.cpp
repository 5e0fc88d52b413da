/*
 * Finds or makes one child object per named UI element and overwrites its properties, so calling a
 * builder again with the same parent and name updates that element instead of adding a second one.
 * The builders go through element for the object and part for its component, and dialog is put
 * together from panel and button. Nothing is stored here: the scene's own children are the only
 * state.
 */
#include "platform/ads/detail/overlay.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine.h"

namespace eng::overlay {

SceneObject& layer(const std::string& name) {
    SceneObject& o = current_scene().create(name);
    o.keep_across_loads();
    return o;
}

namespace {
SceneObject* existing(const SceneObject& parent, const std::string& name) {
    // A child already marked for destruction does not count as found, so an element asked for
    // again while the old one is going away gets a new object.
    for (SceneObject* c : parent.children())
        if (c->name == name && !c->destroy_pending()) return c;
    return nullptr;
}
}  // namespace

SceneObject& element(SceneObject& parent, const std::string& name) {
    if (SceneObject* c = existing(parent, name)) return *c;
    return parent.scene().create(name, &parent);
}

void set_shown(SceneObject& parent, const std::string& name, bool on) {
    if (SceneObject* c = existing(parent, name)) c->set_active(on);
}

bool shown(const SceneObject& parent, const std::string& name) {
    SceneObject* c = existing(parent, name);
    return c && c->active_self();
}

namespace {
template <class T>
T& part(SceneObject& o) {
    if (T* t = o.try_get<T>()) return *t;
    return o.add<T>();
}
}  // namespace

UiPanel& panel(SceneObject& parent, const std::string& name, Vec4 rect, Color color, int order,
               const std::string& picture) {
    UiPanel& p = part<UiPanel>(element(parent, name));
    p.rect = rect;
    p.color = color;
    p.order = order;
    p.sprite.name = picture;
    return p;
}

UiText& text(SceneObject& parent, const std::string& name, Vec4 rect, const std::string& words, float size,
             Color color, int order) {
    UiText& t = part<UiText>(element(parent, name));
    t.rect = rect;
    t.text = words;
    t.font_size = size;
    t.color = color;
    t.order = order;
    return t;
}

UiButton& button(SceneObject& parent, const std::string& name, Vec4 rect, const std::string& label, float size,
                 Color color, int order, std::function<void()> click) {
    SceneObject& o = element(parent, name);
    bool fresh = !o.try_get<UiButton>();
    UiButton& b = part<UiButton>(o);
    b.rect = rect;
    b.label = label;
    b.font_size = size;
    b.color = color;
    b.order = order;
    // A redraw leaves the first handler bound and drops the new one, so a handler must look up
    // changing state when it runs rather than capture it.
    if (fresh) b.on_click.push_back(std::move(click));
    return b;
}

void dialog(SceneObject& parent, const std::string& name, Vec4 card, int order, std::function<void()> close) {
    panel(parent, name + "Dim", {-40, -40, kScreenW + 80, kScreenH + 80}, kDim, order);
    panel(parent, name + "Panel", card, kCream, order + 1);
    // For a card of {180, 50, 600, 540} the button starts at x = 680, y = 490, which leaves 12 px
    // to the card's top and right edges.
    button(parent, name + "Close", {card.x + card.z - 100, card.y + card.w - 100, 88, 88}, "X", 52, kCocoa,
           order + 3, std::move(close));
}

}  // namespace eng::overlay
