/*
 * Carries out the steps the controller templates call with their row: orientation and aspect, the
 * Next-button reveal, and checked access to the task chain. Nothing is kept here between calls;
 * the row alone decides which branches run. The reveal finds its objects by name and leaves the
 * slide to the tween system.
 */
#include "frame/skeleton/level_controller.h"

#include <string>

#include "frame/skeleton/celebration.h"
#include "frame/skeleton/scene_chain.h"
#include "platform/audio/audio.h"
#include "platform/core/errors.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"

using namespace eng;

namespace level_steps {

namespace {
void set_aspect() {
    if (Camera* cam = current_scene().main_camera()) cam->aspect = 1.5f;
}
}  // namespace

void screen_at_start(const LevelRow& row) {
    if (row.aspect == Aspect::StartAndEveryFrame || row.aspect == Aspect::StartOnly) set_aspect();
}

void screen_every_frame(const LevelRow& row) {
    Engine::current().platform().orientation = Orientation::LandscapeLeft;
    // StartAndEveryFrame passes both this test and the one at start; Never passes neither.
    if (row.aspect == Aspect::StartAndEveryFrame || row.aspect == Aspect::EveryFrameOnly) set_aspect();
}

void reveal(const LevelRow& row) {
    if (!row.reveal) return;
    const Reveal& r = *row.reveal;
    if (r.stops_fire_sound) find("FireSound").get<AudioSource>().stop();
    // Announced before the slide begins, so the row's delay is already time in which the next
    // scene's pictures can be made.
    if (auto exit = scene_chain::next_button(current_scene().name())) scene_chain::expect(*exit);
    TweenArgs slide{{"x", r.x},       {"y", r.y},          {"speed", 6},
                    {"Delay", r.delay}, {"islocal", true}, {"easetype", "spring"}};
    switch (r.order) {
        case RevealOrder::CheerSlideBurst:
            task_cheer();
            tween::move(find("NextBtn"), slide);
            celebration_burst();
            break;
        case RevealOrder::SlideParticlesCheerSound:
            tween::move(find("NextBtn"), slide);
            celebration_particles();
            task_cheer();
            play_sound("ParSound");
            break;
    }
}

SceneObject& chain_entry(const std::vector<ObjectRef>& Drag, int index) {
    // With three entries, 0 to 2 pass and 3 throws, as does the -1 that c holds before the first
    // Adding.
    if (index < 0 || index >= int(Drag.size()))
        throw SceneError("the task chain has no entry " + std::to_string(index) + " (it has " +
                         std::to_string(Drag.size()) + ")");
    return *Drag[index];
}

}  // namespace level_steps
