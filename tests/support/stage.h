#pragma once
// A level stage built in code for the tool and effect tests: the camera, the
// celebration particles and sounds, the cheers and "TouchSound", and a
// pointer that moves on an exact grid.
//
// The logical screen is 1024 x 512 and the camera shows 16 x 8 world units,
// so a world point on a 1/64 grid maps to whole pixels and back without
// rounding: a tool can be put at a distance of exactly 1.0 from its marker.
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/fixture.h"

namespace test {

struct Stage : EngineFixture {
    std::vector<eng::SceneObject*> bursts, cheers;

    Stage() {
        engine.platform().reference_width = 1024;
        engine.platform().reference_height = 512;
        auto& cam = make("Camera");
        cam.set_local_position({0, 0, -10});
        auto& c = cam.add<eng::Camera>();
        c.orthographic_size = 4;
        c.aspect = 2;
        auto& particles = make("FinalParticles");
        for (int i = 0; i < 3; ++i) {
            auto& p = make("Burst" + std::to_string(i), &particles);
            p.add<eng::ParticleSystem>().play_on_awake = false;
            bursts.push_back(&p);
        }
        sound("ParSound");
        auto& sounds = make("TaskSounds");
        for (int i = 0; i < 4; ++i) cheers.push_back(&sound("Cheer" + std::to_string(i), &sounds));
        sound("TouchSound");
        engine.platform().cursor_visible = false;
    }

    eng::SceneObject& sound(const std::string& name, eng::SceneObject* parent = nullptr) {
        auto& o = make(name, parent);
        o.add<eng::AudioSource>().clip = {"touch.ogg"};
        return o;
    }
    // An object with a sprite renderer at a world point (no parent).
    eng::SceneObject& sprite(const std::string& name, eng::Vec3 at, int order = 0,
                             eng::SceneObject* parent = nullptr) {
        auto& o = make(name, parent);
        o.set_local_position(at);
        o.add<eng::SpriteRenderer>().sorting_order = order;
        return o;
    }

    static eng::Vec2 screen(float x, float y) { return {(x + 8) * 64, (y + 4) * 64}; }
    // The pointer moves there; one frame passes.
    void point(float x, float y) {
        engine.input().push({eng::InputEvent::Type::MouseMove, screen(x, y), 0});
        frame();
    }
    // The pointer moves there, then the component gets its pointer phase
    // directly, as a tool under the pointer would.
    void press(eng::Component& c, float x, float y) {
        point(x, y);
        c.on_pointer_down();
    }
    void drag_to(eng::Component& c, float x, float y) {
        point(x, y);
        c.on_pointer_drag();
    }
    void mouse(eng::InputEvent::Type t, float x, float y) {
        engine.input().push({t, screen(x, y), 0});
        frame();
    }

    static bool playing(const eng::SceneObject& o) { return o.get<eng::AudioSource>().is_playing(); }
    static float alpha(const eng::SceneObject& o) { return o.get<eng::SpriteRenderer>().color.a; }
    static int order(const eng::SceneObject& o) { return o.get<eng::SpriteRenderer>().sorting_order; }
    int bursts_playing() const {
        int n = 0;
        for (auto* b : bursts) n += b->get<eng::ParticleSystem>().is_playing();
        return n;
    }
    int cheers_playing() const {
        int n = 0;
        for (auto* s : cheers) n += playing(*s);
        return n;
    }
};

}  // namespace test
