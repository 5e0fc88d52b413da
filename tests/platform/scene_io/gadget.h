#pragma once
// A test component with one field of every kind a scene file can set.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

namespace test {

struct Gadget : eng::Component {
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    eng::Vec2 aim{0, 0};
    eng::Vec3 offset{0, 0, 0};
    eng::Color tint, shade;
    eng::SpriteRef picture;
    eng::AudioClipRef clip;
    eng::ObjectRef target;
    std::vector<eng::ObjectRef> targets;
    std::vector<int> numbers;

    static void describe(eng::Describer<Gadget>& d) {
        d.field("count", &Gadget::count);
        d.field("speed", &Gadget::speed);
        d.field("on", &Gadget::on);
        d.field("label", &Gadget::label);
        d.field("aim", &Gadget::aim);
        d.field("offset", &Gadget::offset);
        d.field("tint", &Gadget::tint);
        d.field("shade", &Gadget::shade);
        d.field("picture", &Gadget::picture);
        d.field("clip", &Gadget::clip);
        d.field("target", &Gadget::target);
        d.field("targets", &Gadget::targets);
        d.field("numbers", &Gadget::numbers);
    }
};

// A button and the controller it calls, as the levels wire them: the
// button's release message goes to its target with its object number.
struct Presser : eng::Component {
    eng::ObjectRef targetObject;
    std::string TouchUp;
    int ObjectNumber = 0;
    static void describe(eng::Describer<Presser>& d) {
        d.field("targetObject", &Presser::targetObject);
        d.message_field("TouchUp", &Presser::TouchUp, "targetObject", "ObjectNumber");
        d.field("ObjectNumber", &Presser::ObjectNumber);
    }
};

struct Controls : eng::Component {
    static void describe(eng::Describer<Controls>& d) {
        d.routine("Shovel1_work", &Controls::Shovel1_work);
        d.method("ClickCoco1", &Controls::ClickCoco1);
    }
    eng::Routine Shovel1_work() { co_return; }
    void ClickCoco1(int) {}
};

// Engine types, Probe, Gadget, Presser and Controls; the fixture scenes use
// all of them.
void register_scene_test_types();

// tests/data/scenes
std::string test_scenes_dir();

}  // namespace test
