#pragma once
// The two small rewards every level shares.

// Particles of a random child (0, 1 or 2) of "FinalParticles", then the
// sound of "ParSound".
void celebration_burst();
// Only the particle half of the burst.
void celebration_particles();
// The sound of a random child (0 to 3) of "TaskSounds".
void task_cheer();
// Plays the audio source of the named object.
void play_sound(const char* object_name);
