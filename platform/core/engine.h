#pragma once
// The engine as one object: the scene manager, input, sound, preferences,
// platform services and the clock. The backends (window or headless) own one
// and drive it frame by frame; game code reaches it through the free
// functions of the modules (eng::find, eng::time::delta, ...).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/platform_services.h"
#include "platform/core/scene_manager.h"

namespace eng {

class Input;
class AudioDevice;
class Prefs;
class AssetLibrary;

struct EngineConfig {
    std::string assets_dir;  // holds sprites/, sounds/, fonts/
    std::string scenes_dir;
    std::string prefs_dir;   // "" keeps preferences in memory only
    uint64_t seed = 12345;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* try_current();

    const EngineConfig& config() const { return config_; }
    SceneManager& scenes() { return scenes_; }
    Input& input() { return *input_; }
    AudioDevice& audio() { return *audio_; }
    void set_audio(std::unique_ptr<AudioDevice> device);
    Prefs& prefs() { return *prefs_; }
    AssetLibrary& assets() { return *assets_; }
    PlatformServices& platform() { return platform_; }

    // One whole frame: pending load, input, the scene's phases. Drawing is
    // the backend's, after this returns.
    void frame(double dt, double real_dt);

    // --- covers: a layer in front of the whole game (a full-screen advert,
    // a dialog). While an active one is up the game under it stands still:
    // no game time, no input, and nothing outside the covering layers
    // starts, updates, runs a routine or a tween. The layers' own components,
    // routines and tweens keep running, with the frame's time as their delta
    // (their routines count frames and real time: game time waits too). A
    // quiet cover also pauses the sound, as the background does.
    void cover(SceneObject& layer, bool quiet);
    void uncover(const SceneObject& layer);
    bool covered() const;
    // The app left for the background (or came back): the sound pauses.
    void set_background(bool away);

    // --- the back key: each press goes to one taker, the topmost layer
    // that is up (the cover asked for last) or, with no cover up, the game.
    // True once per press, for an asker that is that layer or lies in it
    // (any asker while nothing covers the game).
    bool take_back(const SceneObject& asker);

    float delta() const { return delta_; }
    double time() const { return time_; }
    double real_time() const { return real_time_; }
    uint64_t frame_count() const { return frame_; }

private:
    struct Cover {
        ObjectRef layer;
        bool quiet = false;
    };
    // The active covering layers; drops covers whose layer is gone.
    std::vector<SceneObject*> cover_layers();
    void apply_sound_pause();
    // The stored music and effects levels, to the sound device.
    void apply_sound_levels();

    EngineConfig config_;
    SceneManager scenes_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<AssetLibrary> assets_;
    PlatformServices platform_;
    float delta_ = 0;
    double time_ = 0;
    double real_time_ = 0;
    uint64_t frame_ = 0;
    std::vector<Cover> covers_;
    bool sound_paused_ = false;
    uint64_t levels_seen_ = 0;  // the preferences' version the sound levels were applied at
    bool back_taken_ = false;  // this frame's back key has found its taker
    Engine* previous_ = nullptr;
};

// Shortcuts into the running scene, for game code.
SceneObject& find(const std::string& name);
SceneObject* try_find(const std::string& name);
Scene& current_scene();

}  // namespace eng
