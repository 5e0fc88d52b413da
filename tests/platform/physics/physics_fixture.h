#pragma once
// Small scenes for the physics tests: boxes placed in code, and a component
// that counts the trigger calls its object gets.
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "tests/support/fixture.h"

namespace test {

struct TriggerProbe : eng::Component {
    int enters = 0;
    int stays = 0;
    std::vector<std::string> met;                 // names of what entered, in order
    std::function<void(eng::Collider&)> on_enter;  // the test's own reaction, if any

    static void describe(eng::Describer<TriggerProbe>&) {}
    void on_trigger_enter(eng::Collider& other) override {
        ++enters;
        met.push_back(other.object().name);
        if (on_enter) on_enter(other);
    }
    void on_trigger_stay(eng::Collider&) override { ++stays; }
};

struct PhysicsFixture : EngineFixture {
    PhysicsFixture() { eng::Registry::instance().add<TriggerProbe>("TriggerProbe"); }

    eng::SceneObject& box(const std::string& name, eng::Vec3 at, eng::Vec3 size = {1, 1, 0.2f},
                          eng::SceneObject* parent = nullptr) {
        eng::SceneObject& o = make(name, parent);
        o.set_local_position(at);
        o.add<eng::BoxCollider>().size = size;
        return o;
    }
    eng::SceneObject& trigger(const std::string& name, eng::Vec3 at, eng::Vec3 size = {1, 1, 0.2f}) {
        eng::SceneObject& o = box(name, at, size);
        o.get<eng::BoxCollider>().is_trigger = true;
        return o;
    }
    // Frames until one physics step has surely run (50 steps a second, 60 frames).
    void step_frames() {
        frame();
        frame();
    }
};

}  // namespace test
