/*
 * Plays clips through SDL_mixer. Chunks are loaded on first use and kept until destruction, and
 * callers hold voice ids that voices_ translates to mixer channels on each call. open() brings up
 * the audio subsystem and device before an instance exists, and the destructor takes them down
 * again; open_audio falls back to a device without a mixer when that fails.
 */
#include "platform/backend/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/asset_library.h"

namespace eng {

namespace {
constexpr int kChannels = 32;

// Maps 0..1 to the mixer's 0..128, rounded: 0.5 gives 64. Values outside are clamped.
int mix_volume(float v) { return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

MixerAudio::MixerAudio(AssetLibrary& assets) : assets_(assets), voices_(kChannels) {}

std::unique_ptr<MixerAudio> MixerAudio::open(AssetLibrary& assets) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("no audio device: ") + SDL_GetError());
        return nullptr;
    }
    // Small buffers keep taps and their sounds together; 22050 Hz is the
    // fallback for devices that refuse CD rate.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0 &&
        Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::warning(std::string("audio device did not open: ") + Mix_GetError());
        // Balances the SDL_InitSubSystem above, as no instance exists whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    Mix_Init(MIX_INIT_OGG);
    return std::unique_ptr<MixerAudio>(new MixerAudio(assets));
}

MixerAudio::~MixerAudio() {
    // Playback stops first, since channels read from the chunks freed next; chunks go before the
    // device closes.
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    const std::string path = assets_.sound_path(clip);
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    std::error_code ec;
    if (!c && !std::filesystem::exists(path, ec))
        assets_.report_missing("sound", clip, "is missing (" + path + ")");
    else if (!c)
        assets_.report_missing("sound", clip, std::string("could not be loaded: ") + Mix_GetError());
    // Failures are cached as null too, so a missing clip is reported and tried on disk only once.
    chunks_[clip] = c;
    return c;
}

int MixerAudio::play(const std::string& clip, float volume, bool loop) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return -1;
    // Channel -1 picks the first free one; a loop count of -1 repeats until halted, 0 plays once.
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return -1;  // every channel busy: the sound is dropped
    Mix_Volume(channel, mix_volume(volume));
    // A sound started while the app is away waits with the others.
    if (paused_) Mix_Pause(channel);
    return voices_.start(channel);
}

void MixerAudio::stop(int voice) {
    int ch = voices_.channel_of(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
}

bool MixerAudio::is_playing(int voice) const {
    int ch = voices_.channel_of(voice);
    // Mix_Playing also counts paused channels, so a sound held in the background does not look
    // finished.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::set_volume(int voice, float volume) {
    int ch = voices_.channel_of(voice);
    if (ch >= 0) Mix_Volume(ch, mix_volume(volume));
}

void MixerAudio::set_paused(bool paused) {
    // Repeated calls with the same state do nothing.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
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
