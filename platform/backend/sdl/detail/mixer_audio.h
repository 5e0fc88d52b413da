#pragma once
// Sound on SDL2_mixer: one channel per playing clip, clips loaded once, and
// the master bus (headroom, limiter, pause fades) over the whole mix.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/master_bus.h"
#include "platform/backend/sdl/detail/voice_table.h"

struct Mix_Chunk;

namespace eng {

class AssetLibrary;

class MixerAudio : public AudioDevice {
public:
    static constexpr int kChannelCount = 32;
    // Opens the device; nullptr when there is none, so the caller can fall
    // back to the headless stand-in.
    static std::unique_ptr<MixerAudio> open(AssetLibrary& assets);
    ~MixerAudio() override;

    int play(const std::string& clip, float volume, bool loop, SoundGroup group) override;
    void stop(int voice) override;
    bool is_playing(int voice) const override;
    void set_volume(int voice, float volume) override;
    void set_paused(bool paused) override;
    void set_muted(bool muted) override;
    // Through the master bus, which scales each voice of the group.
    void set_group_volume(SoundGroup group, float level) override;
    bool muted() const override { return muted_; }
    // Lets go of clips not played for a while (see kForgetAfter).
    void update(double dt) override;
    // Clips decoded and held now.
    size_t clips_held() const { return chunks_.size(); }

    // A clip neither playing nor started for this long (game seconds) is
    // let go: decoded it is four times its file, and a played-through game
    // would otherwise hold the sound of every scene.
    static constexpr double kForgetAfter = 30;

private:
    MixerAudio(AssetLibrary& assets, int rate, int channels, bool bus);
    Mix_Chunk* chunk(const std::string& clip);
    // A channel's mixer volume: its voice's own, in the bus's headroom.
    int channel_volume(int channel) const;

    AssetLibrary& assets_;
    std::unique_ptr<MasterBus> bus_;  // none where the device's samples are not 16-bit
    VoiceTable voices_;
    std::vector<SoundGroup> groups_;  // per channel: the group of its last voice
    std::vector<float> volumes_ = std::vector<float>(size_t(kChannelCount), 1.0f);  // per channel
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: failed once, not retried
    std::map<std::string, double> last_started_;  // game time a clip was last started
    double time_ = 0, next_sweep_ = 0;
    bool muted_ = false, paused_ = false;
};

// The stand-in used when a window found no sound device: it keeps time
// like the headless one, so is-playing still turns false when a clip ends.
class NoDeviceAudio : public HeadlessAudio {};

// The mixer when the device opens, else the stand-in.
std::unique_ptr<AudioDevice> open_audio(AssetLibrary& assets);

}  // namespace eng
