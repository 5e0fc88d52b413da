/*
 * Owns the services of a running game and advances them one frame at a time. The newest engine
 * becomes the current one, which the free functions look up, and its destructor puts the previous
 * one back. Engines must therefore be destroyed in reverse order of creation.
 */
#include "platform/core/engine.h"

#include "platform/audio/audio.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/asset_library.h"
#include "platform/render/ui.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<HeadlessAudio>()),
      prefs_(std::make_unique<Prefs>(config_.prefs_dir)),
      assets_(std::make_unique<AssetLibrary>(config_.assets_dir)) {
    previous_ = g_current;
    g_current = this;
    random::seed(config_.seed);
    ui::reset();
}

Engine::~Engine() {
    // Unloaded while this engine is still current and its services still exist, so teardown code
    // can reach them.
    scenes_.unload();
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) throw SceneError("no engine is running");
    return *g_current;
}

Engine* Engine::try_current() { return g_current; }

void Engine::set_audio(std::unique_ptr<AudioDevice> device) { audio_ = std::move(device); }

void Engine::frame(double dt, double real_dt) {
    ++frame_;
    delta_ = float(dt);
    time_ += dt;
    real_time_ += real_dt;
    // Both resets run only when a pending load was applied, before input and the scene's phases
    // see the new frame.
    if (scenes_.apply_pending()) input_->reset(), ui::reset();
    input_->begin_frame();
    audio_->update(dt);
    if (Scene* s = scenes_.current()) s->frame(delta_);
}

SceneObject& find(const std::string& name) { return Engine::current().scenes().scene().find(name); }

SceneObject* try_find(const std::string& name) {
    Engine* e = Engine::try_current();
    // Gives null where find() would throw, both without an engine and without a scene.
    if (!e || !e->scenes().current()) return nullptr;
    return e->scenes().current()->try_find(name);
}

Scene& current_scene() { return Engine::current().scenes().scene(); }

namespace time {
float delta() { return Engine::current().delta(); }
double now() { return Engine::current().time(); }
double real() { return Engine::current().real_time(); }
uint64_t frame() { return Engine::current().frame_count(); }
}  // namespace time

}  // namespace eng
