#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace eng {

// One live particle. In "world" simulation space position and velocity are
// world values; in "local" space they are in the emitter object's frame and
// the drawing applies its world matrix.
/// One live particle.
struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float age = 0;        // seconds since birth
    float lifetime = 1;   // seconds it lives
    float size = 0.1f;    // world units (edge of the square quad), this frame
    float rotation = 0;   // degrees about z
    float ground = -1e30f;  // y (in the simulation space) where it lands and is gone
    float angular_velocity = 0;  // degrees per second
    Color color{1, 1, 1, 1};     // this frame's colour
    /// How far through its life, 0..1.
    float t() const { return lifetime > 0 ? age / lifetime : 1; }
};

// An emitter described in the scene. Ranges are [min, max]; a value is drawn
// for each particle at birth with eng::random, so runs repeat with the seed.
// Size and colour go from their start to their end value over a particle's
// life. Gravity pulls towards -y (a positive value makes particles fall).
// A system may carry a sound, played once each time it plays (the seeds'
// rattle goes with the seeds), and a ground: a particle that falls that far
// below where the emitter was at its birth has landed and is gone (seeds in
// their hole, drops on the soil).
/// An emitter described in the scene, with its live particles.
class ParticleSystem final : public Component {
public:
    SpriteRef sprite;               // scene key "sprite" ("" draws a plain square)
    float duration = 1;             // seconds of one emission cycle
    bool looping = false;           // emission starts a new cycle after each
    bool play_on_awake = true;
    float rate = 10;                // particles per second while emitting
    int burst = 0;                  // particles emitted at once at cycle time 0
    Vec2 lifetime{1, 1};
    Vec2 start_speed{1, 1};
    float direction = 90;           // degrees, 0 = +x, 90 = up
    float spread = 0;               // degrees, full width of the cone
    float gravity = 0;              // world units / s^2 towards -y
    float start_size = 0.2f;
    float end_size = 0.2f;
    Color start_color{1, 1, 1, 1};
    Color end_color{1, 1, 1, 1};
    std::string shape = "point";    // "point" | "circle" | "box"
    float radius = 0.5f;            // circle
    Vec2 box{1, 1};                 // box size
    std::string simulation_space = "world";  // "world" | "local"
    int sorting_order = 0;          // scene key "order"
    int max_particles = 200;
    Vec2 start_rotation{0, 0};      // degrees
    Vec2 angular_velocity{0, 0};    // degrees per second
    AudioClipRef sound;             // played once at each play(); none: silent
    float sound_volume = 1;
    float ground = 0;               // world units below the emitter at birth; 0: no ground

    static void describe(Describer<ParticleSystem>& d);

    /// Restarts emission; the burst comes out at once, and the sound plays.
    void play();
    /// No more births; live particles finish their lives.
    void stop();
    /// Removes every live particle.
    void clear();
    /// It emits or has live particles.
    bool is_playing() const { return emitting_ || live_ > 0; }
    /// It gives birth to particles.
    bool is_emitting() const { return emitting_; }
    /// Particles move in the emitter's frame.
    bool local_space() const { return simulation_space == "local"; }

    /// The live particles, for drawing and tests.
    std::span<const Particle> particles() const { return {pool_.data(), live_}; }
    /// How many particles live.
    size_t live_count() const { return live_; }

    void awake() override;
    void start() override;  // play_on_awake takes effect here, see the .cpp
    void update() override;
    // Advances the simulation by dt seconds (update() does this with the
    // frame's game time).
    void simulate(float dt);

private:
    void ensure_pool();
    void emit(int count);
    void spawn(Particle& p);

    std::vector<Particle> pool_;  // sized once to max_particles
    size_t live_ = 0;             // pool_[0, live_) are alive
    bool emitting_ = false;
    float cycle_time_ = 0;        // seconds into the emission cycle
    float emit_debt_ = 0;         // fractional particles owed by the rate
    bool auto_play_pending_ = false;
};

}  // namespace eng
