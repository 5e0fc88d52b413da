#pragma once
// Sound: an audio device (the mixer, or the headless stand-in that only keeps
// time) and the audio source component that plays clips on it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/sound_group.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace eng {

/// Where sounds play: the mixer, or a stand-in that only keeps time.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts a clip of a group; returns a voice id, or -1 when it cannot play.
    virtual int play(const std::string& clip, float volume, bool loop, SoundGroup group) = 0;
    // Where a device cannot start a clip part way, it plays it whole.
    /// Starts a clip (once) asked for `late` seconds ago, as it would sound by now; -1 also when it would be over.
    virtual int play_late(const std::string& clip, float volume, SoundGroup group, double /*late*/) {
        return play(clip, volume, false, group);
    }
    /// Stops a voice; an id that ended or was never given does nothing.
    virtual void stop(int voice) = 0;
    /// The voice still sounds (a paused one counts).
    virtual bool is_playing(int voice) const = 0;
    /// A playing voice's own volume, 0 to 1.
    virtual void set_volume(int voice, float volume) = 0;
    /// The app went to the background (or came back): every voice waits.
    virtual void set_paused(bool paused) = 0;
    /// The mute key: silences the whole mix, leaving every level as it is.
    virtual void set_muted(bool muted) = 0;
    /// The mute key's state.
    virtual bool muted() const = 0;
    /// Called once a frame with the game time that passed.
    virtual void update(double /*dt*/) {}
    // A device that decodes may do so ahead of the first play, off the
    // frame, and let go of what the new scene no longer names.
    /// The clips the scene just loaded names (each once).
    virtual void prepare(const std::vector<std::string>& /*clips*/) {}

    // For every voice of the group, playing or to come. Muting leaves it as it is.
    /// A group's level, 0 (silent) to 1 (as the game made it).
    virtual void set_group_volume(SoundGroup group, float level);
    /// A group's level as last set.
    float group_volume(SoundGroup group) const { return group_volume_[int(group)]; }

protected:
    float group_volume_[kSoundGroups] = {1, 1};
};

// A voice plays for its clip's length (from its WAV or Ogg header), or until
// stopped; loops play until stopped. Every start is kept in `history` for
// tests.
/// The device of headless play: it keeps time only.
class HeadlessAudio : public AudioDevice {
public:
    int play(const std::string& clip, float volume, bool loop, SoundGroup group) override;
    int play_late(const std::string& clip, float volume, SoundGroup group, double late) override;
    void stop(int voice) override;
    bool is_playing(int voice) const override;
    void set_volume(int voice, float volume) override;
    void set_paused(bool paused) override { paused_ = paused; }
    void set_muted(bool m) override { muted_ = m; }
    bool muted() const override { return muted_; }
    void update(double dt) override;
    /// How many voices play this clip now.
    int playing(const std::string& clip) const;
    /// The group a playing clip was started in (its first voice's).
    std::optional<SoundGroup> group_of(const std::string& clip) const;

    /// Every clip started, in order.
    std::vector<std::string> history;

private:
    struct Voice {
        std::string clip;
        double left;  // seconds; < 0 loops forever
        SoundGroup group;
    };
    std::map<int, Voice> voices_;
    int next_ = 1;
    bool paused_ = false, muted_ = false;
};

// An audio source's own clip stops when the source is disabled or destroyed.
/// A scene object's sound: its own clip, and one-shots beside it.
class AudioSource final : public Component {
public:
    /// Its own clip.
    AudioClipRef clip;
    /// Its own clip plays until stopped.
    bool loop = false;
    /// 0 to 1, for its own clip and (scaled) its one-shots.
    float volume = 1;
    /// Its own clip starts when the object wakes.
    bool play_on_awake = false;
    /// Its own clip is in the music's group, else the effects' group.
    bool music = false;

    /// The scene fields: clip, loop, volume, play_on_awake, music.
    static void describe(Describer<AudioSource>& d);
    void awake() override;
    void on_destroy() override;
    void on_disable() override;

    /// Starts its own clip again from the start.
    void play();
    /// Stops its own clip (one-shots play on).
    void stop();
    /// Its own clip still sounds.
    bool is_playing() const;
    // A one-shot is heard whole: it goes on when its source, object or scene
    // goes (a button's press sound outlives the scene load the press starts).
    /// Plays a clip once beside whatever the source plays, in the effects' group.
    void play_one_shot(const AudioClipRef& c, float volume_scale = 1);

private:
    int voice_ = -1;
};

}  // namespace eng
