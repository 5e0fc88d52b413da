#include "platform/backend/sdl/detail/opening_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/backend/sdl/detail/mixer_audio.h"

namespace eng {

namespace {
// Silenced by quiet_, which the game's thread holds.
std::string open_mixer_device() { return MixerAudio::open_device(false); }
}  // namespace

OpeningAudio::OpeningAudio(AssetLibrary& assets, Opener open) : assets_(assets) {
    quiet_.emplace();
    opener_ = std::thread(&OpeningAudio::open_and_decode, this, open ? open : open_mixer_device);
}

OpeningAudio::~OpeningAudio() {
    // A device that opened is closed as it should be, by the mixer.
    finish_opening();
}

void OpeningAudio::open_and_decode(Opener open) {
    std::string why = open();
    std::unique_lock<std::mutex> lock(mutex_);
    why_ = why;
    opened_ = true;
    // Until the game's thread no longer waits for the device, what it plays
    // meanwhile is decoded here; the mixer is this thread's alone till then.
    while (why_.empty()) {
        wake_.wait(lock, [this] { return stop_ || next_wanted_ < wanted_.size(); });
        if (stop_) break;
        const std::string clip = wanted_[next_wanted_];
        lock.unlock();
        std::string failed;  // a clip that fails is tried again on its play, and reported there
        Mix_Chunk* c = MixerAudio::decode(assets_, clip, failed);
        lock.lock();
        if (c) decoded_.emplace(clip, c);
        ++next_wanted_;
    }
    lock.unlock();
    // SDL keeps its error text per thread, freed at the end only of the threads it made itself.
    SDL_TLSCleanup();
}

bool OpeningAudio::ready_to_hand_over() {
    std::lock_guard<std::mutex> lock(mutex_);
    return opened_ && (!why_.empty() || next_wanted_ == wanted_.size());
}

void OpeningAudio::want(const std::string& clip) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_ || std::find(wanted_.begin(), wanted_.end(), clip) != wanted_.end()) return;
        wanted_.push_back(clip);
    }
    wake_.notify_one();
}

void OpeningAudio::finish_opening() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (opener_.joinable()) opener_.join();
    quiet_.reset();
    if (!device_) hand_over();
}

void OpeningAudio::hand_over() {
    std::unique_ptr<AudioDevice> device;
    if (auto mixer = MixerAudio::adopt_device(assets_, why_)) {
        for (auto& [clip, c] : decoded_) mixer->add_decoded(clip, c);
        device = std::move(mixer);
    } else {
        device = std::make_unique<NoDeviceAudio>();
    }
    decoded_.clear();
    device->set_muted(muted_);
    for (int g = 0; g < kSoundGroups; ++g) device->set_group_volume(SoundGroup(g), group_volume_[g]);
    if (paused_) device->set_paused(true);
    for (auto& [own, v] : voices_) {
        const bool playing = waiting_.is_playing(v.id);
        const double late = time_ - v.started;
        v.id = -1;
        if (!playing) continue;
        if (v.loop)
            v.id = device->play(v.clip, v.volume, true, v.group);
        else if (late <= kLateStart)
            v.id = device->play_late(v.clip, v.volume, v.group, late);
    }
    device_ = std::move(device);
    waiting_ = HeadlessAudio();
    if (prepared_) device_->prepare(*prepared_);
    prepared_.reset();
}

const OpeningAudio::Voice* OpeningAudio::find(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() || it->second.id < 0 ? nullptr : &it->second;
}

int OpeningAudio::play(const std::string& clip, float volume, bool loop, SoundGroup group) {
    if (!device_) want(clip);
    int id = device_ ? device_->play(clip, volume, loop, group) : waiting_.play(clip, volume, loop, group);
    if (id < 0) return -1;
    if (next_ == (1 << 30)) next_ = 1;  // wrap long before overflow; ids that old are long gone
    voices_[next_] = Voice{id, clip, volume, loop, group, time_};
    return next_++;
}

int OpeningAudio::play_late(const std::string& clip, float volume, SoundGroup group, double late) {
    if (!device_) want(clip);
    int id = device_ ? device_->play_late(clip, volume, group, late) : waiting_.play_late(clip, volume, group, late);
    if (id < 0) return -1;
    if (next_ == (1 << 30)) next_ = 1;
    voices_[next_] = Voice{id, clip, volume, false, group, time_ - late};
    return next_++;
}

void OpeningAudio::stop(int voice) {
    if (const Voice* v = find(voice)) device_ ? device_->stop(v->id) : waiting_.stop(v->id);
    voices_.erase(voice);
}

bool OpeningAudio::is_playing(int voice) const {
    const Voice* v = find(voice);
    return v && (device_ ? device_->is_playing(v->id) : waiting_.is_playing(v->id));
}

void OpeningAudio::set_volume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;  // kept for the hand-over
    if (device_ && it->second.id >= 0) device_->set_volume(it->second.id, volume);
}

void OpeningAudio::set_paused(bool paused) {
    paused_ = paused;
    device_ ? device_->set_paused(paused) : waiting_.set_paused(paused);
}

void OpeningAudio::set_muted(bool muted) {
    muted_ = muted;
    if (device_) device_->set_muted(muted);
}

void OpeningAudio::prepare(const std::vector<std::string>& clips) {
    if (device_)
        device_->prepare(clips);
    else
        prepared_ = clips;
}

void OpeningAudio::set_group_volume(SoundGroup group, float level) {
    AudioDevice::set_group_volume(group, level);
    if (device_) device_->set_group_volume(group, group_volume(group));
}

void OpeningAudio::update(double dt) {
    if (!paused_) time_ += dt;
    if (!device_) {
        // The hand-over counts this frame's time already: the device does not
        // pass it again.
        waiting_.update(dt);
        if (ready_to_hand_over()) finish_opening();
        return;
    }
    device_->update(dt);
    // Once a second, the voices that ended are forgotten: their ids read
    // as not playing all the same.
    if (time_ < next_sweep_) return;
    next_sweep_ = time_ + 1;
    for (auto it = voices_.begin(); it != voices_.end();)
        it = it->second.id < 0 || !device_->is_playing(it->second.id) ? voices_.erase(it) : std::next(it);
}

}  // namespace eng
