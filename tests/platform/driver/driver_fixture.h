#pragma once
// A tiny scene for the play driver: a camera, and objects that count the
// pointer phases they get. A "follower" moves with the pointer the way a
// draggable tool does, keeping the offset it was grabbed at.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/driver/driver.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "tests/support/fixture.h"

namespace test {

struct PointerCounter : eng::Component {
    static int ups_total;  // reachable as `static PointerCounter.ups_total`
    int downs = 0, drags = 0, ups = 0;
    bool follow = false;
    std::string label = "counter";
    std::vector<std::string> phases;
    std::vector<eng::Vec3> seen;  // pointer in world space at each phase
    eng::Vec3 grab{0};

    static void describe(eng::Describer<PointerCounter>& d) {
        d.field("downs", &PointerCounter::downs);
        d.field("label", &PointerCounter::label);
        d.static_field("ups_total", &ups_total);
    }
    eng::Vec3 pointer_world() const {
        eng::Vec2 p = eng::input::get().pointer_position();
        eng::Vec3 w = object().scene().main_camera()->screen_to_world({p, 0});
        return {w.x, w.y, object().position().z};
    }
    void on_pointer_down() override {
        ++downs;
        phases.push_back("down");
        seen.push_back(pointer_world());
        grab = object().position() - pointer_world();
    }
    void on_pointer_drag() override {
        ++drags;
        if (phases.back() != "drag") phases.push_back("drag");
        seen.push_back(pointer_world());
        if (follow) object().set_position(pointer_world() + grab);
    }
    void on_pointer_up() override {
        ++ups;
        ++ups_total;
        phases.push_back("up");
    }
    void on_pointer_cancel() override { phases.push_back("cancel"); }
};

// Plays every clip until it is stopped and remembers being paused.
struct QuietAudio : eng::AudioDevice {
    std::map<int, bool> voices;
    int next = 1;
    bool paused = false;
    int play(const std::string&, float, bool, eng::SoundGroup) override {
        voices[next] = true;
        return next++;
    }
    void stop(int v) override { voices.erase(v); }
    bool is_playing(int v) const override { return voices.count(v) > 0; }
    void set_volume(int, float) override {}
    void set_paused(bool p) override { paused = p; }
    void set_muted(bool) override {}
    bool muted() const override { return false; }
};

struct DriverFixture : EngineFixture {
    QuietAudio* audio;
    eng::PlayDriver driver{engine, runner};

    DriverFixture() {
        register_all_types();
        eng::Registry::instance().add<PointerCounter>("PointerCounter");
        auto device = std::make_unique<QuietAudio>();
        audio = device.get();
        engine.set_audio(std::move(device));
        auto& cam = make("Main Camera");
        cam.tag = "MainCamera";
        cam.set_local_position({0, 0, -10});
        cam.add<eng::Camera>();
    }

    // An object with a box collider (size 1) and a counter.
    PointerCounter& counter(const std::string& name, eng::Vec3 at, eng::SceneObject* parent = nullptr) {
        eng::SceneObject& o = make(name, parent);
        o.set_local_position(at);
        o.add<eng::BoxCollider>();
        return o.add<PointerCounter>();
    }
};

}  // namespace test
