// Game data is read through one service: the plain reader and SDL's give
// the same bytes and the same kind of explanation, and whatever reader is
// in place is the only way scenes, pictures, sounds and the font arrive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "platform/backend/sdl/offscreen.h"
#include "platform/backend/sdl/sdl_files.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/render/asset_library.h"
#include "platform/render/sprite_collection.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"

namespace fs = std::filesystem;

namespace {

struct Reader {
    const char* name;
    std::optional<std::string> (*read)(const std::string&, std::string&);
};
const Reader kReaders[] = {{"plain", eng::read_plain_file}, {"sdl", eng::read_sdl_file}};

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("cocoa-files-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};

TEST(FileReaders, GiveTheWholeFileOrSayWhyNot) {
    TempFolder tmp;
    const std::string bytes("RIFF\0\x01\xff tail", 11);  // binary, with a NUL inside
    std::ofstream(tmp.path / "data.bin", std::ios::binary) << bytes;
    std::ofstream(tmp.path / "empty.json");
    for (const Reader& r : kReaders) {
        SCOPED_TRACE(r.name);
        std::string why;
        EXPECT_EQ(r.read((tmp.path / "data.bin").string(), why), bytes);
        EXPECT_EQ(r.read((tmp.path / "empty.json").string(), why), "");

        const std::string missing = (tmp.path / "nothing.svg").string();
        EXPECT_FALSE(r.read(missing, why));
        EXPECT_EQ(why, missing + ": No such file or directory");

        why.clear();
        EXPECT_FALSE(r.read(tmp.path.string(), why)) << "a folder is not a file";
        EXPECT_EQ(why.rfind(tmp.path.string() + ": ", 0), 0u) << why;
    }
}

TEST(FileReaders, JoinKeepsBareNamesForRelativeData) {
    EXPECT_EQ(eng::join_path("", "scenes"), "scenes");
    EXPECT_EQ(eng::join_path("/opt/game", "scenes"), "/opt/game/scenes");
    EXPECT_EQ(eng::join_path("/opt/game/", "scenes"), "/opt/game/scenes");
}

// Data that exists only in the reader, as inside an app package: a scene
// with an included fragment, a picture, a sprite collection, a sound and the
// font. Nothing of it is on disk, so anything read around the service fails.
struct PackedData : ::testing::Test {
    std::map<std::string, std::string> pack;
    std::vector<std::string> asked;

    PackedData() {
        test::register_all_types();
        pack["pack/scenes/packed.json"] = R"({"objects": [
            {"include": "common/cam.json"},
            {"name": "Red", "scale": [2, 2, 1], "sprite": {"sprite": "red.svg"}},
            {"name": "Dot", "position": [3, 0, 0], "toolkit_sprite": {"collection": "packed", "sprite": "dot"}},
            {"name": "Caption", "position": [0, -2, 0], "text": {"text": "WWW", "size": 1, "color": [0, 0, 0, 1]}},
            {"name": "Beep", "audio": {"clip": "beep.wav"}}]})";
        pack["pack/scenes/common/cam.json"] = R"({"objects": [{"name": "Camera", "tag": "MainCamera",
            "position": [0, 0, -10], "camera": {"size": 3.2, "aspect": 1.5, "background": "#0000ff"}}]})";
        pack["pack/assets/sprites/red.svg"] =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
            R"(<rect width="100" height="100" fill="#ff0000"/></svg>)";
        pack["pack/assets/sprites/collections/packed.json"] = R"({"sprites": {"dot": "red.svg"}})";
        pack["pack/assets/sounds/beep.wav"] = wav_of_seconds(0.5);
        std::string why;
        pack["pack/assets/fonts/ComicNeue-Bold.otf"] =
            *eng::read_plain_file(std::string(COCOA_BUILD_DATA_DIR) + "/assets/fonts/ComicNeue-Bold.otf", why);
        eng::set_file_reader([this](const std::string& path, std::string& why) -> std::optional<std::string> {
            asked.push_back(path);
            auto it = pack.find(path);
            if (it == pack.end()) {
                why = path + ": not in the pack";
                return std::nullopt;
            }
            return it->second;
        });
        eng::clear_sprite_collections();
    }
    ~PackedData() override {
        eng::set_file_reader({});
        eng::clear_sprite_collections();
    }

    // 8 kHz mono 8-bit: 8000 bytes a second.
    static std::string wav_of_seconds(double s) {
        auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
        uint32_t n = uint32_t(8000 * s);
        std::string fmt = std::string("fmt ") + le32(16) + std::string("\x01\x00\x01\x00", 4) + le32(8000) +
                          le32(8000) + std::string("\x01\x00\x08\x00", 4);
        return "RIFF" + le32(4 + uint32_t(fmt.size()) + 8 + n) + "WAVE" + fmt + "data" + le32(n) + std::string(n, '\x80');
    }
};

TEST_F(PackedData, EverythingTheGameReadsComesThroughTheReader) {
    eng::EngineConfig c;
    c.assets_dir = "pack/assets";
    c.scenes_dir = "pack/scenes";
    eng::Engine engine(c);
    eng::LogCapture log;
    engine.scenes().set_loader(eng::make_scene_loader("pack/scenes"));
    engine.scenes().load_now("packed");
    ASSERT_EQ(engine.scenes().scene().object_count(), 5u);

    EXPECT_NEAR(engine.assets().clip_length("beep.wav"), 0.5, 1e-6);
    ASSERT_TRUE(engine.assets().sprite_size("red.svg"));
    EXPECT_EQ(*engine.assets().sprite_size("red.svg"), eng::Vec2(1, 1));

    eng::OffscreenCanvas canvas;
    canvas.draw(engine);
    EXPECT_EQ(canvas.pixel(480, 320), 0xff0000ffu) << "the picture, in the middle";
    EXPECT_EQ(canvas.pixel(780, 320), 0xff0000ffu) << "the collection's picture, 3 units right";
    int dark = 0;
    for (int y = 480; y < 560; ++y)
        for (int x = 380; x < 580; ++x) dark += (canvas.pixel(x, y) >> 8) == 0;
    EXPECT_GT(dark, 200) << "the caption, in the packed font";
    for (const eng::LogLine& l : log.lines()) EXPECT_EQ(l.level, eng::LogLevel::Info) << l.text;
    EXPECT_TRUE(std::count(asked.begin(), asked.end(), "pack/assets/fonts/ComicNeue-Bold.otf"));
}

TEST_F(PackedData, WhatTheReaderCannotGiveIsReportedWithItsReason) {
    pack.erase("pack/assets/sprites/red.svg");
    eng::EngineConfig c;
    c.assets_dir = "pack/assets";
    eng::Engine engine(c);
    eng::LogCapture log;
    EXPECT_FALSE(engine.assets().sprite_size("red.svg"));
    EXPECT_TRUE(log.contains("picture \"red.svg\" could not be read (pack/assets/sprites/red.svg: not in the pack)"));
}

}  // namespace
