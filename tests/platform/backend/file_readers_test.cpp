// Game data is read through one service: the plain reader and SDL's give
// the same bytes and the same kind of explanation, and whatever reader is
// in place is the only way scenes, pictures, sounds and the font arrive.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "platform/assets/asset_library.h"
#include "platform/assets/sprite_collection.h"
#include "platform/backend/sdl/offscreen.h"
#include "platform/backend/sdl/sdl_files.h"
#include "platform/core/files.h"
#include "platform/engine/engine.h"
#include "platform/scene_io/scene_loader.h"
#include "tests/support/fixture.h"

namespace fs = std::filesystem;

namespace {

// One way to read a file, with the label that tells its failures apart. The function takes the
// path, the most bytes it may return and a string for the reason of a refusal.
struct Reader {
    const char* name;
    std::optional<std::string> (*read)(const std::string&, size_t, std::string&);
};
const Reader kReaders[] = {{"plain", eng::read_plain_file}, {"sdl", eng::read_sdl_file}};

// A scratch folder for one test. The process id in its name keeps test processes running at the
// same time out of each other's files, and the destructor removes the folder even when an ASSERT
// leaves the test early.
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("cocoa-files-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};

// Whatever reader is in place, read_file gives a regular file whole within
// its limit and refuses anything else with the reason, never blocking on a
// pipe nor reading a device without end.
TEST(FileReaders, GiveTheWholeFileOrSayWhyNot) {
    TempFolder tmp;
    // The length is given because a plain literal would end at the NUL. It also sets the limits
    // tried below: 11 bytes pass a limit of 11 and are refused at 10.
    const std::string bytes("RIFF\0\x01\xff tail", 11);  // binary, with a NUL inside
    std::ofstream(tmp.path / "data.bin", std::ios::binary) << bytes;
    std::ofstream(tmp.path / "empty.json");
    // Nobody ever writes to this pipe, so a reader that opened it in the ordinary blocking way
    // would hang the test here.
    ASSERT_EQ(::mkfifo((tmp.path / "pipe.svg").c_str(), 0644), 0);
    // The name looks like a sound, but the link leads to a device that never ends. The reader has
    // to judge what the path resolves to, not its extension.
    fs::create_symlink("/dev/zero", tmp.path / "zero.wav");
    struct Case {
        const char* file;
        size_t limit;
        std::optional<std::string> gives;
        const char* why;  // after "PATH: "
    } cases[] = {
        {"data.bin", eng::kMaxReadBytes, bytes, ""},
        {"data.bin", bytes.size(), bytes, ""},
        {"data.bin", bytes.size() - 1, std::nullopt, "larger than the 10 bytes it may have"},
        {"empty.json", eng::kMaxReadBytes, "", ""},
        {"nothing.svg", eng::kMaxReadBytes, std::nullopt, "No such file or directory"},
        {"", eng::kMaxReadBytes, std::nullopt, "a folder, not a file"},
        {"pipe.svg", eng::kMaxReadBytes, std::nullopt, "a pipe, not a regular file"},
        {"zero.wav", eng::kMaxReadBytes, std::nullopt, "a device, not a regular file"},
    };
    // Both readers are held to the same table, wording included, so a reason phrased differently
    // by one of them fails.
    for (const Reader& r : kReaders) {
        eng::set_file_reader(r.read);
        for (const Case& c : cases) {
            // The case with an empty name stands for the folder itself.
            const std::string path = c.file[0] ? (tmp.path / c.file).string() : tmp.path.string();
            SCOPED_TRACE(std::string(r.name) + " " + path);
            std::string why;
            // Optionals are compared, so the empty file must give a present, empty string; a
            // missing value would mean it was refused.
            EXPECT_EQ(eng::read_file(path, &why, c.limit), c.gives);
            if (!c.gives) {
                EXPECT_EQ(why, path + ": " + c.why);
            }
            // What look_at_file sees, read_file does.
            EXPECT_EQ(eng::look_at_file(path, c.limit).ok(), c.gives.has_value());
        }
    }
    // The reader in place is shared by the whole process, so it is taken out again before other
    // tests run.
    eng::set_file_reader({});
    // The plain reader looks at what it opened, so a pipe never blocks it
    // even when nothing looked first.
    std::string why;
    EXPECT_FALSE(eng::read_plain_file((tmp.path / "pipe.svg").string(), eng::kMaxReadBytes, why));
}

// An empty fault means the name is accepted. What counts is the depth along the way:
// "farming/../common/next.svg" goes 1, 0, 1, 2 and never leaves, while "farming/../../x.svg" goes
// 1, 0, -1 and does. Backslashes and drive letters count on every platform, so a name is judged
// alike everywhere.
TEST(FileReaders, NamesStayInsideTheirFolder) {
    struct Case {
        const char* name;
        const char* fault;
    } cases[] = {
        {"farming/shovel.svg", ""},
        {"farming/../common/next.svg", ""},
        {"./touch.ogg", ""},
        {"", "is empty"},
        {"/etc/passwd", "is an absolute path"},
        {"\\server\\x.svg", "is an absolute path"},
        {"C:x.svg", "is an absolute path"},
        {"../../../../../../../../../../dev/zero", "climbs out of its folder"},
        {"farming/../../x.svg", "climbs out of its folder"},
        {"a\\..\\..\\x.svg", "climbs out of its folder"},
        {"a/b/../../..", "climbs out of its folder"},
        {"pod\n.svg", "holds a control character"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::name_fault(c.name), c.fault) << c.name;
}

// An empty folder must not yield "/scenes", which would point at the root of the disk. A slash is
// added only where the folder lacks one.
TEST(FileReaders, JoinKeepsBareNamesForRelativeData) {
    EXPECT_EQ(eng::join_path("", "scenes"), "scenes");
    EXPECT_EQ(eng::join_path("/opt/game", "scenes"), "/opt/game/scenes");
    EXPECT_EQ(eng::join_path("/opt/game/", "scenes"), "/opt/game/scenes");
}

// Data that exists only in the reader, as inside an app package: a scene
// with an included fragment, a picture, a sprite collection, a sound and the
// font. Nothing of it is on disk, so anything read around the service fails.
struct PackedData : ::testing::Test {
    // File contents by the full path the engine asks for, folder prefix included.
    std::map<std::string, std::string> pack;
    // Paths whose contents were requested, and paths whose size alone was. They are kept apart so
    // a test can tell looking from reading.
    std::vector<std::string> asked, sized;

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
        // Half a second is 4000 samples, the length the asset library must work out from the
        // header.
        pack["pack/assets/sounds/beep.wav"] = wav_of_seconds(0.5);
        std::string why;
        // Calling the plain reader directly takes the real font from disk, whatever reader is in
        // place.
        pack["pack/assets/fonts/ComicNeue-Bold.otf"] = *eng::read_plain_file(
            std::string(COCOA_BUILD_DATA_DIR) + "/assets/fonts/ComicNeue-Bold.otf", eng::kMaxReadBytes, why);
        // Both functions hold a pointer to this fixture, so they must be taken out before it is
        // destroyed. They look into the pack at each call, so a test may still erase an entry
        // after this.
        eng::set_file_reader(
            [this](const std::string& path, size_t limit, std::string& why) -> std::optional<std::string> {
                // Noted before the lookup, so requests that fail are listed too.
                asked.push_back(path);
                auto it = pack.find(path);
                if (it == pack.end()) {
                    why = path + ": not in the pack";
                    return std::nullopt;
                }
                if (it->second.size() > limit) {
                    why = path + ": too large";
                    return std::nullopt;
                }
                return it->second;
            },
            // What a package can say of a file without reading it.
            [this](const std::string& path, std::string& why) -> std::optional<uint64_t> {
                sized.push_back(path);
                auto it = pack.find(path);
                if (it != pack.end()) return it->second.size();
                why = path + ": not in the pack";
                return std::nullopt;
            });
        // Collections are kept outside the engine, so one left by another test could hide what
        // this pack holds.
        eng::clear_sprite_collections();
    }
    ~PackedData() override {
        eng::set_file_reader({});
        eng::clear_sprite_collections();
    }

    static eng::EngineConfig packed_config() {
        eng::EngineConfig c;
        c.assets_dir = "pack/assets";
        c.scenes_dir = "pack/scenes";
        return c;
    }

    // 8 kHz mono 8-bit: 8000 bytes a second.
    static std::string wav_of_seconds(double s) {
        // Lowest byte first, as WAV wants: 8000 is 0x1F40 and becomes 40 1F 00 00.
        auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
        uint32_t n = uint32_t(8000 * s);
        // The two short pieces contain NULs and need their lengths. They say PCM with one channel,
        // then one byte per frame at 8 bits.
        std::string fmt = std::string("fmt ") + le32(16) + std::string("\x01\x00\x01\x00", 4) + le32(8000) +
                          le32(8000) + std::string("\x01\x00\x08\x00", 4);
        // The RIFF size leaves out its own 8-byte header: for half a second, 4 + 24 + 8 + 4000 =
        // 4036. Unsigned 8-bit silence is 0x80, not 0.
        return "RIFF" + le32(4 + uint32_t(fmt.size()) + 8 + n) + "WAVE" + fmt + "data" + le32(n) + std::string(n, '\x80');
    }
};

TEST_F(PackedData, EverythingTheGameReadsComesThroughTheReader) {
    eng::Engine engine(packed_config());
    eng::LogCapture log;
    engine.scenes().set_loader(eng::make_scene_loader("pack/scenes"));
    engine.scenes().load_now("packed");
    // Four objects of the scene's own and the camera from the included fragment.
    ASSERT_EQ(engine.scenes().scene().object_count(), 5u);

    EXPECT_NEAR(engine.assets().clip_length("beep.wav"), 0.5, 1e-6);
    ASSERT_TRUE(engine.assets().sprite_size("red.svg"));
    EXPECT_EQ(*engine.assets().sprite_size("red.svg"), eng::Vec2(1, 1));

    eng::OffscreenCanvas canvas;
    canvas.draw(engine);
    // The camera shows 3.2 units above its centre in 320 pixels, so a unit is 100 pixels and the
    // dot at x = 3 lands at 480 + 300 = 780. Colours read as RGBA.
    EXPECT_EQ(canvas.pixel(480, 320), 0xff0000ffu) << "the picture, in the middle";
    EXPECT_EQ(canvas.pixel(780, 320), 0xff0000ffu) << "the collection's picture, 3 units right";
    int dark = 0;
    // The caption at y = -2 is centred on row 320 + 200 = 520. Shifting out alpha leaves 0 only
    // for pure black, so neither the blue background nor the red pictures are counted.
    for (int y = 480; y < 560; ++y)
        for (int x = 380; x < 580; ++x) dark += (canvas.pixel(x, y) >> 8) == 0;
    EXPECT_GT(dark, 200) << "the caption, in the packed font";
    // A fallback that still drew something would leave a warning, and this catches it.
    for (const eng::LogLine& l : log.lines()) EXPECT_EQ(l.level, eng::LogLevel::Info) << l.text;
    EXPECT_TRUE(std::count(asked.begin(), asked.end(), "pack/assets/fonts/ComicNeue-Bold.otf"));
}

TEST_F(PackedData, WhatTheReaderCannotGiveIsReportedWithItsReason) {
    pack.erase("pack/assets/sprites/red.svg");
    eng::Engine engine(packed_config());
    eng::LogCapture log;
    EXPECT_FALSE(engine.assets().sprite_size("red.svg"));
    EXPECT_TRUE(log.contains("picture \"red.svg\" could not be read (pack/assets/sprites/red.svg: not in the pack)"));
}

// A scene's assets are looked at in the package when it loads, as on a
// file system, and without reading them.
TEST_F(PackedData, ASceneLoadLooksAtItsAssetsInThePackage) {
    pack.erase("pack/assets/sounds/beep.wav");
    eng::Engine engine(packed_config());
    eng::LogCapture log;
    eng::Scene scene("packed");
    std::string error;
    // A missing sound is reported but does not fail the load.
    ASSERT_TRUE(eng::load_scene_file("pack/scenes", "packed", scene, error)) << error;
    EXPECT_TRUE(log.contains("scenes/packed.json:6: Beep.audio.clip: sound \"beep.wav\" cannot be read "
                             "(pack/assets/sounds/beep.wav: not in the pack)"));
    // Exactly one line: the assets that are in the pack raise no complaint.
    EXPECT_EQ(log.lines().size(), 1u) << log.lines().front().text;
    EXPECT_TRUE(std::count(sized.begin(), sized.end(), "pack/assets/sprites/red.svg"));
    EXPECT_FALSE(std::count(asked.begin(), asked.end(), "pack/assets/sprites/red.svg"));
}

}  // namespace
