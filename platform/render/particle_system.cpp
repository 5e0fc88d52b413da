/*
 * Runs a particle emitter on a pool in which the first live_ slots are alive and the rest are
 * free. Each update first ages, moves and removes the living, then turns the rate into births and
 * closes the emission cycle when its time is up. Births pass through emit, which stops at a full
 * pool, and spawn, which fills one slot with random values. play and stop switch emission and
 * leave living particles alone; awake and start share a pending flag for the automatic play.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/core/clamp_cast.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/services.h"
#include "platform/core/time.h"

namespace eng {

void ParticleSystem::describe(Describer<ParticleSystem>& d) {
    d.field("sprite", &ParticleSystem::sprite);
    d.field("duration", &ParticleSystem::duration, range::seconds);
    d.field("looping", &ParticleSystem::looping);
    d.field("play_on_awake", &ParticleSystem::play_on_awake);
    d.field("rate", &ParticleSystem::rate, range::rate);
    d.field("burst", &ParticleSystem::burst, range::count);
    d.field("lifetime", &ParticleSystem::lifetime, range::seconds);
    d.field("start_speed", &ParticleSystem::start_speed);
    d.field("direction", &ParticleSystem::direction, range::degrees);
    d.field("spread", &ParticleSystem::spread, range::degrees);
    d.field("gravity", &ParticleSystem::gravity, range::world);
    d.field("start_size", &ParticleSystem::start_size, range::world);
    d.field("end_size", &ParticleSystem::end_size, range::world);
    d.field("start_color", &ParticleSystem::start_color);
    d.field("end_color", &ParticleSystem::end_color);
    d.field("shape", &ParticleSystem::shape);
    d.field("radius", &ParticleSystem::radius, range::world);
    d.field("box", &ParticleSystem::box);
    d.field("simulation_space", &ParticleSystem::simulation_space);
    d.field("order", &ParticleSystem::sorting_order, range::order);
    d.field("max_particles", &ParticleSystem::max_particles, range::count);
    d.field("start_rotation", &ParticleSystem::start_rotation, range::degrees);
    d.field("angular_velocity", &ParticleSystem::angular_velocity, range::degrees);
    d.field("sound", &ParticleSystem::sound);
    d.field("sound_volume", &ParticleSystem::sound_volume, range::unit);
    d.field("ground", &ParticleSystem::ground, range::world);
    d.method("play", &ParticleSystem::play);
    d.method("stop", &ParticleSystem::stop);
    d.method("clear", &ParticleSystem::clear);
    d.dump([](const ParticleSystem& p, Json& j) {
        j["playing"] = p.is_playing();
        j["emitting"] = p.is_emitting();
        j["particles"] = p.live_count();
        j["order"] = p.sorting_order;
    });
}

void ParticleSystem::ensure_pool() {
    // The pool is the only allocation; it changes only when the scene
    // changes max_particles.
    size_t want = size_t(std::max(max_particles, 0));
    if (pool_.size() == want) return;
    pool_.resize(want);
    // Shrinking drops the particles past the new end, so live_ has to follow or later loops would
    // index outside the pool: 50 alive with a new size of 20 leaves 20.
    live_ = std::min(live_, want);
}

void ParticleSystem::awake() {
    ensure_pool();
    // Code that adds an emitter sets its fields after awake, so the automatic
    // play waits for start (still before the first update), unless the game
    // has played or stopped the emitter by then.
    auto_play_pending_ = true;
}

void ParticleSystem::start() {
    if (auto_play_pending_ && play_on_awake) play();
    auto_play_pending_ = false;
}

// Living particles stay, so playing again adds a burst on top of them as far as the pool has room.
void ParticleSystem::play() {
    auto_play_pending_ = false;
    ensure_pool();
    emitting_ = true;
    cycle_time_ = 0;
    emit_debt_ = 0;
    emit(burst);
    // A one-shot: it plays to its end whatever happens to the emitter.
    if (!sound.empty()) services().audio->play(sound.name, sound_volume, false, SoundGroup::Effects);
}

void ParticleSystem::stop() {
    auto_play_pending_ = false;
    emitting_ = false;
}

void ParticleSystem::clear() { live_ = 0; }

void ParticleSystem::update() { simulate(time::delta()); }

void ParticleSystem::simulate(float dt) {
    ensure_pool();
    // The index moves on only past a survivor. A removed slot is refilled from the end, and that
    // particle still needs its step at the same index.
    for (size_t i = 0; i < live_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Swap the last live one in; order among particles is not kept.
            p = pool_[--live_];
            continue;
        }
        // Velocity changes before position, so gravity acts within the same step: from rest,
        // gravity 10 and dt 0.1 give velocity -1 and a move of -0.1.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        if (p.position.y < p.ground) {
            p = pool_[--live_];  // landed
            continue;
        }
        p.rotation += p.angular_velocity * dt;
        float t = p.t();
        // Size and colour are worked out afresh from the emitter's present fields, so editing
        // those changes particles already alive, while lifetime and spin stay as drawn at birth.
        p.size = start_size + (end_size - start_size) * t;
        p.color = {start_color.r + (end_color.r - start_color.r) * t,
                   start_color.g + (end_color.g - start_color.g) * t,
                   start_color.b + (end_color.b - start_color.b) * t,
                   start_color.a + (end_color.a - start_color.a) * t};
        ++i;
    }
    if (!emitting_) return;
    cycle_time_ += dt;
    // Fractions carry over between frames: rate 9 and dt 0.25 owe 2.25, so 2 are born and 0.25
    // waits.
    emit_debt_ += std::max(rate, 0.0f) * dt;
    // More than the pool holds is never due: the excess is dropped, so a
    // huge rate cannot pile up a debt.
    int due = clamp_cast<int>(emit_debt_, 0, int(pool_.size()));
    emit_debt_ -= float(due);
    // Written as a negation so that NaN, which fails every comparison, is also reset to 0.
    if (!(emit_debt_ < 1)) emit_debt_ = 0;
    emit(due);
    if (cycle_time_ >= duration) {
        if (looping && duration > 0) {
            // The overshoot is kept so cycles don't drift: with duration 1, a time of 1.03 becomes
            // 0.03. A frame spanning several cycles still gives one burst.
            cycle_time_ = std::fmod(cycle_time_, duration);
            emit(burst);
        } else {
            emitting_ = false;
        }
    }
}

// Births that find the pool full are dropped, not postponed, and a negative count does nothing.
void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && live_ < pool_.size(); ++i) spawn(pool_[live_++]);
}

// The slot may hold a dead particle, so it is reset first. The order of the random draws matters:
// moving or adding one changes what a given seed produces.
void ParticleSystem::spawn(Particle& p) {
    p = Particle{};
    p.lifetime = random::range(lifetime.x, lifetime.y);
    float speed = random::range(start_speed.x, start_speed.y);
    // Half the spread lies on each side: direction 90 and spread 30 give 75 to 105 degrees.
    float angle = (direction + random::range(-spread * 0.5f, spread * 0.5f)) * kDegToRad;
    Vec3 offset(0, 0, 0);
    if (shape == "circle") {
        float a = random::range(0.0f, 360.0f) * kDegToRad;
        // The square root spreads births evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        float r = radius * std::sqrt(random::range(0.0f, 1.0f));
        offset = {r * std::cos(a), r * std::sin(a), 0};
    } else if (shape == "box") {
        offset = {random::range(-box.x * 0.5f, box.x * 0.5f), random::range(-box.y * 0.5f, box.y * 0.5f), 0};
    }
    Vec3 velocity(std::cos(angle) * speed, std::sin(angle) * speed, 0);
    if (local_space()) {
        p.position = offset;
        p.velocity = velocity;
        if (ground > 0) p.ground = -ground;
    } else {
        // Born where the emitter is now, heading the way it faces; after
        // that the particle owes the emitter nothing.
        p.position = Vec3(object().world_matrix() * Vec4(offset, 1));
        // The velocity is only rotated, so the matrix used for the position has no say in the
        // speed.
        p.velocity = object().rotation() * velocity;
        if (ground > 0) p.ground = object().position().y - ground;
    }
    p.rotation = random::range(start_rotation.x, start_rotation.y);
    p.angular_velocity = random::range(angular_velocity.x, angular_velocity.y);
    p.size = start_size;
    p.color = start_color;
}

}  // namespace eng
