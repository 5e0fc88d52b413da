/*
 * Runs the part of a level that its controllers have in common. Adding moves the task chain on by
 * one entry, while update repeats the screen settings, turns a raised completion flag into one
 * Next-button reveal and then hands over to the level's own work. What differs comes from config()
 * and the virtual hooks.
 */
#include "frame/skeleton/level_skeleton.h"

#include "frame/skeleton/celebration.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"

using namespace eng;

namespace {
void set_aspect() {
    if (Camera* cam = current_scene().main_camera()) cam->aspect = 1.5f;
}
}  // namespace

SceneObject& LevelSkeleton::entry(int index) const {
    // Adding raises c before it asks for the entry, so with three entries a call at c = 2 asks for
    // index 3 and gets a SceneError instead of reading past the end.
    if (index < 0 || index >= int(Drag.size()))
        throw SceneError("the task chain has no entry " + std::to_string(index) + " (it has " +
                         std::to_string(Drag.size()) + ")");
    return *Drag[index];
}

void LevelSkeleton::Adding() {
    celebration_burst();
    int old = c;
    c = c + 1;
    after_count(old);
    SceneObject& e = entry(c);
    e.set_active(true);
    // The first call takes c from -1 to 0 and opens the chain, so it has no cheer.
    if (c != 0) task_cheer();
    attach_tools(e);
}

void LevelSkeleton::attach_tools(SceneObject& e) {
    e.add(config().tool);
    e.add(config().highlight);
}

void LevelSkeleton::start() {
    if (config().aspect_at_start) set_aspect();
    level_start();
}

void LevelSkeleton::update() {
    Engine::current().platform().orientation = Orientation::LandscapeLeft;
    if (config().aspect_every_frame) set_aspect();
    if (next_flag()) {
        // Cleared before the reveal runs, so a reveal that fails is not tried again on the next
        // frame.
        next_flag() = false;
        // Its own step, so a missing reveal object does not stop the
        // level's per-frame work below.
        guarded(this, "Next-button reveal", [&] { reveal(); });
    }
    level_update();
}

void LevelSkeleton::reveal() {
    const LevelConfig& cfg = config();
    if (!cfg.has_reveal) return;
    if (cfg.stops_fire_sound) find("FireSound").get<AudioSource>().stop();
    TweenArgs slide{{"x", cfg.reveal_x},     {"y", cfg.reveal_y},      {"speed", 6},
                    {"Delay", cfg.reveal_delay}, {"islocal", true}, {"easetype", "spring"}};
    // The button starts moving before the effects here; in the other order the cheer comes first.
    if (cfg.chocolate_order) {
        tween::move(find("NextBtn"), slide);
        celebration_particles();
        task_cheer();
        play_sound("ParSound");
        return;
    }
    task_cheer();
    tween::move(find("NextBtn"), slide);
    celebration_burst();
}
