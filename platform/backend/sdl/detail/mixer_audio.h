#pragma once
// Sound on SDL2_mixer: one channel per playing clip, clips loaded once, and
// the master bus (headroom, limiter, pause fades) over the whole mix.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/master_bus.h"
#include "platform/backend/sdl/detail/clip_decoder.h"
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
    // The same in two halves, so the slow one can run on a thread of its
    // own: open_device() starts SDL's sound and opens the device ("" when
    // it is open, else why not); adopt_device() then makes the mixer on it,
    // on the game's thread (nullptr, logged, when `why` says it did not
    // open). `quiet` silences the sound libraries' chatter on stderr while
    // they probe, which only a caller with no other thread writing to
    // stderr may ask for.
    static std::string open_device(bool quiet);
    static std::unique_ptr<MixerAudio> adopt_device(AssetLibrary& assets, const std::string& why);
    ~MixerAudio() override;

    int play(const std::string& clip, float volume, bool loop, SoundGroup group) override;
    void stop(int voice) override;
    // From `late` seconds into the clip: the samples before are skipped.
    int play_late(const std::string& clip, float volume, SoundGroup group, double late) override;
    bool is_playing(int voice) const override;
    void set_volume(int voice, float volume) override;
    void set_paused(bool paused) override;
    void set_muted(bool muted) override;
    // Through the master bus, which scales each voice of the group.
    void set_group_volume(SoundGroup group, float level) override;
    bool muted() const override { return muted_; }
    // Lets go of clips not played for a while (see kForgetAfter), and
    // pauses the channels once a pause has faded out.
    void update(double dt) override;
    // Lets go of the clips the scene does not name (once they are not
    // heard) and has the worker decode those it names.
    void prepare(const std::vector<std::string>& clips) override;
    // Clips decoded and held now.
    size_t clips_held() const { return chunks_.size(); }
    bool holds(const std::string& clip) const { return chunks_.count(clip) > 0; }
    // Clips decoded on the game's thread as they were played, so far.
    size_t decoded_on_play() const { return decoded_on_play_; }
    // Waits until the worker has decoded what it was asked for.
    void settle_decoding() { decoder_->settle(); }
    // Reads and decodes a clip; nullptr, with why not, when it cannot. Any
    // thread may call it once the device is open: it reads the clip's file
    // and the mixer's format, and changes none of the mixer's state.
    static Mix_Chunk* decode(const AssetLibrary& assets, const std::string& clip, std::string& why);
    // A clip decoded elsewhere (by decode), held from now on as if played.
    void add_decoded(const std::string& clip, Mix_Chunk* c);

    // A clip neither playing nor started for this long (game seconds) is
    // let go, unless the running scene names it (prepare lets go of the
    // rest as each scene loads): a clip played that no scene named, or a
    // scene's clips where none was ever prepared, would otherwise pile up.
    static constexpr double kForgetAfter = 30;

private:
    MixerAudio(AssetLibrary& assets, int rate, int frame_bytes, int channels, bool bus);
    Mix_Chunk* chunk(const std::string& clip);
    // Starts a loaded chunk (or a late start's view of one) on a free channel.
    int start(Mix_Chunk* c, const std::string& clip, float volume, bool loop, SoundGroup group);
    // Lets go of the views of chunks whose channel no longer plays them.
    void drop_finished_views();
    // A channel plays the chunk, or a view into it.
    bool in_use(const Mix_Chunk* c) const;
    // Frees a held clip's samples.
    void let_go(std::map<std::string, Mix_Chunk*>::iterator it);
    // A channel's mixer volume: its voice's own, in the bus's headroom.
    int channel_volume(int channel) const;

    AssetLibrary& assets_;
    std::unique_ptr<MasterBus> bus_;  // none where the device's samples are not 16-bit
    VoiceTable voices_;
    std::vector<SoundGroup> groups_;  // per channel: the group of its last voice
    std::vector<float> volumes_ = std::vector<float>(size_t(kChannelCount), 1.0f);  // per channel
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: failed once, not retried
    std::map<std::string, double> last_started_;  // game time a clip was last started
    std::set<std::string> named_;  // by the running scene, as last prepared
    // A late start plays a view into its clip's samples, which holds none of
    // its own; per channel, the view it was given and the chunk it looks into.
    std::vector<Mix_Chunk*> views_ = std::vector<Mix_Chunk*>(size_t(kChannelCount), nullptr);
    std::vector<Mix_Chunk*> viewed_ = std::vector<Mix_Chunk*>(size_t(kChannelCount), nullptr);
    int rate_, frame_bytes_;  // the device's samples a second, and bytes a frame
    double time_ = 0, next_sweep_ = 0;
    bool muted_ = false, paused_ = false;
    size_t decoded_on_play_ = 0;
    std::optional<ClipDecoder> decoder_;  // gone before the device closes
    // Paused, the mix fading out: the channels pause once it is silent.
    bool pausing_ = false;
    uint32_t pause_from_ = 0;  // SDL ticks
    void pause_now();
};

// The stand-in used when a window found no sound device: it keeps time
// like the headless one, so is-playing still turns false when a clip ends.
class NoDeviceAudio : public HeadlessAudio {};

// The mixer when the device opens, else the stand-in.
std::unique_ptr<AudioDevice> open_audio(AssetLibrary& assets);

}  // namespace eng
