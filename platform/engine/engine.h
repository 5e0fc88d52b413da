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
#include "platform/core/services.h"
#include "platform/engine/scene_manager.h"

namespace eng {

class Input;
class AudioDevice;
class Prefs;
class AssetLibrary;
class Scene;

/// Where the engine finds its data and keeps its preferences, and the game's seed.
struct EngineConfig {
    std::string assets_dir;  // holds sprites/, sounds/, fonts/
    std::string scenes_dir;
    std::string prefs_dir;   // "" keeps preferences in memory only
    uint64_t seed = 12345;
};

// What the sound device may decode before the scene first plays them.
/// Every sound the scene's components name, each once, in scene order.
std::vector<std::string> sounds_named(const Scene& scene);

/// The running game: its scenes, services and clock, conducting each frame.
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that runs now (the last made); throws SceneError when none does.
    static Engine& current();
    /// The same, or null.
    static Engine* try_current();

    const EngineConfig& config() const { return config_; }
    /// The build list and the running scene.
    SceneManager& scenes() { return scenes_; }
    /// The pointer, touches and back key of this frame.
    Input& input() { return *input_; }
    /// The sound device (a silent one until a backend gives its own).
    AudioDevice& audio() { return *audio_; }
    /// Gives the engine the backend's sound device, paused if the game is.
    void set_audio(std::unique_ptr<AudioDevice> device);
    /// The stored integer preferences.
    Prefs& prefs() { return *prefs_; }
    /// What pictures, sounds and collections the data folder has.
    AssetLibrary& assets() { return *assets_; }
    /// What the game asks of the device.
    PlatformServices& platform() { return platform_; }

    // Drawing is the backend's, after this returns.
    /// One whole frame: a pending load, input, the scene's phases.
    void frame(double dt, double real_dt);
    // As a load asked for in a frame is made: input and the UI start over
    // with the new scene.
    /// Loads the named scene at once, between frames; false, the reason logged, when it cannot.
    bool load_now(const std::string& scene);

    // --- covers: a layer in front of the whole game (a full-screen advert,
    // a dialog). While an active one is up the game under it stands still:
    // no game time, no input, and nothing outside the covering layers
    // starts, updates, runs a routine or a tween. A layer that comes up
    // cuts off every press held at that moment (Input::cut_off_presses):
    // none of them counts, however it ends. The layers' own components,
    // routines and tweens keep running, with the frame's time as their delta
    // (their routines count frames and real time: game time waits too). A
    // quiet cover also pauses the sound, as the background does.
    /// Puts a layer in front of the game (again: changes only `quiet`).
    void cover(SceneObject& layer, bool quiet);
    /// Takes that layer's cover away.
    void uncover(const SceneObject& layer);
    /// Some covering layer is up.
    bool covered() const;
    /// The app left for the background (or came back): the sound pauses.
    void set_background(bool away);

    // --- the back key: each press goes to one taker, the topmost layer
    // that is up (the cover asked for last) or, with no cover up, the game.
    // True once per press, for an asker that is that layer or lies in it
    // (any asker while nothing covers the game).
    /// This frame's back key press, once, for the asker that may take it.
    bool take_back(const SceneObject& asker);

    /// This frame's duration in game seconds.
    float delta() const { return delta_; }
    /// Game seconds so far (they stand still under a cover).
    double time() const { return time_; }
    /// Seconds of the platform clock so far.
    double real_time() const { return real_time_; }
    /// Frames so far.
    uint64_t frame_count() const { return frame_; }

private:
    // Tells the sound device what the running scene's components play.
    void prepare_sounds();
    struct Cover {
        ObjectRef layer;
        bool quiet = false;
    };
    // The active covering layers; drops covers whose layer is gone.
    std::vector<SceneObject*> cover_layers();
    // Some layer of these was not up in the last frame (and remembers them).
    bool cover_came_up(const std::vector<SceneObject*>& layers);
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
    std::vector<uint64_t> layers_up_;  // the covering layers up in the last frame, by object id
    bool sound_paused_ = false;
    uint64_t levels_seen_ = 0;  // the preferences' version the sound levels were applied at
    bool back_taken_ = false;  // this frame's back key has found its taker
    Services services_;  // what the subsystems reach of this engine
    Engine* previous_ = nullptr;
    const Services* previous_services_ = nullptr;
};

// Shortcuts into the running scene, for game code.
/// The running scene's object of this name; throws SceneError.
SceneObject& find(const std::string& name);
/// The same, or null (also when no scene runs).
SceneObject* try_find(const std::string& name);
/// The running scene; throws SceneError when none is loaded.
Scene& current_scene();

}  // namespace eng
