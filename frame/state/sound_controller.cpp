/*
 * Starts and stops audio sources found by object name, and keeps one background-music object alive
 * across scene loads. Both classes publish their instance through a static pointer that awake sets
 * and on_destroy clears.
 */
#include "frame/state/sound_controller.h"

#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"

using namespace eng;

SoundController* SoundController::inst = nullptr;
BgSoundController* BgSoundController::instance = nullptr;

SoundController& SoundController::Inst() {
    // add has to run awake before it returns, since awake is what sets inst for the line below.
    if (!inst) current_scene().create("SoundController").add<SoundController>();
    return *inst;
}

void SoundController::awake() {
    if (!inst) inst = this;
}

void SoundController::on_destroy() {
    if (inst == this) inst = nullptr;
}

void SoundController::SoundPlaying(const std::string& SName) {
    SceneObject* o = try_find(SName);
    if (!o) return;  // a name no object has: nothing happens
    if (auto* a = o->try_get<AudioSource>(); a && !a->is_playing()) a->play();
}

void SoundController::SoundStop(const std::string& SName) {
    SceneObject* o = try_find(SName);
    if (!o) return;
    if (auto* a = o->try_get<AudioSource>(); a && a->is_playing()) a->stop();
}

void BgSoundController::awake() {
    // Every load of the title scene brings a copy; only the first one stays.
    if (instance && instance != this) {
        object().destroy();
        return;
    }
    instance = this;
    object().keep_across_loads();
}

void BgSoundController::on_destroy() {
    // A surplus copy is destroyed too, and must not clear the pointer to the one that stays.
    if (instance == this) instance = nullptr;
}
