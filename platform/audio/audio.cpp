/*
 * Keeps time for clips without sounding them, and starts and stops a scene object's clips on the
 * device the services hold. A headless voice is a countdown of its clip's length, erased by stop()
 * or once its time runs out, so an id is live just while the map holds it. A source remembers the
 * id of its own clip alone; one-shots drop theirs, which is why stop() leaves them playing.
 */
#include "platform/audio/audio.h"

#include <algorithm>

#include "platform/assets/asset_library.h"
#include "platform/core/services.h"

namespace eng {

void AudioDevice::set_group_volume(SoundGroup group, float level) {
    group_volume_[int(group)] = std::clamp(level, 0.0f, 1.0f);
}

int HeadlessAudio::play(const std::string& clip, float, bool loop, SoundGroup group) {
    double len = services().assets->clip_length(clip);
    if (len < 0) return -1;  // missing clip: already logged by the library
    history.push_back(clip);
    int id = next_++;
    voices_[id] = Voice{clip, loop ? -1.0 : len, group};
    return id;
}

int HeadlessAudio::play_late(const std::string& clip, float volume, SoundGroup group, double late) {
    int id = play(clip, volume, false, group);
    auto it = voices_.find(id);
    if (it == voices_.end()) return id;
    // A 2 s clip asked for 0.5 s late keeps 1.5 s; asked for 2 s late, it has nothing left and its
    // history entry, the last one pushed, goes too.
    it->second.left -= std::max(late, 0.0);
    if (it->second.left > 1e-9) return id;
    voices_.erase(it);  // over by now: never heard
    history.pop_back();
    return -1;
}

void HeadlessAudio::stop(int voice) { voices_.erase(voice); }

bool HeadlessAudio::is_playing(int voice) const { return voices_.count(voice) > 0; }

void HeadlessAudio::set_volume(int, float) {}

int HeadlessAudio::playing(const std::string& clip) const {
    int n = 0;
    for (const auto& [id, v] : voices_) n += v.clip == clip;
    return n;
}

std::optional<SoundGroup> HeadlessAudio::group_of(const std::string& clip) const {
    for (const auto& [id, v] : voices_)
        if (v.clip == clip) return v.group;
    return std::nullopt;
}

void HeadlessAudio::update(double dt) {
    if (paused_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        // A loop's -1 is skipped; a finished clip is erased before it can go below 0 and pass for
        // one.
        if (it->second.left >= 0) {
            it->second.left -= dt;
            if (it->second.left <= 1e-9) {
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void AudioSource::describe(Describer<AudioSource>& d) {
    d.field("clip", &AudioSource::clip);
    d.field("loop", &AudioSource::loop);
    d.field("volume", &AudioSource::volume, range::unit);
    d.field("play_on_awake", &AudioSource::play_on_awake);
    d.field("music", &AudioSource::music);
    d.dump([](const AudioSource& a, Json& j) { j["playing"] = a.is_playing(); });
}

void AudioSource::awake() {
    if (play_on_awake) play();
}

void AudioSource::on_disable() { stop(); }

void AudioSource::on_destroy() { stop(); }

void AudioSource::play() {
    auto& dev = *services().audio;
    // The old voice must stop before its id is overwritten, or a loop would play on with its id
    // lost.
    if (voice_ >= 0) dev.stop(voice_);
    voice_ = -1;
    if (clip.empty()) return;
    voice_ = dev.play(clip.name, volume, loop, music ? SoundGroup::Music : SoundGroup::Effects);
}

void AudioSource::stop() {
    if (voice_ >= 0) services().audio->stop(voice_);
    voice_ = -1;
}

// The id outlives a clip that ended by itself, so the device is asked too.
bool AudioSource::is_playing() const { return voice_ >= 0 && services().audio->is_playing(voice_); }

void AudioSource::play_one_shot(const AudioClipRef& c, float volume_scale) {
    if (c.empty()) return;
    // A one-shot is an effect, whatever its source's own clip is.
    services().audio->play(c.name, volume * volume_scale, false, SoundGroup::Effects);
}

}  // namespace eng
