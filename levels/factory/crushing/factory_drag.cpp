#include "levels/factory/crushing/factory_drag.h"

#include <optional>
#include <string_view>

#include "frame/skeleton/celebration.h"
#include "platform/core/scene_object.h"

using namespace eng;

namespace {
// A tool's children, as offsets from the tool's own sorting order: held,
// the tool is drawn at 50; let go, at its own order again.
struct Layers {
    std::string_view tool;
    std::optional<int> every_child;  // set first, for every child
    std::optional<int> child0, child1;
    bool marker_children;  // the marker's children, all but the last, show with it
};
constexpr Layers kLayers[] = {
    {"Oil", {}, +1, {}, false},      // the spout in front of the can
    {"CocoJar", -1, +1, {}, true},   // the beans behind the glass, the label in front
    {"Crusher", {}, +1, +2, false},  // the roller and its bolt in front of the frame
};

const Layers* layers_of(std::string_view tool) {
    for (const Layers& l : kLayers)
        if (l.tool == tool) return &l;
    return nullptr;
}
}  // namespace

void FactoryDrag::layer(int base, float marker_alpha) {
    const Layers* l = layers_of(object().name);
    if (!l) return;
    SceneObject& tool = object();
    if (l->every_child)
        for (SceneObject* c : tool.children()) order_of(*c) = base + *l->every_child;
    if (l->child0) order_of(tool.child(0)) = base + *l->child0;
    if (l->child1) order_of(tool.child(1)) = base + *l->child1;
    if (l->marker_children) {
        SceneObject& m = marker();
        for (size_t k = 0; k + 1 < m.child_count(); ++k) set_color(m.child(k), {1, 1, 1, marker_alpha});
    }
}

void FactoryDrag::pick_up_extras() { layer(held_order(), 0.5f); }

void FactoryDrag::release_extras() { layer(Sort, 0); }

void FactoryDrag::arrive() {
    celebration_burst();
    tint_marker(1);
    OnEnableFalse();
}
