// The mixer on SDL's dummy and disk sound drivers: real decoding and
// channels, no device; the disk driver writes what was mixed to a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/assets/asset_library.h"
#include "platform/backend/sdl/detail/mixer_audio.h"
#include "platform/core/log.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"

#include <SDL_mixer.h>

namespace {

TEST(MixerAudio, AClipNotPlayedForAWhileIsLetGoAndComesBackWhenPlayed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::log::set_echo(false);
    eng::AssetLibrary assets(std::string(COCOA_BUILD_DATA_DIR) + "/assets");
    auto mixer = eng::MixerAudio::open(assets);
    ASSERT_TRUE(mixer) << "the dummy driver always opens";
    int tap = mixer->play("clunk.ogg", 1, false, eng::SoundGroup::Effects);
    int music = mixer->play("music_loop.ogg", 1, true, eng::SoundGroup::Music);
    ASSERT_GE(tap, 0);
    ASSERT_GE(music, 0);
    EXPECT_EQ(mixer->clips_held(), 2u);
    mixer->stop(tap);  // game time runs ahead of the device here: end it
    // Just short of the limit both stay; past it, the tap (ended) goes and
    // the music, still playing, stays.
    for (double t = 0; t < eng::MixerAudio::kForgetAfter - 1; t += 0.5) mixer->update(0.5);
    EXPECT_EQ(mixer->clips_held(), 2u);
    for (int i = 0; i < 6; ++i) mixer->update(0.5);
    EXPECT_EQ(mixer->clips_held(), 1u);
    EXPECT_TRUE(mixer->is_playing(music));
    // Played again, it is decoded again and plays.
    int again = mixer->play("clunk.ogg", 1, false, eng::SoundGroup::Effects);
    EXPECT_GE(again, 0);
    EXPECT_EQ(mixer->clips_held(), 2u);
    mixer.reset();
    unsetenv("SDL_AUDIODRIVER");
}

// What the disk driver wrote: 16-bit samples at the mixer's format.
struct Recording {
    std::filesystem::path file;
    size_t bytes() const {
        std::error_code ec;
        auto n = std::filesystem::file_size(file, ec);
        return ec ? 0 : size_t(n);
    }
    // Waits (on the real clock: the driver writes at the device's pace)
    // until at least `more` bytes past `from` are there.
    size_t wait_past(size_t from, size_t more) const {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (bytes() < from + more && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return bytes();
    }
    // The RMS of full scale between two byte offsets.
    double rms(size_t from, size_t to) const {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        to = std::min(to, b.size()) & ~size_t(1);
        double sum = 0;
        size_t n = 0;
        for (size_t i = from & ~size_t(1); i + 1 < to; i += 2, ++n) {
            auto v = int16_t(uint16_t(uint8_t(b[i])) | uint16_t(uint8_t(b[i + 1])) << 8);
            sum += double(v) * v;
        }
        return n ? std::sqrt(sum / double(n)) / 32767 : 0;
    }
};

// A mixer on SDL's disk driver, recording into `name` in the temporary
// folder; the driver's settings and the recording go with it.
struct RecordedMixer {
    Recording rec;
    eng::AssetLibrary assets{std::string(COCOA_BUILD_DATA_DIR) + "/assets"};
    std::unique_ptr<eng::MixerAudio> mixer;
    static constexpr size_t kTenth = 22050 / 10 * 2;  // bytes of 0.1 s at 22050 Hz mono

    explicit RecordedMixer(const char* name) : rec{std::filesystem::temp_directory_path() / name} {
        std::filesystem::remove(rec.file);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", rec.file.c_str(), 1);
        eng::log::set_echo(false);
        mixer = eng::MixerAudio::open(assets);
    }
    ~RecordedMixer() {
        mixer.reset();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(rec.file);
    }
};

// The levels are applied where the voices are mixed: a group at 0 is not
// heard from its first sample, the other group is, and a level raised again
// brings the group back while it plays.
TEST(MixerAudio, EachGroupIsHeardAtItsLevelAndZeroSilencesIt) {
    RecordedMixer m("cocoa-mixer-groups.raw");
    auto& rec = m.rec;
    auto& mixer = m.mixer;
    ASSERT_TRUE(mixer) << "the disk driver opens wherever it can write";
    constexpr size_t kTenth = RecordedMixer::kTenth;

    mixer->set_group_volume(eng::SoundGroup::Music, 0);
    size_t start = rec.bytes();
    ASSERT_GE(mixer->play("music_loop.ogg", 1, true, eng::SoundGroup::Music), 0);
    size_t muted = rec.wait_past(start, 3 * kTenth);
    EXPECT_EQ(rec.rms(start, muted), 0) << "the music at 0 is silent";

    // The effects are heard while the music stays off.
    ASSERT_GE(mixer->play("celebration.ogg", 1, true, eng::SoundGroup::Effects), 0);
    size_t from = rec.wait_past(muted, kTenth);
    size_t effects = rec.wait_past(from, 2 * kTenth);
    EXPECT_GT(rec.rms(from, effects), 0.01) << "the effects at 1 are heard";

    // Effects off, music back: the music alone, as loud as it is made.
    mixer->set_group_volume(eng::SoundGroup::Effects, 0);
    mixer->set_group_volume(eng::SoundGroup::Music, 1);
    from = rec.wait_past(effects, kTenth);
    size_t music = rec.wait_past(from, 3 * kTenth);
    double full = rec.rms(from, music);
    EXPECT_GT(full, 0.01) << "the music at 1 is heard";
    mixer->set_group_volume(eng::SoundGroup::Music, 0.25f);
    from = rec.wait_past(music, kTenth);
    size_t quarter = rec.wait_past(from, 3 * kTenth);
    // (The bus's own test has the exact scale; the loop's loudness varies.)
    double low = rec.rms(from, quarter);
    EXPECT_GT(low, 0) << "a quarter is still heard";
    EXPECT_LT(low, 0.6 * full) << "and quieter";

    // The mute key silences everything, whatever the levels; unmuted, the
    // levels are as they were.
    mixer->set_muted(true);
    from = rec.wait_past(quarter, kTenth);
    size_t muted_all = rec.wait_past(from, 2 * kTenth);
    EXPECT_EQ(rec.rms(from, muted_all), 0);
    mixer->set_muted(false);
    EXPECT_FLOAT_EQ(mixer->group_volume(eng::SoundGroup::Music), 0.25f);
    from = rec.wait_past(muted_all, kTenth);
    EXPECT_GT(rec.rms(from, rec.wait_past(from, 2 * kTenth)), 0);
}

// A pause (an advert covering the game) fades out while the frames go on,
// and the channels pause once the mix is silent: the call never waits out
// the fade, and nothing is heard after it. Unpaused, the sound comes back.
TEST(MixerAudio, APauseFadesOutWithoutHoldingUpTheFrame) {
    RecordedMixer m("cocoa-mixer-pause.raw");
    auto& rec = m.rec;
    auto& mixer = m.mixer;
    ASSERT_TRUE(mixer);
    constexpr size_t kTenth = RecordedMixer::kTenth;
    ASSERT_GE(mixer->play("music_loop.ogg", 1, true, eng::SoundGroup::Music), 0);
    size_t from = rec.wait_past(rec.bytes(), 2 * kTenth);

    mixer->set_paused(true);
    EXPECT_EQ(Mix_Paused(-1), 0) << "still fading when the call returns";
    for (int i = 0; i < 100 && Mix_Paused(-1) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        mixer->update(1.0 / 60);
    }
    EXPECT_GT(Mix_Paused(-1), 0) << "paused once faded out";
    size_t quiet = rec.wait_past(rec.bytes(), kTenth);
    EXPECT_EQ(rec.rms(quiet, rec.wait_past(quiet, 2 * kTenth)), 0);

    // Unpaused in the middle of a fade, it never pauses.
    mixer->set_paused(false);
    mixer->set_paused(true);
    mixer->set_paused(false);
    for (int i = 0; i < 40; ++i) mixer->update(1.0 / 60);
    EXPECT_EQ(Mix_Paused(-1), 0);
    from = rec.wait_past(rec.bytes(), kTenth);
    EXPECT_GT(rec.rms(from, rec.wait_past(from, 2 * kTenth)), 0);
}

}  // namespace

// A scene's clips are decoded by the worker once the scene loads: played
// after it settles, none is decoded on the game's thread. The next scene
// keeps what it names too and lets go of the rest.
TEST(MixerAudio, AScenesClipsAreDecodedBeforeTheyArePlayed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::EngineFixture f;
    f.engine.scenes().set_loader(eng::make_scene_loader(std::string(COCOA_BUILD_DATA_DIR) + "/scenes"));
    auto owned = eng::MixerAudio::open(f.engine.assets());
    ASSERT_TRUE(owned) << "the dummy driver always opens";
    eng::MixerAudio* mixer = owned.get();
    f.engine.set_audio(std::move(owned));

    ASSERT_TRUE(f.engine.load_now("1Farming"));
    const std::vector<std::string> farming = eng::sounds_named(f.scene());
    EXPECT_GE(farming.size(), 3u) << "the farm's tools have their sounds";
    mixer->settle_decoding();
    const size_t before = mixer->decoded_on_play();  // clips its objects play as they wake
    std::vector<int> voices;
    for (const std::string& clip : farming) {
        voices.push_back(mixer->play(clip, 1, false, eng::SoundGroup::Effects));
        EXPECT_GE(voices.back(), 0) << clip;
    }
    EXPECT_EQ(mixer->decoded_on_play(), before) << "every clip the scene names was ready";
    for (int v : voices) mixer->stop(v);

    ASSERT_TRUE(f.engine.load_now("0Title"));
    const std::vector<std::string> title = eng::sounds_named(f.scene());
    for (const std::string& clip : farming)
        EXPECT_EQ(mixer->holds(clip), std::count(title.begin(), title.end(), clip) > 0) << clip;
    mixer->settle_decoding();
    const size_t held = mixer->decoded_on_play();
    voices.clear();
    for (const std::string& clip : title) voices.push_back(mixer->play(clip, 1, false, eng::SoundGroup::Effects));
    for (int v : voices) mixer->stop(v);
    // Not heard for longer than a clip is otherwise kept, the scene's own stay.
    for (double t = 0; t <= eng::MixerAudio::kForgetAfter + 1; t += 0.5) mixer->update(0.5);
    for (const std::string& clip : title) {
        EXPECT_TRUE(mixer->holds(clip)) << clip;
        mixer->play(clip, 1, false, eng::SoundGroup::Effects);
    }
    EXPECT_EQ(mixer->decoded_on_play(), held);
    f.engine.set_audio(std::make_unique<eng::HeadlessAudio>());
    unsetenv("SDL_AUDIODRIVER");
}

// A clip the worker cannot decode is tried again where it is played, and
// reported there, once.
TEST(MixerAudio, AClipTheWorkerCannotDecodeIsReportedWhenPlayed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::LogCapture log;
    eng::AssetLibrary assets(std::string(COCOA_BUILD_DATA_DIR) + "/assets");
    auto mixer = eng::MixerAudio::open(assets);
    ASSERT_TRUE(mixer);
    mixer->prepare({"no_such_clip.ogg", "tap.ogg"});
    mixer->settle_decoding();
    EXPECT_EQ(mixer->play("no_such_clip.ogg", 1, false, eng::SoundGroup::Effects), -1);
    EXPECT_EQ(mixer->play("no_such_clip.ogg", 1, false, eng::SoundGroup::Effects), -1);
    EXPECT_GE(mixer->play("tap.ogg", 1, false, eng::SoundGroup::Effects), 0);
    EXPECT_EQ(mixer->decoded_on_play(), 1u);
    EXPECT_EQ(log.count("no_such_clip.ogg"), 1);
    mixer.reset();
    unsetenv("SDL_AUDIODRIVER");
}
