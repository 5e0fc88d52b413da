#include "levels/factory/chocolate/factory2_drag.h"

#include <algorithm>
#include <cmath>

#include "frame/skeleton/celebration.h"
#include "interaction/effects/highlights.h"
#include "interaction/steps/routine_steps.h"
#include "levels/factory/chocolate/factory2_obj.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

using namespace eng;

namespace {

// Boxes in world space, bounds excluded.
struct Box2 {
    float x0, x1, y0, y1;
    bool holds(Vec3 w) const { return w.x > x0 && w.x < x1 && w.y > y0 && w.y < y1; }
    Vec3 middle() const { return {(x0 + x1) / 2, (y0 + y1) / 2, 0}; }
};
constexpr Box2 kIntoTheBox{28.73f, 29.84f, -0.44f, 0.27f};
constexpr Box2 kIntoTheVan{30.22f, 31.23f, -1.32f, 1.24f};
// Where a loaded box comes to rest: far into the van, the speed it slides
// along it, and the height at which it stands on the hold's floor.
constexpr float kInTheVanX = 33.2f;
constexpr float kAlongTheVanSpeed = 1.5f;
constexpr float kOnTheHoldFloorY = -1.45f;

// Hints: 0 while a packet is held, 1 while the box is held.
SceneObject& hint(size_t i) { return find("H_indicators").child(i); }
Factory2Obj& controller() { return find("Controller").get<Factory2Obj>(); }
int& order_of_sprite(SceneObject& o) { return o.get<SpriteRenderer>().sorting_order; }

Vec3 to_world(const SceneObject& o, Vec3 local) {
    return o.parent() ? Vec3(o.parent()->world_matrix() * Vec4(local, 1)) : local;
}
Vec3 to_local(const SceneObject& o, Vec3 world) {
    return o.parent() ? Vec3(glm::inverse(o.parent()->world_matrix()) * Vec4(world, 1)) : world;
}

}  // namespace

const Factory2Drag::Kind Factory2Drag::kKinds[5] = {
    {"Box", false, [](Vec3 p) { return Vec3(p.x, p.y, 0); }, [](Vec3 w) { return kIntoTheVan.holds(w); },
     &Factory2Drag::box_loaded, kIntoTheVan.middle()},
    {"Slider", true, [](Vec3 p) { return Vec3(std::clamp(p.x, 24.016f, 25.16f), -1.2114f, 0); },
     [](Vec3 l) { return l.x > 25.05f; }, &Factory2Drag::slider_home, {25.16f, -1.2114f, 0}},
    // The colour collector ends this task, at its 75th sweet.
    {"ColorMachine", true, [](Vec3 p) { return Vec3(std::clamp(p.x, 17.26f, 22.47f), 2.13f, 0); }, nullptr, nullptr,
     {19.8f, 2.13f, 0}},
    {"Frezeer", true, [](Vec3 p) { return Vec3(11.2f, std::clamp(p.y, -1.48f, 1.5f), 0); },
     [](Vec3 l) { return l.y < 0; }, &Factory2Drag::lid_closed, {11.2f, -0.6f, 0}},
    {"Packets", false, [](Vec3 p) { return Vec3(p.x, p.y, 0); }, [](Vec3 w) { return kIntoTheBox.holds(w); },
     &Factory2Drag::packet_in_box, kIntoTheBox.middle()},
};

const Factory2Drag::Kind* Factory2Drag::kind_of(const std::string& tag) {
    for (const Kind& k : kKinds)
        if (tag == k.tag) return &k;
    return nullptr;
}

std::optional<Vec3> Factory2Drag::guide_target() const {
    const Kind* k = kind();
    if (!k) return std::nullopt;
    Vec3 to = k->guide;
    if (object().tag == "ColorMachine") {
        // Under the first pipe that blows, where the sweets come down.
        if (SceneObject* pipes = try_find("Pipes_Colliders"))
            for (SceneObject* pipe : pipes->children())
                if (pipe->active_self()) {
                    to.x = std::clamp(to_local(object(), pipe->position()).x, 17.26f, 22.47f);
                    break;
                }
    }
    return k->local ? to_world(object(), to) : to;
}

void Factory2Drag::lift() {
    const std::string& tag = object().tag;
    if (tag == "Packets") {
        order_of_sprite(object()) = 60;
        hint(0).set_active(true);
    } else if (tag == "Box") {
        hint(1).set_active(true);
        order_of_sprite(object()) = 50;
    }
}

void Factory2Drag::follow(Vec3 p) {
    const Kind* k = kind();
    if (!k) return;  // a tool of another kind stays where it is
    if (k->local)
        object().set_local_position(k->place(p));
    else
        object().set_position(k->place(p));
}

bool Factory2Drag::arrival_test() {
    const Kind* k = kind();
    if (!k || !k->arrived) return false;
    return k->arrived(k->local ? object().local_position() : object().position());
}

void Factory2Drag::arrive() { (this->*kind()->arrive)(); }

void Factory2Drag::put_back() {
    // Every tool goes home, the colour machine too.
    go_home();
    const std::string& tag = object().tag;
    if (tag == "Packets") {
        order_of_sprite(object()) = Sort;
        hint(0).set_active(false);
    } else if (tag == "Box") {
        hint(1).set_active(false);
        order_of_sprite(object()) = Sort;
    }
}

std::optional<Vec3> Factory2Drag::tap_destination(Vec3 tapped) const {
    if (stays_where_set()) return tapped;  // its own steps keep it on its rail
    return DraggableTool::tap_destination(tapped);
}

bool Factory2Drag::stays_where_set() const {
    const Kind* k = kind();
    return k && !k->arrived;
}

void Factory2Drag::remove_tool() {
    SceneObject& o = object();
    if (auto* pulse = o.try_get<selectEffect>()) o.destroy_component(*pulse);
    if (auto* box = o.try_get<BoxCollider>()) o.destroy_component(*box);
    o.destroy_component(*this);
    tween::stop(o);
}

// ---- Arrivals

void Factory2Drag::lid_closed() {
    remove_tool();
    move_local_y(object(), -1.48f, 1);
    for (const char* cold : {"FreezPar", "FreezerSmoke", "FreezerSmoke2"}) find(cold).get<ParticleSystem>().play();
    Factory2Obj& c = controller();
    c.start_routine(c.FreezeScreen(), "FreezeScreen");
}

void Factory2Drag::slider_home() {
    remove_tool();
    move_local_x(object(), 24.016f, 1);  // it slides back to rest
    Factory2Obj& c = controller();
    c.start_routine(c.FinalPack(), "FinalPack");
}

void Factory2Drag::box_loaded() {
    remove_tool();
    hint(1).set_active(false);
    order_of_sprite(object()) = 2;  // behind the van's side
    // It slides along the van at its own speed and, in the same time, down
    // onto the hold's floor: let go anywhere in the drop box (up to well
    // over the roof), it still ends inside the van and not above it.
    float along = std::fabs(kInTheVanX - object().local_position().x);
    move_local(object(), {kInTheVanX, kOnTheHoldFloorY}, Pace::seconds(along / kAlongTheVanSpeed));
    Factory2Obj& c = controller();
    c.start_routine(c.BoxPack(), "BoxPack");
}

void Factory2Drag::packet_in_box() {
    celebration_particles();
    task_cheer();
    play_sound("ParSound");
    hint(0).set_active(false);
    order_of_sprite(object()) = 3;  // inside the box, behind its front
    remove_tool();
    // Every packet goes to the same place in its parent, the box's middle.
    move_local(object(), {4.9f, 0.08f}, 1.5f);
    Factory2Obj::LoadCount = Factory2Obj::LoadCount + 1;
    if (Factory2Obj::LoadCount == 3) arm_tap(find("Box"));
}
