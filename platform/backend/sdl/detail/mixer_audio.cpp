#include "platform/backend/sdl/detail/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <optional>

#include "platform/assets/asset_library.h"
#include "platform/assets/asset_limits.h"
#include "platform/backend/sdl/detail/quiet_stderr.h"
#include "platform/core/clamp_cast.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace eng {

namespace {
constexpr int kChannels = MixerAudio::kChannelCount;

// A voice at full volume takes the master bus's headroom share of the mix.
int mix_volume(float v) {
    return clamp_cast<int>(v * MasterBus::kHeadroom * MIX_MAX_VOLUME + 0.5f, 0, MIX_MAX_VOLUME);
}

// Longest wait for a pause's fade to reach the device: a few of its buffers.
constexpr Uint32 kFadeWaitMs = 150;

void run_bus(void* bus, Uint8* stream, int bytes) {
    static_cast<MasterBus*>(bus)->process(reinterpret_cast<int16_t*>(stream), size_t(bytes) / sizeof(int16_t));
}

// Each channel's samples pass the bus's group level before the mix.
void run_group(int channel, void* stream, int bytes, void* bus) {
    static_cast<MasterBus*>(bus)->process_voice(channel, static_cast<int16_t*>(stream),
                                                size_t(bytes) / sizeof(int16_t));
}
}  // namespace

MixerAudio::MixerAudio(AssetLibrary& assets, int rate, int frame_bytes, int channels, bool bus)
    : assets_(assets), voices_(kChannels), groups_(kChannels, SoundGroup::Effects), rate_(rate),
      frame_bytes_(frame_bytes) {
    decoder_.emplace(assets);
    if (!bus) return;
    bus_ = std::make_unique<MasterBus>(rate, channels, kChannels);
    Mix_SetPostMix(run_bus, bus_.get());
}

std::string MixerAudio::open_device(bool quiet) {
    std::optional<QuietStderr> quieted;
    if (quiet) quieted.emplace();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    // Mixed as the game's sounds are made, 22050 Hz mono (SDL converts for
    // the device): a clip is decoded to its own size, not four times it as
    // at CD rate in stereo, and mixing costs a quarter. 512 frames keep a
    // tap and its sound within 23 ms. CD rate is the fallback.
    if (Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 1, 512) == 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        // The Ogg decoder is loaded here too, off the game's thread.
        Mix_Init(MIX_INIT_OGG);
        return "";
    }
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return why.empty() ? "the device did not open" : why;
}

std::unique_ptr<MixerAudio> MixerAudio::adopt_device(AssetLibrary& assets, const std::string& why) {
    if (!why.empty()) {
        log::warning("no sound device, the game plays silent (" + why + ")");
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    log::info(std::string("sound through SDL's \"") + (driver ? driver : "?") + "\" driver at " + std::to_string(rate) +
              " Hz");
    bool bus = format == AUDIO_S16SYS && channels > 0;
    if (!bus) log::warning("the sound device does not take 16-bit samples: sounds play without the master bus");
    int frame_bytes = int(SDL_AUDIO_BITSIZE(format) / 8) * std::max(channels, 1);
    return std::unique_ptr<MixerAudio>(new MixerAudio(assets, rate, frame_bytes, channels, bus));
}

std::unique_ptr<MixerAudio> MixerAudio::open(AssetLibrary& assets) {
    return adopt_device(assets, open_device(true));
}

MixerAudio::~MixerAudio() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    drop_finished_views();
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    // The worker stops, and what it decoded goes, while the device is open.
    decoder_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::decode(const AssetLibrary& assets, const std::string& clip, std::string& why) {
    auto bytes = read_named_file(clip, assets.sound_path(clip), &why, asset_limits::kSoundBytes);
    if (!bytes) {
        why = "could not be read (" + why + ")";
        return nullptr;
    }
    // The chunk is decoded whole, so the bytes may go once it is made.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c) why = std::string("could not be loaded: ") + Mix_GetError();
    return c;
}

void MixerAudio::add_decoded(const std::string& clip, Mix_Chunk* c) {
    if (!chunks_.emplace(clip, c).second) Mix_FreeChunk(c);
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (auto ready = decoder_->take(clip)) {
        c = *ready;
    } else {
        ++decoded_on_play_;
        std::string why;
        c = decode(assets_, clip, why);
        if (!c) assets_.report_missing("sound", clip, why);
    }
    chunks_[clip] = c;
    return c;
}

int MixerAudio::play(const std::string& clip, float volume, bool loop, SoundGroup group) {
    Mix_Chunk* c = chunk(clip);
    return c ? start(c, clip, volume, loop, group) : -1;
}

int MixerAudio::play_late(const std::string& clip, float volume, SoundGroup group, double late) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return -1;
    const uint64_t skip = uint64_t(std::max(late, 0.0) * rate_) * uint64_t(frame_bytes_);
    if (skip == 0) return start(c, clip, volume, false, group);
    if (skip >= c->alen) return -1;  // it would be over by now
    Mix_Chunk* view = Mix_QuickLoad_RAW(c->abuf + skip, Uint32(c->alen - skip));
    if (!view) return -1;
    int voice = start(view, clip, volume, false, group);
    int channel = voices_.channel_of(voice);
    if (channel < 0) {
        Mix_FreeChunk(view);  // not started: it owns no samples, only itself
        return -1;
    }
    views_[size_t(channel)] = view;
    viewed_[size_t(channel)] = c;
    return voice;
}

void MixerAudio::drop_finished_views() {
    for (int ch = 0; ch < kChannels; ++ch) {
        Mix_Chunk*& view = views_[size_t(ch)];
        if (view && !(Mix_Playing(ch) && Mix_GetChunk(ch) == view)) {
            Mix_FreeChunk(view);
            view = viewed_[size_t(ch)] = nullptr;
        }
    }
}

int MixerAudio::start(Mix_Chunk* c, const std::string& clip, float volume, bool loop, SoundGroup group) {
    last_started_[clip] = time_;
    // With the device locked the channel's first samples already have its
    // volume and its group's level (the channel's effects go when it ends).
    SDL_LockAudio();
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel >= 0) {
        groups_[size_t(channel)] = group;
        volumes_[size_t(channel)] = volume;
        Mix_Volume(channel, channel_volume(channel));
        if (bus_) {
            bus_->start_voice(channel, group);
            Mix_RegisterEffect(channel, run_group, nullptr, bus_.get());
        }
        // A sound started while the app is away waits with the others.
        if (paused_) Mix_Pause(channel);
    }
    SDL_UnlockAudio();
    if (channel < 0) return -1;  // every channel busy: the sound is dropped
    // A view the channel played before is done with now.
    if (Mix_Chunk*& old = views_[size_t(channel)]; old && old != c) {
        Mix_FreeChunk(old);
        old = viewed_[size_t(channel)] = nullptr;
    }
    return voices_.start(channel);
}

int MixerAudio::channel_volume(int channel) const {
    float v = volumes_[size_t(channel)];
    // Without the bus a group's level is the channel's volume.
    if (!bus_) v *= group_volume(groups_[size_t(channel)]);
    return mix_volume(v);
}

void MixerAudio::set_group_volume(SoundGroup group, float level) {
    AudioDevice::set_group_volume(group, level);
    if (bus_) {
        bus_->set_group_level(group, group_volume(group));
        return;
    }
    for (int ch = 0; ch < kChannels; ++ch)
        if (groups_[size_t(ch)] == group) Mix_Volume(ch, channel_volume(ch));
}

void MixerAudio::pause_now() {
    pausing_ = false;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerAudio::update(double dt) {
    if (pausing_ && (bus_->silent() || SDL_GetTicks() - pause_from_ >= kFadeWaitMs)) pause_now();
    time_ += dt;
    if (time_ < next_sweep_) return;
    next_sweep_ = time_ + 1;
    drop_finished_views();
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second && !named_.count(it->first) && !in_use(it->second) &&
            time_ - last_started_[it->first] > kForgetAfter)
            let_go(it++);
        else
            ++it;
    }
}

void MixerAudio::prepare(const std::vector<std::string>& clips) {
    named_ = std::set<std::string>(clips.begin(), clips.end());
    drop_finished_views();
    std::vector<std::string> to_decode;
    for (const std::string& clip : clips)
        if (!chunks_.count(clip)) to_decode.push_back(clip);
    // A clip that failed stays known as failed.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second && !named_.count(it->first) && !in_use(it->second))
            let_go(it++);
        else
            ++it;
    }
    decoder_->expect(to_decode);
}

bool MixerAudio::in_use(const Mix_Chunk* c) const {
    // A clip is in use while a view into it plays, too.
    for (int ch = 0; ch < kChannels; ++ch)
        if ((Mix_Playing(ch) && Mix_GetChunk(ch) == c) || viewed_[size_t(ch)] == c) return true;
    return false;
}

void MixerAudio::let_go(std::map<std::string, Mix_Chunk*>::iterator it) {
    Mix_FreeChunk(it->second);
    last_started_.erase(it->first);
    chunks_.erase(it);
}

void MixerAudio::stop(int voice) {
    int ch = voices_.channel_of(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
}

bool MixerAudio::is_playing(int voice) const {
    int ch = voices_.channel_of(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::set_volume(int voice, float volume) {
    int ch = voices_.channel_of(voice);
    if (ch < 0) return;
    volumes_[size_t(ch)] = volume;
    Mix_Volume(ch, channel_volume(ch));
}

void MixerAudio::set_paused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        // Fade out first and pause once the device plays silence: a cut
        // clicks. The frames go on meanwhile (an advert opening must not
        // wait for the fade); update() pauses once it is silent.
        if (bus_) {
            bus_->fade_to(0);
            pause_from_ = SDL_GetTicks();
            pausing_ = true;
        } else {
            pause_now();
        }
    } else {
        pausing_ = false;
        Mix_Resume(-1);
        Mix_ResumeMusic();
        if (bus_) bus_->fade_to(1);
    }
}

void MixerAudio::set_muted(bool m) {
    muted_ = m;
    // The master volume leaves each voice's own volume as the game set it.
    Mix_MasterVolume(m ? 0 : MIX_MAX_VOLUME);
}

std::unique_ptr<AudioDevice> open_audio(AssetLibrary& assets) {
    if (auto mixer = MixerAudio::open(assets)) return mixer;
    return std::make_unique<NoDeviceAudio>();
}

}  // namespace eng
