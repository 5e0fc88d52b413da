/*
 * Fits the shared drag steps to numbered items drawn with a toolkit sprite. Pick-up strips the
 * pulse and straightens the item, a release adds a new pulse and starts the flight home, and
 * arrival hides the item and moves it under "Done".
 */
#include "interaction/drag/drag.h"

#include <cmath>

#include "frame/skeleton/celebration.h"
#include "interaction/effects/highlights.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/render/particle_system.h"
#include "platform/render/toolkit_sprite.h"
#include "platform/tween/tween.h"

using namespace eng;

int Drag::item_number(const std::string& name) {
    // Exactly five characters are accepted: "Item3" gives 3, while "Item7" and "Item12" give 0.
    if (name.size() != 5 || name.compare(0, 4, "Item") != 0) return 0;
    char i = name[4];
    return i >= '1' && i <= '6' ? i - '0' : 0;
}

int& Drag::order_of(SceneObject& o) const { return o.get<ToolkitSprite>().sorting_order; }

void Drag::set_color(SceneObject& o, Color c) const { o.get<ToolkitSprite>().color = c; }

void Drag::lift() {
    SceneObject& item = object();
    if (auto* pulse = item.try_get<ButtonEffect>()) item.destroy_component(*pulse);
    // Stopped, not paused: the release attaches a fresh pulse, which starts
    // from the item's size at that moment.
    tween::stop(item);
    item.set_local_euler({0, 0, 0});
    order_of(item) = 50;
    tint_marker(0.5f);
}

bool Drag::arrival_test() {
    Vec3 i = object().position(), m = marker().position();
    // Each axis is tested alone, so the reach is a square: offsets of 0.25 and 0.25 arrive
    // although the straight distance is about 0.35.
    return std::fabs(i.x - m.x) < 0.3f && std::fabs(i.y - m.y) < 0.3f;
}

void Drag::arrive() {
    SceneObject& item = object();
    find("Particles").child(random::range(0, 3)).get<ParticleSystem>().play();
    play_sound("ParSound");
    if (auto* box = item.try_get<BoxCollider>()) item.destroy_component(*box);
    item.destroy_component(*this);
    set_color(item, {0, 0, 0, 0});
    item.set_parent(&find("Done"));
    tint_marker(1);
}

void Drag::put_back() {
    object().add<ButtonEffect>();
    go_home();
    order_of(object()) = Sort;
    tint_marker(0);
}
