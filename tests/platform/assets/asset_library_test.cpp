// What the engine reads of an asset without decoding it: a sound's length
// from its WAV chunks or Ogg pages, a picture's outline points; and every asset of the
// game well inside what an asset may hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/assets/asset_library.h"
#include "platform/assets/asset_limits.h"
#include "platform/assets/svg_header.h"

namespace fs = std::filesystem;

namespace {

std::string le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// 8 kHz mono 8-bit: 8000 bytes a second.
std::string fmt_chunk() {
    return "fmt " + le32(16) + std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(8000) +
           std::string("\x01\x00\x08\x00", 4);
}

std::string riff(const std::string& chunks) { return "RIFF" + le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks; }

TEST(WavLength, ChunksThatLieAreReadWithinTheFile) {
    struct Case {
        const char* what;
        std::string bytes;
        double seconds;
    } cases[] = {
        {"half a second", riff(fmt_chunk() + "data" + le32(4000) + std::string(4000, '\x80')), 0.5},
        {"a chunk before the data", riff("LIST" + le32(3) + std::string("abc\0", 4) + fmt_chunk() + "data" + le32(800) +
                                         std::string(800, '\x80')),
         0.1},
        {"data cut short plays what it has", riff(fmt_chunk() + "data" + le32(8000) + std::string(800, '\x80')), 0.1},
        // 28 bytes, cut inside the fmt chunk: its byte rate lies past the end.
        {"cut inside the fmt chunk", riff("fmt " + le32(16) + std::string(8, '\x01')), -1},
        // 8 + 0xfffffff8 is 0 in 32 bits: the walk stood still for ever.
        {"a chunk that wraps to the start", riff("JUNK" + le32(0xfffffff8u) + fmt_chunk()), -1},
        {"a chunk past the end", riff(fmt_chunk() + "JUNK" + le32(0xffffffffu) + "data" + le32(8)), -1},
        {"data before fmt", riff("data" + le32(8) + std::string(8, '\x80') + fmt_chunk()), -1},
        {"no byte rate", riff("fmt " + le32(16) + std::string(16, '\0') + "data" + le32(8) + std::string(8, '\x80')), -1},
        {"not a WAV", std::string("RIFX\0\0\0\0WAVE", 12), -1},
        {"nothing", "", -1},
    };
    for (const Case& c : cases) {
        // A copy of its own size, so a sanitizer sees any byte read past it.
        std::string exact(c.bytes.begin(), c.bytes.end());
        exact.shrink_to_fit();
        EXPECT_DOUBLE_EQ(eng::wav_seconds(exact), c.seconds) << c.what;
    }
}

std::string le64(uint64_t v) { return le32(uint32_t(v)) + le32(uint32_t(v >> 32)); }

// One Ogg page holding `body` as one packet (segments of 255 and the rest).
std::string ogg_page(uint64_t granule, const std::string& body, uint32_t serial = 7) {
    std::string table(body.size() / 255, '\xff');
    table += char(body.size() % 255);
    return "OggS" + std::string(2, '\0') + le64(granule) + le32(serial) + le32(0) + le32(0) +
           char(table.size()) + table + body;
}
// A Vorbis identification header: version, channels, samples a second.
std::string vorbis_id(uint32_t rate, char channels = 1, uint32_t version = 0) {
    return "\x01vorbis" + le32(version) + channels + le32(rate) + std::string(13, '\0');
}

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(OggLength, TheLastWholePageOfTheStreamOverTheRate) {
    const std::string id = ogg_page(0, vorbis_id(22050));
    const std::string audio(600, 'a');
    struct Case {
        const char* what;
        std::string bytes;
        double seconds;
    } cases[] = {
        {"half a second", id + ogg_page(11025, audio), 0.5},
        {"the last page ends no packet", id + ogg_page(22050, audio) + ogg_page(~uint64_t(0), audio), 1.0},
        {"another stream's page", id + ogg_page(22050, audio) + ogg_page(88200, audio, 8), 1.0},
        {"a last page cut short plays what was whole", id + ogg_page(22050, audio) + ogg_page(44100, audio).substr(0, 300),
         1.0},
        {"cut inside a segment table", id + ogg_page(22050, audio) + ogg_page(44100, audio).substr(0, 28), 1.0},
        {"cut after the headers: nothing to play", id + ogg_page(22050, audio).substr(0, 100), 0},
        {"a granule its bytes cannot hold", id + ogg_page(uint64_t(1) << 40, audio), -1},
        {"a granule with its top bit set", id + ogg_page(~uint64_t(0) - 1, audio), -1},
        {"no samples a second", ogg_page(0, vorbis_id(0)) + ogg_page(11025, audio), -1},
        {"no channels", ogg_page(0, vorbis_id(22050, 0)) + ogg_page(11025, audio), -1},
        {"a later Vorbis version", ogg_page(0, vorbis_id(22050, 1, 1)) + ogg_page(11025, audio), -1},
        {"not Vorbis", ogg_page(0, "OpusHead" + std::string(11, '\1')) + ogg_page(11025, audio), -1},
        {"its first page cut short", id.substr(0, 40), -1},
        {"a page header alone", id.substr(0, 27), -1},
        {"nothing", "", -1},
    };
    for (const Case& c : cases) {
        std::string exact(c.bytes.begin(), c.bytes.end());
        exact.shrink_to_fit();
        EXPECT_DOUBLE_EQ(eng::ogg_seconds(exact), c.seconds) << c.what;
        EXPECT_DOUBLE_EQ(eng::sound_seconds(exact), c.seconds) << c.what;
    }
}

TEST(OggLength, TheGamesOwnSoundsToTheSample) {
    struct Case {
        const char* clip;
        double samples;  // at 22050 a second, as they were made
    } cases[] = {{"music_loop.ogg", 441000}, {"pour.ogg", 44100}, {"heating_ratchet.ogg", 13230},
                 {"rub.ogg", 22050},         {"tap.ogg", 2205}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(eng::sound_seconds(read(fs::path(COCOA_SOURCE_DIR) / "assets/sounds" / c.clip)),
                         c.samples / 22050)
            << c.clip;
    // Cut anywhere, the music still reads as a length it can play, never more.
    const std::string music = read(fs::path(COCOA_SOURCE_DIR) / "assets/sounds/music_loop.ogg");
    for (size_t cut : {size_t(30), size_t(5000), music.size() / 2, music.size() - 1}) {
        const double s = eng::ogg_seconds(music.substr(0, cut));
        EXPECT_TRUE(s == -1 || (s >= 0 && s < 20)) << cut << ": " << s;
    }
}

TEST(PicturePoints, CountWhatTheRasterizerOutlines) {
    struct Case {
        std::string svg;
        size_t points;
    } cases[] = {
        {"<svg><path d=\"M0 0 L10 0 L10 10 Z\"/></svg>", 3},
        {"<svg><polygon points=\"0,0 10,0 10,10\"/><line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"/></svg>", 3 + 2},
        {"<svg><circle cx=\"5\" cy=\"5\" r=\"5\"/><rect width=\"2\" height=\"2\"/><ellipse/></svg>", 3 * 13},
        // Numbers run together as path data writes them: "1.5.5" is two, "-1-2" two.
        {"<svg><path d=\"M1.5.5-1-2\"/></svg>", 2},
        // Split as the rasterizer splits it, from '<' to the next '>': a
        // quote cannot hide a path from the count.
        {"<svg><g id=\">\"<path d=\"M0 0 1 1 2 2 3 3\"/></svg>", 4},
        {"<svg><text>1 2 3 4 5 6</text><path d=\"M0 0\"/></svg>", 1},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::svg_point_count(c.svg), c.points) << c.svg;
}

// The limits stop broken and hostile files, never the game's own art: each
// picture and sound stays a few times inside them.
TEST(AssetLimits, EveryAssetOfTheGameIsWellInside) {
    constexpr size_t kMargin = 3;
    int pictures = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(COCOA_SOURCE_DIR) / "assets")) {
        const fs::path& p = e.path();
        if (p.extension() == ".svg") {
            const std::string svg = read(p);
            EXPECT_LE(svg.size() * kMargin, eng::asset_limits::kPictureBytes) << p;
            EXPECT_LE(eng::svg_point_count(svg) * kMargin, eng::asset_limits::kPicturePoints) << p;
            EXPECT_TRUE(eng::svg_pixel_size(svg)) << p;
            ++pictures;
        } else if (p.extension() == ".wav" || p.extension() == ".ogg") {
            EXPECT_LE(size_t(fs::file_size(p)) * kMargin, eng::asset_limits::kSoundBytes) << p;
            EXPECT_GT(eng::sound_seconds(read(p)), 0) << p << ": headless play knows its length";
        } else if (p.extension() == ".json") {
            EXPECT_LE(size_t(fs::file_size(p)) * kMargin, eng::asset_limits::kListBytes) << p;
        }
    }
    EXPECT_GT(pictures, 0);
}

}  // namespace
