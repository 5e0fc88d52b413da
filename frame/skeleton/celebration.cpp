/*
 * Fires the rewards shared by the levels, looking scene objects up by name on each call, so no
 * reference is kept between scenes.
 */
#include "frame/skeleton/celebration.h"

#include "platform/audio/audio.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/engine/engine.h"
#include "platform/render/particle_system.h"

void celebration_particles() {
    // The upper bound is exclusive: 3 picks child 0, 1 or 2.
    eng::find("FinalParticles").child(eng::random::range(0, 3)).get<eng::ParticleSystem>().play();
}

void celebration_burst() {
    celebration_particles();
    play_sound("ParSound");
}

void task_cheer() { eng::find("TaskSounds").child(eng::random::range(0, 4)).get<eng::AudioSource>().play(); }

void play_sound(const char* object_name) { eng::find(object_name).get<eng::AudioSource>().play(); }
