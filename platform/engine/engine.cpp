/*
 * Owns the game's services and conducts each frame: a pending load first, then covers, input,
 * clock, sound and last the scene's own phases. Constructing an engine makes it the current one,
 * which the free functions at the end reach, and destroying it puts the previous one back. The
 * list of covers is shared by the frame, the back key and the sound pause, and its order says
 * which layer is on top.
 */
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/assets/asset_library.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_levels.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/ui.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
}

// The later initialisers read config_, not the parameter, which has been moved from by then. This
// relies on config_ being declared first.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<HeadlessAudio>()),
      prefs_(std::make_unique<Prefs>(config_.prefs_dir)),
      assets_(std::make_unique<AssetLibrary>(config_.assets_dir)) {
    services_ = Services{assets_.get(), audio_.get(), input_.get(), &platform_};
    // Engines nest like a stack, so they must be destroyed in reverse order of construction, or a
    // stale pointer would be put back.
    previous_ = g_current;
    g_current = this;
    previous_services_ = install_services(&services_);
    random::seed(config_.seed);
    ui::reset();
    apply_sound_levels();
    // Before the scene's objects wake, so the worker decodes beside them.
    scenes_.set_on_built([this](const Scene& s) { audio_->prepare(sounds_named(s)); });
}

Engine::~Engine() {
    // Unloaded while this engine is still current. Left to the members' destruction, scenes_ would
    // go after the input, sound and preferences declared below it.
    scenes_.unload();
    g_current = previous_;
    install_services(previous_services_);
}

Engine& Engine::current() {
    if (!g_current) throw SceneError("no engine is running");
    return *g_current;
}

Engine* Engine::try_current() { return g_current; }

std::vector<std::string> sounds_named(const Scene& scene) {
    std::vector<std::string> sounds;
    std::vector<AssetUse> uses;
    for (SceneObject* o : scene.all_objects())
        for (Component* c : o->components())
            for (const FieldInfo& f : c->type()->fields) {
                if (!f.assets) continue;
                uses.clear();
                f.assets(*c, uses);
                // Only the first mention is kept, so components naming a, b, a give a, b.
                for (const AssetUse& u : uses)
                    if (u.kind == AssetKind::Sound && !u.name.empty() &&
                        std::find(sounds.begin(), sounds.end(), u.name) == sounds.end())
                        sounds.push_back(u.name);
            }
    return sounds;
}

void Engine::prepare_sounds() {
    if (Scene* s = scenes_.current()) audio_->prepare(sounds_named(*s));
}

void Engine::set_audio(std::unique_ptr<AudioDevice> device) {
    audio_ = std::move(device);
    // services_ holds a plain pointer, which would dangle once the old device is replaced.
    services_.audio = audio_.get();
    // Told directly, because apply_sound_pause stays silent while the wanted state equals
    // sound_paused_.
    if (sound_paused_) audio_->set_paused(true);
    apply_sound_levels();
    prepare_sounds();
}

void Engine::apply_sound_levels() {
    levels_seen_ = prefs_->version();
    sound_levels::apply(*prefs_, *audio_);
}

void Engine::frame(double dt, double real_dt) {
    ++frame_;
    delta_ = float(dt);
    real_time_ += real_dt;
    if (scenes_.apply_pending()) input_->reset(), ui::reset();
    // Taken after the load, so no layer of the old scene is in it. A cover raised later in this
    // frame holds the game still from the next one.
    std::vector<SceneObject*> layers = cover_layers();
    // A cover that has just come up cuts off the presses held under it;
    // those that begin in this frame are on the cover.
    if (cover_came_up(layers)) input_->cut_off_presses();
    input_->begin_frame();
    back_taken_ = false;
    // Under a cover only this clock stops: with dt 0.02, delta_ is still 0.02 and real_time_ still
    // advances.
    if (layers.empty()) time_ += dt;
    // A level the player set (or a preference a script wrote) is heard at once.
    if (prefs_->version() != levels_seen_) apply_sound_levels();
    audio_->update(dt);
    if (Scene* s = scenes_.current()) {
        if (layers.empty())
            s->frame(delta_);
        else
            s->frame_covered(layers, delta_);
    }
}

bool Engine::load_now(const std::string& scene) {
    if (!scenes_.load_now(scene)) return false;
    input_->reset();
    ui::reset();
    return true;
}

void Engine::cover(SceneObject& layer, bool quiet) {
    // A layer already listed keeps its place in the order; to bring it to the top, uncover it
    // first.
    for (Cover& c : covers_)
        if (c.layer.get() == &layer) {
            c.quiet = quiet;
            return apply_sound_pause();
        }
    covers_.push_back(Cover{ObjectRef(&layer), quiet});
    apply_sound_pause();
}

void Engine::uncover(const SceneObject& layer) {
    std::erase_if(covers_, [&](const Cover& c) { return c.layer.get() == &layer; });
    apply_sound_pause();
}

namespace {
bool up(const ObjectRef& layer) {
    SceneObject* o = layer.get();
    return o && o->active_in_hierarchy();
}
}  // namespace

bool Engine::covered() const {
    return std::any_of(covers_.begin(), covers_.end(), [](const Cover& c) { return up(c.layer); });
}

std::vector<SceneObject*> Engine::cover_layers() {
    // Only layers that no longer exist are dropped. An inactive one stays listed and covers again
    // once it is active.
    std::erase_if(covers_, [](const Cover& c) { return !c.layer.get(); });
    // A layer can be switched on or off without a call to cover or uncover, so the pause is worked
    // out anew each frame.
    apply_sound_pause();
    std::vector<SceneObject*> layers;
    for (const Cover& c : covers_)
        if (up(c.layer)) layers.push_back(c.layer.get());
    return layers;
}

// Must run every frame, as it compares with the last call. Layers 4 then 4 and 9 give true, the
// same pair again gives false, and a layer that was down for a frame counts as new.
bool Engine::cover_came_up(const std::vector<SceneObject*>& layers) {
    bool came = false;
    for (SceneObject* l : layers)
        came = came || std::find(layers_up_.begin(), layers_up_.end(), l->id()) == layers_up_.end();
    layers_up_.clear();
    for (SceneObject* l : layers) layers_up_.push_back(l->id());
    return came;
}

bool Engine::take_back(const SceneObject& asker) {
    if (back_taken_ || !input_->back_pressed()) return false;
    // Searched from the newest cover, passing over those not up. With A covered before B, an asker
    // in A is refused while B is up. A refusal leaves the press for another asker.
    for (auto c = covers_.rbegin(); c != covers_.rend(); ++c)
        if (up(c->layer)) {
            if (!within(asker, {c->layer.get()})) return false;
            break;
        }
    back_taken_ = true;
    return true;
}

void Engine::set_background(bool away) {
    platform_.in_background = away;
    apply_sound_pause();
}

void Engine::apply_sound_pause() {
    bool paused = platform_.in_background;
    for (const Cover& c : covers_) paused = paused || (c.quiet && up(c.layer));
    // The device hears only of changes: returning from the background under a quiet cover leaves
    // the sound paused, with no call made.
    if (paused == sound_paused_) return;
    sound_paused_ = paused;
    audio_->set_paused(paused);
}

SceneObject& find(const std::string& name) { return Engine::current().scenes().scene().find(name); }

SceneObject* try_find(const std::string& name) {
    Engine* e = Engine::try_current();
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
