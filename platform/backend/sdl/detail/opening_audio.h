#pragma once
// The sound device while it opens on a thread of its own. Opening it takes
// a tenth of a second or more (SDL's sound system looks for a sound server
// and waits for its first list of devices), which the first frame should
// not wait for. Until it is open, sounds keep time here as the headless
// audio keeps it, so a clip still ends when it would; on the first frame
// after it opened (update), the mixer takes over behind the same voice
// ids: a loop that plays starts on it from its beginning (the title's
// music, a tenth of a second late, which nobody hears), a clip started
// less than kLateStart ago starts where it would be by now (the logo's
// jingle stays in step with the logo), and older ones are let go, as they
// would be heard too late. With no device, the silent stand-in takes over
// the same way.
//
// Everything here is called on the game's thread. The opening thread opens
// the device, says why not, and once it is open decodes the clips asked for
// meanwhile (a clip is decoded whole on its first play, and an Ogg of 20 s
// takes some 7 ms, which the first frames should not spend either); the
// hand-over waits until it has nothing left to decode, and the mixer takes
// the clips it decoded.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/backend/sdl/detail/quiet_stderr.h"

struct Mix_Chunk;

namespace eng {

class AssetLibrary;

class OpeningAudio final : public AudioDevice {
public:
    static constexpr double kLateStart = 0.5;  // game seconds

    // Starts opening the device; `open` runs on the opening thread and
    // returns "" when the device is open, else why not (MixerAudio's
    // open_device; tests pass their own).
    using Opener = std::string (*)();
    explicit OpeningAudio(AssetLibrary& assets, Opener open = nullptr);
    ~OpeningAudio() override;
    OpeningAudio(const OpeningAudio&) = delete;
    OpeningAudio& operator=(const OpeningAudio&) = delete;

    int play(const std::string& clip, float volume, bool loop, SoundGroup group) override;
    int play_late(const std::string& clip, float volume, SoundGroup group, double late) override;
    void stop(int voice) override;
    bool is_playing(int voice) const override;
    void set_volume(int voice, float volume) override;
    void set_paused(bool paused) override;
    void set_muted(bool muted) override;
    bool muted() const override { return muted_; }
    void set_group_volume(SoundGroup group, float level) override;
    // Hands over once the device has opened, then passes the time on.
    void update(double dt) override;
    // Passed to the device; while it opens, kept for the hand-over (the
    // opening thread decodes only what plays meanwhile, which the hand-over
    // waits for).
    void prepare(const std::vector<std::string>& clips) override;

    // The device that took over (the mixer or the stand-in), nullptr
    // while it opens.
    AudioDevice* device() const { return device_.get(); }
    // Waits for the opening thread and hands over at once.
    void finish_opening();

private:
    // The device, as open_device left it, takes the voices that still play.
    void hand_over();
    // A clip asked for while the device opens, for the opening thread to decode.
    void want(const std::string& clip);

    struct Voice {
        int id;  // in waiting_ until the hand-over, then in device_ (-1: let go)
        std::string clip;
        float volume;
        bool loop;
        SoundGroup group;
        double started;  // game time
    };
    const Voice* find(int voice) const;

    // The opening thread: opens the device, then decodes what is wanted
    // until told to stop.
    void open_and_decode(Opener open);
    // The device has opened (or failed to) and nothing wanted waits.
    bool ready_to_hand_over();

    // Shared with the opening thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;  // something is wanted, or stop_
    bool opened_ = false;
    bool stop_ = false;
    std::vector<std::string> wanted_;  // clips asked for while it opens
    size_t next_wanted_ = 0;           // wanted_[next_wanted_] is the next to decode
    std::map<std::string, Mix_Chunk*> decoded_;
    std::string why_;  // "" when the device opened

    AssetLibrary& assets_;
    // The sound libraries' chatter on stderr is silenced while they probe.
    std::optional<QuietStderr> quiet_;
    std::thread opener_;
    std::unique_ptr<AudioDevice> device_;
    HeadlessAudio waiting_;
    std::map<int, Voice> voices_;  // by the ids given out here
    std::optional<std::vector<std::string>> prepared_;  // the scene's clips, for the device
    int next_ = 1;
    double time_ = 0, next_sweep_ = 0;
    bool paused_ = false, muted_ = false;
};

}  // namespace eng
