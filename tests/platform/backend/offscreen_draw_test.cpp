#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/ads/ad_sdk.h"
#include "platform/assets/asset_limits.h"
#include "platform/backend/sdl/offscreen.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/clipped_sprite.h"
#include "platform/render/frame_animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_sprite.h"
#include "platform/render/ui.h"
#include "platform/tween/tween.h"
#include "tests/support/fixture.h"

namespace fs = std::filesystem;
using eng::Color;
using eng::Vec3;

namespace {

// Colours are packed as red, green, blue, alpha from the top byte down, so 0xff0000ff is opaque
// red. kSky has to match the camera background set in the loader.
constexpr uint32_t kRed = 0xff0000ff, kGreen = 0x00ff00ff, kSky = 0x0000ffff;
constexpr uint32_t kBars = 0x291a12ff;  // the dark cocoa around the view

// The view box has the same size as the picture, so one drawing unit is one picture pixel and the
// rectangle fills it to the edges. The default of 100 x 100 covers one world unit.
std::string square_svg(const char* fill, int w = 100, int h = 100) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\"><rect width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>";
}

// An engine whose pictures live in a temporary folder (beside a link to the
// game's font), with a camera that shows 9.6 x 6.4 world units (100 px each
// on the 960 x 640 canvas) over a pure blue background.
struct OffscreenDraw : ::testing::Test {
    // The process id and the test name keep the folders of tests that run side by side apart.
    fs::path dir = fs::temp_directory_path() / ("cocoa-draw-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::LogCapture> log;
    // With this empty builder, a load before any other builder is given makes a scene that holds
    // just the camera.
    std::function<void(eng::Scene&)> build = [](eng::Scene&) {};

    OffscreenDraw() {
        fs::create_directories(dir / "sprites");
        fs::create_directories(dir / "fonts");
        fs::create_symlink(fs::path(COCOA_BUILD_DATA_DIR) / "assets/fonts/ComicNeue-Bold.otf",
                           dir / "fonts/ComicNeue-Bold.otf");
        picture("red.svg", square_svg("#ff0000"));
        picture("white.svg", square_svg("#ffffff"));
        picture("halves.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"
                "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
                "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#00ff00\"/></svg>");
        test::register_all_types();
        eng::log::set_echo(false);
        eng::EngineConfig c;
        c.assets_dir = dir.string();
        engine = std::make_unique<eng::Engine>(c);
        log = std::make_unique<eng::LogCapture>();
        engine->scenes().set_loader([this](const std::string&, eng::Scene& s, std::string&) {
            auto& cam = s.create("Main Camera");
            cam.tag = "MainCamera";
            cam.set_local_position({0, 0, -10});
            cam.add<eng::Camera>().background = Color{0, 0, 1, 1};
            build(s);
            return true;
        });
    }
    ~OffscreenDraw() override {
        log.reset();
        engine.reset();
        fs::remove_all(dir);
    }

    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // when the call returns.
    void picture(const std::string& name, const std::string& text) { std::ofstream(dir / "sprites" / name) << text; }
    // Without an argument the last builder is used again, which rebuilds the same scene. A builder
    // that captures by reference stays stored after its loop turn, so pass a new one once its
    // captures are gone.
    eng::Scene& load(std::function<void(eng::Scene&)> b = {}) {
        if (b) build = std::move(b);
        engine->scenes().load_now("test");
        return engine->scenes().scene();
    }
    void frame() { engine->frame(1.0 / 60, 1.0 / 60); }

    // The picture name also becomes the object's name, so a test can find the sprite again with
    // find("red.svg").
    static eng::SpriteRenderer& sprite(eng::Scene& s, const std::string& picture, Vec3 at = {0, 0, 0},
                                       eng::SceneObject* parent = nullptr) {
        auto& o = s.create(picture, parent);
        o.set_local_position(at);
        auto& r = o.add<eng::SpriteRenderer>();
        r.sprite.name = picture;
        return r;
    }
};

// Channels within a step of each other (anti-aliasing, rounding of blends).
::testing::AssertionResult near_colour(uint32_t got, uint32_t want, int tol = 3) {
    for (int shift = 0; shift < 32; shift += 8) {
        // The bytes become signed before the subtraction, because an unsigned difference would
        // wrap around. Got 0x7f0080ff against 0x800080ff gives -1 in the red byte, which is within
        // the default tolerance of 3.
        int a = int(got >> shift & 0xff), b = int(want >> shift & 0xff);
        if (std::abs(a - b) > tol) return ::testing::AssertionFailure() << std::hex << "got 0x" << got << ", want 0x" << want;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(OffscreenDraw, ASpriteShowsItsTintedColourOverTheCameraBackground) {
    struct Case {
        const char* picture;
        Color tint;
        uint32_t centre;
    };
    // The tint multiplies the picture, so white tinted green comes out green. Half transparent red
    // over blue leaves 0.5 * 255, about 0x80, in both red and blue.
    const Case cases[] = {
        {"red.svg", {1, 1, 1, 1}, kRed},
        {"white.svg", {0, 1, 0, 1}, kGreen},
        {"red.svg", {1, 1, 1, 0.5f}, 0x800080ff},  // half red over blue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        load([&](eng::Scene& s) { sprite(s, c.picture).color = c.tint; });
        eng::OffscreenCanvas canvas;
        ASSERT_TRUE(canvas.ok());
        canvas.draw(*engine);
        EXPECT_TRUE(near_colour(canvas.pixel(480, 320), c.centre));
        // The sprite ends 50 px from the centre, so 60 px is just outside it.
        EXPECT_TRUE(near_colour(canvas.pixel(480 + 60, 320), kSky));  // the sprite is 1 unit = 100 px wide
        EXPECT_TRUE(near_colour(canvas.pixel(5, 5), kSky));
    }
}

TEST_F(OffscreenDraw, AShotIsAPngFileOfTheCurrentFrame) {
    load([](eng::Scene& s) { sprite(s, "red.svg"); });
    std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(eng::render_scene_to_png(*engine, path));
    auto centre = eng::png_pixel(path, 480, 320);
    ASSERT_TRUE(centre.has_value());
    EXPECT_TRUE(near_colour(*centre, kRed));
    EXPECT_TRUE(near_colour(*eng::png_pixel(path, 100, 100), kSky));
    // A folder that does not exist has to give false, not a crash or a silent success.
    EXPECT_FALSE(eng::render_scene_to_png(*engine, (dir / "no-such-folder" / "shot.png").string()));
}

TEST_F(OffscreenDraw, RotationAndNonUniformScaleComposeThroughParents) {
    load([](eng::Scene& s) {
        auto& parent = s.create("Turned");
        parent.set_local_euler({0, 0, 90});
        sprite(s, "red.svg", {0, 0, 0}, &parent).object().set_local_scale({2, 0.5f, 1});
    });
    eng::OffscreenCanvas canvas;
    canvas.draw(*engine);
    // A 2 x 0.5 bar turned upright: tall and narrow on the screen.
    EXPECT_TRUE(near_colour(canvas.pixel(480, 320 - 80), kRed));
    EXPECT_TRUE(near_colour(canvas.pixel(480, 320 + 80), kRed));
    // On the screen the bar reaches 25 px to each side and 100 px up and down. That makes 80 px
    // upwards red, while 40 px sideways and 120 px upwards are background.
    EXPECT_TRUE(near_colour(canvas.pixel(480 + 40, 320), kSky));
    EXPECT_TRUE(near_colour(canvas.pixel(480, 320 - 120), kSky));
}

TEST_F(OffscreenDraw, PicturesAsLargeAsTheViewDrawUprightMirroredAndTurned) {
    // Large upright quads once crashed the software renderer's own copy path.
    picture("backdrop.svg", square_svg("#ff0000", 960, 640));
    struct Case {
        const char* what;
        Vec3 euler;
        bool flip_x;
        Vec3 scale;
    };
    // The mirrored case flips x with the flag and y with a negative scale, so both ways are
    // covered. The turned picture needs its 1.5: turned, 960 x 640 is only 640 px wide, and 640 *
    // 1.5 = 960 fills the view again.
    const Case cases[] = {{"upright", {0, 0, 0}, false, {1, 1, 1}},
                          {"mirrored", {0, 0, 0}, true, {1, -1, 1}},
                          {"a quarter turn", {0, 0, 90}, false, {1.5f, 1.5f, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load([&](eng::Scene& s) {
            auto& r = sprite(s, "backdrop.svg");
            r.flip_x = c.flip_x;
            r.object().set_local_euler(c.euler);
            r.object().set_local_scale(c.scale);
        });
        eng::OffscreenCanvas canvas;
        canvas.draw(*engine);
        // Two opposite corners and the centre are enough to show a picture that is shifted, too
        // small or missing.
        for (auto [x, y] : {std::pair{2, 2}, {957, 637}, {480, 320}}) EXPECT_TRUE(near_colour(canvas.pixel(x, y), kRed));
    }
}

// A turned picture keeps its own left, right, top and bottom, mirrored or
// not, at any turn: the software renderer turns upright rectangles in a
// copy of its own rather than as triangles.
TEST_F(OffscreenDraw, ATurnedPictureKeepsItsSidesMirroredOrNot) {
    picture("sides.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" viewBox=\"0 0 200 200\">"
                         "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
                         "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#00ff00\"/>"
                         "<rect y=\"100\" width=\"200\" height=\"100\" fill=\"#ffffff\"/></svg>");
    constexpr uint32_t kWhite = 0xffffffff;
    struct Case {
        const char* what;
        float turn;
        bool flip_x, upside_down;
        uint32_t top_left, top_right, bottom;  // as the picture's own corners land
    } cases[] = {{"a little turn", 30, false, false, kRed, kGreen, kWhite},
                 {"a quarter turn", 90, false, false, kRed, kGreen, kWhite},
                 {"most of a turn", 200, false, false, kRed, kGreen, kWhite},
                 {"turned and mirrored", 30, true, false, kGreen, kRed, kWhite},
                 {"turned upside down by its scale", 30, false, true, kWhite, kWhite, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load([&](eng::Scene& s) {
            auto& r = sprite(s, "sides.svg");
            r.flip_x = c.flip_x;
            r.object().set_local_euler({0, 0, c.turn});
            if (c.upside_down) r.object().set_local_scale({1, -1, 1});
        });
        eng::OffscreenCanvas canvas;
        canvas.draw(*engine);
        const float a = c.turn * 3.14159265f / 180;
        auto at = [&](float x, float y) {  // a point of the upright picture, from its middle, y up
            return canvas.pixel(int(std::lround(480 + x * std::cos(a) - y * std::sin(a))),
                                int(std::lround(320 - (x * std::sin(a) + y * std::cos(a)))));
        };
        EXPECT_TRUE(near_colour(at(-50, 50), c.top_left)) << "top left";
        EXPECT_TRUE(near_colour(at(50, 50), c.top_right)) << "top right";
        EXPECT_TRUE(near_colour(at(0, -50), c.bottom)) << "bottom";
        EXPECT_TRUE(near_colour(at(0, 130), kSky)) << "beyond its top";
    }
}

TEST_F(OffscreenDraw, EveryKindOfItemDraws) {
    struct Case {
        const char* what;
        std::function<void(eng::Scene&)> build;
        int x, y;
        uint32_t colour;
    };
    const Case cases[] = {
        {"clipped sprite keeps its left half in place",
         [](eng::Scene& s) {
             auto& c = s.create("Bar").add<eng::ClippedSprite>();
             c.sprite.name = "halves.svg";
             c.clip = {0, 0, 0.5f, 1};
         },
         480 - 50, 320, kRed},
        {"clipped sprite hides the rest",
         [](eng::Scene& s) {
             auto& c = s.create("Bar").add<eng::ClippedSprite>();
             c.sprite.name = "halves.svg";
             c.clip = {0, 0, 0.5f, 1};
         },
         480 + 50, 320, kSky},
        {"particles are small quads",
         [](eng::Scene& s) {
             auto& p = s.create("Sparks").add<eng::ParticleSystem>();
             p.burst = 1, p.rate = 0, p.start_speed = {0, 0}, p.start_size = p.end_size = 0.5f;
             p.start_color = p.end_color = Color{0, 1, 0, 1};
         },
         480, 320, kGreen},
        {"a UI button is drawn above the world",
         [](eng::Scene& s) {
             sprite(s, "red.svg").set_size({20, 20});
             auto& b = s.create("Next").add<eng::UiButton>();
             b.rect = {400, 280, 160, 80};
             b.color = Color{0, 1, 0, 1};
         },
         420, 320, kGreen},
        {"a UI panel without a picture is a filled rectangle",
         [](eng::Scene& s) {
             auto& p = s.create("Panel").add<eng::UiPanel>();
             p.rect = {0, 0, 200, 100};
             p.color = Color{1, 0, 0, 1};
         },
         100, 640 - 50, kRed},
        // Blended straight into the canvas's pixels, clipped to the view.
        {"a see-through UI panel dims what is under it",
         [](eng::Scene& s) {
             auto& p = s.create("Dim").add<eng::UiPanel>();
             p.rect = {-100, -100, 1200, 900};
             p.color = Color{0, 0, 0, 0.5f};
         },
         2, 2, 0x000080ff},
        {"a see-through UI panel blends its colour",
         [](eng::Scene& s) {
             auto& p = s.create("Tint").add<eng::UiPanel>();
             p.rect = {0, 0, 960, 640};
             p.color = Color{1, 0, 0, 0.25f};
         },
         480, 320, 0x4000bfff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.build);
        frame();  // particles are born on their first frame
        eng::OffscreenCanvas canvas;
        canvas.draw(*engine);
        EXPECT_TRUE(near_colour(canvas.pixel(c.x, c.y), c.colour));
    }
}

TEST_F(OffscreenDraw, TextIsDrawnInItsColourWhereItStands) {
    load([](eng::Scene& s) {
        auto& t = s.create("Caption").add<eng::TextSprite>();
        t.text = "WWWW";
        t.size = 1;
        t.color = Color{0, 0, 0, 1};
    });
    eng::OffscreenCanvas canvas;
    canvas.draw(*engine);
    // Counts pixels whose red, green and blue are all zero; the shift drops alpha. The blue
    // background and blended letter edges do not count, and the upper bounds are exclusive.
    auto dark_in = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += (canvas.pixel(x, y) >> 8) == 0;
        return n;
    };
    EXPECT_GT(dark_in(380, 580, 280, 360), 500);  // a 1-unit line centred on the origin
    EXPECT_EQ(dark_in(0, 960, 0, 200), 0);
    EXPECT_EQ(dark_in(0, 200, 0, 640), 0);
}

TEST_F(OffscreenDraw, MasksShowASpriteOnlyInsideOrOnlyOutside) {
    // Black differs from both expected colours, so a mask that was itself drawn as a picture would
    // fail the test.
    picture("mask.svg", square_svg("#000000"));
    struct Case {
        eng::MaskInteraction mode;
        uint32_t left, right;
    };
    const Case cases[] = {
        {eng::MaskInteraction::VisibleInside, kRed, kSky},
        {eng::MaskInteraction::VisibleOutside, kSky, kRed},
        {eng::MaskInteraction::None, kRed, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        load([&](eng::Scene& s) {
            auto& r = sprite(s, "red.svg");
            r.set_size({8, 4});
            r.mask_interaction = c.mode;
            // A 3 x 3 mask over the left half of the sprite.
            auto& m = s.create("Mask");
            // The mask is centred on x 280 and spans 130 to 430, while the sprite spans 80 to 880.
            // The probe at 280 is under the mask and the one at 680 is beside it.
            m.set_local_position({-2, 0, 0});
            auto& mask = m.add<eng::SpriteMask>();
            mask.sprite.name = "mask.svg";
            mask.size = {{3, 3}, true};
        });
        eng::OffscreenCanvas canvas;
        canvas.draw(*engine);
        EXPECT_TRUE(near_colour(canvas.pixel(480 - 200, 320), c.left));
        EXPECT_TRUE(near_colour(canvas.pixel(480 + 200, 320), c.right));
        // x 100 is still on the sprite but left of the mask, which shows that the mask ends at its
        // own edge and does not cover the whole left side.
        EXPECT_TRUE(near_colour(canvas.pixel(480 - 380, 320), c.mode == eng::MaskInteraction::VisibleInside ? kSky : kRed));
    }
}

// The frost sheet's case: many small stamps, each hiding only what lies
// under its own shape (turned stamps included), wherever it is in the list.
TEST_F(OffscreenDraw, ManySmallStampsEachHideOnlyWhatLiesUnderThem) {
    picture("dot.svg", square_svg("#000000"));
    load([&](eng::Scene& s) {
        auto& r = sprite(s, "red.svg");
        r.set_size({8, 4});
        r.mask_interaction = eng::MaskInteraction::VisibleOutside;
        auto stamp = [&](Vec3 at, float turn) {
            auto& m = s.create("Stamp");
            m.set_local_position(at);
            m.set_local_euler({0, 0, turn});
            auto& mask = m.add<eng::SpriteMask>();
            mask.sprite.name = "dot.svg";
            mask.size = {{0.5f, 0.5f}, true};
        };
        for (int i = 0; i < 150; ++i) stamp({-3.5f + i * 0.02f, 1, 0}, 0);  // a stroke from x -3.5 to -0.5
        stamp({2, -1, 0}, 45);                                                // one turned stamp
    });
    eng::OffscreenCanvas canvas;
    canvas.draw(*engine);
    struct Probe {
        const char* where;
        float x, y;  // world
        uint32_t colour;
    } probes[] = {
        {"the stroke's start", -3.5f, 1, kSky},
        {"the stroke's middle", -2, 1.2f, kSky},
        {"the stroke's end", -0.3f, 1, kSky},
        {"past the stroke", 0.2f, 1, kRed},
        {"below the stroke", -2, 0.5f, kRed},
        {"the turned stamp's middle", 2, -1, kSky},
        {"a corner of its box, outside the turned square", 2.22f, -0.78f, kRed},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.where);
        EXPECT_TRUE(near_colour(canvas.pixel(int(480 + p.x * 100), int(320 - p.y * 100)), p.colour));
    }
}

TEST_F(OffscreenDraw, AMissingOrBrokenPictureIsACheckerAndOneLogLine) {
    picture("broken.svg", "this is not a picture");
    const std::string digits(50000, '9');
    picture("long_width.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + digits + "\" height=\"100\"/>");
    picture("long_box.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + digits + " 100\"/>");
    // Past the points a picture may have, and past the bytes: the
    // rasterizer never sees them.
    std::string path = "M0 0";
    for (size_t i = 0; i <= eng::asset_limits::kPicturePoints; ++i) path += " L" + std::to_string(i % 97) + " " + std::to_string(i % 89);
    picture("many_points.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><path d=\"" + path +
                                   "\" fill=\"#f00\"/></svg>");
    picture("large.svg", square_svg("#ff0000") + std::string(eng::asset_limits::kPictureBytes, ' '));
    ASSERT_EQ(::mkfifo((dir / "sprites/pipe.svg").c_str(), 0644), 0);
    for (const char* name : {"nowhere.svg", "broken.svg", "nowhere.png", "long_width.svg", "long_box.svg",
                             "many_points.svg", "large.svg", "pipe.svg", "../../../../../../../../../../dev/zero"}) {
        SCOPED_TRACE(name);
        log->clear();
        load([&](eng::Scene& s) { sprite(s, name).set_size({2, 2}); });
        eng::OffscreenCanvas canvas;
        for (int i = 0; i < 3; ++i) canvas.draw(*engine);
        uint32_t c = canvas.pixel(480, 320);
        EXPECT_TRUE(c == 0xff00ffff || c == 0xffffffff) << std::hex << c;
        EXPECT_EQ(log->count(name), 1);
        EXPECT_GT(canvas.stats().placeholders, 0);
    }
}

// Drawn far larger than any texture (a 100000 px picture, more pixels than
// an int counts), a picture is made at the largest size step and drawn
// scaled, upright, mirrored or turned.
TEST_F(OffscreenDraw, APictureDrawnHugeIsMadeAtTheLargestSizeAndScaled) {
    picture("vast.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100000\" height=\"100000\">"
                        "<rect width=\"100000\" height=\"100000\" fill=\"#ff0000\"/>"
                        "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/></svg>");
    struct Case {
        const char* what;
        float size, turn;
        bool mirrored;
    } cases[] = {{"60,000 px", 600, 0, false}, {"its own size", 0, 0, false}, {"mirrored", 0, 0, true}, {"turned", 0, 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load([&](eng::Scene& s) {
            auto& r = sprite(s, "vast.svg");
            if (c.size > 0) r.set_size({c.size, c.size});
            r.flip_x = c.mirrored;
            r.object().set_local_euler({0, 0, c.turn});
        });
        eng::OffscreenCanvas canvas;
        canvas.draw(*engine);
        for (auto [x, y] : {std::pair{480, 320}, {5, 5}, {954, 634}}) EXPECT_TRUE(near_colour(canvas.pixel(x, y), kRed)) << x;
        EXPECT_TRUE(log->lines().empty()) << log->lines().front().text;
    }
}

TEST_F(OffscreenDraw, PicturesAreRasterizedOnceAcrossLoadsAndOncePerSizeStep) {
    load([](eng::Scene& s) { sprite(s, "red.svg"), sprite(s, "halves.svg", {2, 0, 0}); });
    eng::OffscreenCanvas canvas;
    canvas.draw(*engine);
    EXPECT_EQ(canvas.stats().rasterized, 2);
    load();  // the same scene again
    canvas.draw(*engine);
    // The count stays at 2 because the canvas keeps its rasterized pictures when the scene objects
    // are replaced.
    EXPECT_EQ(canvas.stats().rasterized, 2);

    // A bar that grows a little every frame.
    auto& bar = engine->scenes().scene().find("red.svg").get<eng::SpriteRenderer>();
    // The width grows from 100 to 139 px in 40 different sizes, yet at most six more
    // rasterizations are allowed. The bar is looked up after the reload, since the earlier object
    // belonged to the old scene.
    for (int i = 0; i < 40; ++i) {
        bar.set_size({1 + i * 0.01f, 1});
        canvas.draw(*engine);
    }
    EXPECT_LE(canvas.stats().rasterized, 2 + 6);
}

// Memory follows the scene on screen: what only the scene before wanted
// goes in the frames after the new one's first (which has enough to do),
// so going back makes it again.
TEST_F(OffscreenDraw, PicturesOnlyTheSceneBeforeWantedGoOnceTheNextShows) {
    build = [](eng::Scene& s) { sprite(s, s.name() == "a" ? "red.svg" : "white.svg"); };
    eng::OffscreenCanvas canvas;
    engine->scenes().load_now("a");
    canvas.draw(*engine);
    engine->scenes().load_now("b");
    for (int i = 0; i < 3; ++i) canvas.draw(*engine);
    EXPECT_EQ(canvas.stats().rasterized, 2);
    engine->scenes().load_now("a");
    canvas.draw(*engine);
    EXPECT_EQ(canvas.stats().rasterized, 3) << "the red square was let go";
    EXPECT_TRUE(near_colour(canvas.pixel(480, 320), kRed));
}

TEST_F(OffscreenDraw, ANewSizeOfAPictureNeverHoldsUpAFrame) {
    load([](eng::Scene& s) {
        sprite(s, "halves.svg");
        sprite(s, "white.svg", {3, 0, 0}).object().set_local_scale({0, 0, 1});  // shows nothing
    });
    eng::OffscreenCanvas canvas;
    canvas.draw(*engine);
    EXPECT_EQ(canvas.stats().rasterized_in_frame, 1) << "the picture seen first is made at once";
    EXPECT_EQ(canvas.stats().skipped, 1) << "the one squashed to nothing is not drawn";
    EXPECT_EQ(canvas.stats().unblended, 1) << "the opaque square needs no blending";

    auto& grown = engine->scenes().scene().find("halves.svg");
    grown.set_local_scale({2, 2, 1});
    canvas.draw(*engine);
    EXPECT_EQ(canvas.stats().rasterized_in_frame, 1) << "the new size is made away from the frame";
    EXPECT_TRUE(near_colour(canvas.pixel(480 + 190, 320), kGreen)) << "the old size stands in, drawn larger";
    // In later frames: the new size, and ahead of need the squashed picture
    // at its own size, for when it grows.
    for (int i = 0; i < 500 && canvas.stats().rasterized < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        canvas.draw(*engine);
    }
    EXPECT_EQ(canvas.stats().rasterized, 3);
    EXPECT_EQ(canvas.stats().rasterized_in_frame, 1);
    EXPECT_TRUE(near_colour(canvas.pixel(480 + 190, 320), kGreen));
}

// A large picture waiting beyond the view (a menu above the screen) is made
// ahead at the size it will be drawn at, so it comes in sharp, made once,
// and no frame waits for it.
TEST_F(OffscreenDraw, ALargePictureBeyondTheViewIsMadeAheadAtItsOwnSize) {
    picture("menu.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\" viewBox=\"0 0 800 600\">"
            "<rect width=\"400\" height=\"600\" fill=\"#ff0000\"/>"
            "<rect x=\"400\" width=\"400\" height=\"600\" fill=\"#00ff00\"/></svg>");
    load([](eng::Scene& s) { sprite(s, "menu.svg", {0, 9, 0}); });
    eng::OffscreenCanvas canvas;
    canvas.draw(*engine);
    EXPECT_EQ(canvas.stats().rasterized, 0) << "nothing in view on the first frame";
    for (int i = 0; i < 500 && canvas.stats().rasterized < 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        canvas.draw(*engine);
    }
    engine->scenes().scene().find("menu.svg").set_local_position({0, 0, 0});
    for (int i = 0; i < 60; ++i) canvas.draw(*engine);
    EXPECT_EQ(canvas.stats().rasterized, 1) << "made once, at its size: no smaller stand-in first";
    EXPECT_EQ(canvas.stats().rasterized_in_frame, 0);
    EXPECT_TRUE(near_colour(canvas.pixel(480 - 399, 320), kRed)) << "its edges where they belong";
    EXPECT_TRUE(near_colour(canvas.pixel(480 + 399, 320), kGreen));
    EXPECT_EQ(canvas.pixel(480 + 401, 320), kSky);
}

// The scene expected next (behind a loading bar, a Next button) has its
// pictures made while the one before it shows, each at the size it is
// drawn at: its first frame draws them whole and rasterizes nothing itself.
TEST_F(OffscreenDraw, TheSceneExpectedNextHasItsPicturesMadeAhead) {
    picture("menu.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\" viewBox=\"0 0 800 600\">"
            "<rect width=\"400\" height=\"600\" fill=\"#ff0000\"/>"
            "<rect x=\"400\" width=\"400\" height=\"600\" fill=\"#00ff00\"/></svg>");
    build = [](eng::Scene& s) {
        if (s.name() == "next") {
            sprite(s, "menu.svg");
            sprite(s, "white.svg", {0, 2, 0}).object().set_active(false);  // for later, at half size if large
        } else {
            sprite(s, "red.svg");
        }
    };
    engine->scenes().load_now("first");
    eng::OffscreenCanvas canvas;
    canvas.draw(*engine);
    ASSERT_EQ(canvas.stats().rasterized_in_frame, 1);
    engine->scenes().expect("next");
    for (int i = 0; i < 500 && canvas.stats().rasterized < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        canvas.draw(*engine);
    }
    EXPECT_EQ(canvas.stats().rasterized, 3);
    EXPECT_TRUE(near_colour(canvas.pixel(480, 320), kRed)) << "the scene on screen is drawn meanwhile";
    // Long enough for sizes not drawn to go: these stay, being expected.
    for (int i = 0; i < 200; ++i) canvas.draw(*engine);

    engine->scenes().load_now("next");
    EXPECT_EQ(engine->scenes().expected(), "") << "a load ends the expectation";
    canvas.draw(*engine);
    EXPECT_EQ(canvas.stats().rasterized_in_frame, 1) << "the first frame waited for nothing";
    EXPECT_TRUE(near_colour(canvas.pixel(480 - 399, 320), kRed)) << "drawn whole and sharp";
    EXPECT_TRUE(near_colour(canvas.pixel(480 + 399, 320), kGreen));
    for (int i = 0; i < 60; ++i) canvas.draw(*engine);
    EXPECT_EQ(canvas.stats().rasterized, 3) << "nothing made twice";
}

// A full-screen advert that has loaded has its poster and texts made while
// the game goes on under nothing: the frame that shows it makes nothing,
// whichever of the loaded ones shows (the interstitial is the likelier).
TEST_F(OffscreenDraw, ALoadedAdvertHasItsScreenMadeBeforeItShows) {
    const char* halves = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\" viewBox=\"0 0 600 400\">"
                         "<rect width=\"300\" height=\"400\" fill=\"#ff0000\"/>"
                         "<rect x=\"300\" width=\"300\" height=\"400\" fill=\"#00ff00\"/></svg>";
    picture("poster.svg", halves);
    picture("other_poster.svg", halves);
    fs::create_directories(dir / "ads");
    std::ofstream(dir / "ads/house_ads.json") << R"({"adverts": [
        {"poster": "poster.svg", "headline": "Grow your own cocoa tree!"},
        {"poster": "other_poster.svg", "headline": "Paint a chocolate bar!"}]})";
    using Make = std::function<std::shared_ptr<eng::Ad>()>;
    const Make interstitial = [] { return std::make_shared<eng::InterstitialAd>("i"); };
    const Make rewarded = [] { return std::make_shared<eng::RewardedAd>("r"); };
    struct Case {
        const char* what;
        std::vector<Make> loaded;
        size_t shown;  // of those loaded
        bool next_scene = false;  // shown in the scene after the one it loaded in
    } cases[] = {
        {"an interstitial alone", {interstitial}, 0},
        {"a rewarded one while an interstitial waits", {interstitial, rewarded}, 1},
        {"the interstitial while a rewarded one waits", {rewarded, interstitial}, 1},
        {"both, the rewarded one shown in the next scene", {interstitial, rewarded}, 1, true},
    };
    load([](eng::Scene& s) { sprite(s, "white.svg"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::OffscreenCanvas canvas;
        canvas.draw(*engine);
        std::vector<std::shared_ptr<eng::Ad>> ads;
        for (const Make& make : c.loaded) {
            ads.push_back(make());
            ads.back()->load({});
            for (int i = 0; i < 120 && !ads.back()->is_loaded(); ++i) frame(), canvas.draw(*engine);
            ASSERT_TRUE(ads.back()->is_loaded());
        }
        const int posters = int(c.loaded.size());  // each its own
        for (int i = 0; i < 500 && canvas.stats().rasterized < 1 + posters; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frame(), canvas.draw(*engine);
        }
        for (int i = 0; i < 20; ++i) frame(), canvas.draw(*engine);  // their texts, one a frame
        EXPECT_EQ(canvas.stats().rasterized, 1 + posters);
        if (c.next_scene) {
            load([](eng::Scene& s) { sprite(s, "red.svg"); });  // the white square goes with its scene
            for (int i = 0; i < 10; ++i) frame(), canvas.draw(*engine);
        }
        EXPECT_EQ(canvas.pixel(181, 300), kSky) << "nothing shows before the advert does";

        const int waited = canvas.stats().rasterized_in_frame;
        if (auto* i = dynamic_cast<eng::InterstitialAd*>(ads[c.shown].get())) i->show();
        if (auto* r = dynamic_cast<eng::RewardedAd*>(ads[c.shown].get())) r->show();
        frame(), canvas.draw(*engine);
        EXPECT_TRUE(ads[c.shown]->showing());
        EXPECT_EQ(canvas.stats().rasterized_in_frame, waited) << "no picture made on the frame that shows it";
        EXPECT_EQ(canvas.stats().texts_made, 0) << "nor a text";
        EXPECT_TRUE(near_colour(canvas.pixel(181, 300), kRed)) << "the poster whole, at its size";
        EXPECT_TRUE(near_colour(canvas.pixel(778, 300), kGreen));
        EXPECT_EQ(canvas.stats().rasterized, 1 + posters + c.next_scene) << "nothing made twice";
        eng::AdSdk::instance().close_full_screen();
        for (auto& ad : ads) ad->destroy();
        frame();
    }
}

// A scene expected that cannot be built leaves the one on screen as it is.
TEST_F(OffscreenDraw, AnExpectedSceneThatCannotBeBuiltChangesNothing) {
    load([](eng::Scene& s) { sprite(s, "red.svg"); });
    engine->scenes().set_loader([](const std::string& name, eng::Scene&, std::string& error) {
        error = name + " is broken";
        return false;
    });
    eng::OffscreenCanvas canvas;
    engine->scenes().expect("broken");
    for (int i = 0; i < 5; ++i) canvas.draw(*engine);
    EXPECT_TRUE(near_colour(canvas.pixel(480, 320), kRed));
    EXPECT_EQ(canvas.stats().rasterized, 1);
}

// A dim over the screen is one colour: it is made once, kept as a swatch,
// and filled at whatever size and turn it is drawn, as if it were a picture.
TEST_F(OffscreenDraw, AOneColourPictureIsTheSameFillAtEverySizeAndTurn) {
    picture("dim.svg", square_svg("#000000\" fill-opacity=\"0.5", 960, 640));
    load([](eng::Scene& s) { sprite(s, "dim.svg").set_size({2, 2}); });
    eng::OffscreenCanvas canvas;
    canvas.draw(*engine);
    const uint32_t half_dark_sky = 0x000080ff;
    EXPECT_TRUE(near_colour(canvas.pixel(480, 320), half_dark_sky));
    EXPECT_EQ(canvas.pixel(480 + 120, 320), kSky) << "only its own rectangle is dimmed";
    auto& dim = engine->scenes().scene().find("dim.svg");
    for (float scale : {1.5f, 2.5f, 3.0f}) {
        dim.set_local_scale({scale, scale, 1});
        for (int i = 0; i < 40; ++i) canvas.draw(*engine);
        EXPECT_TRUE(near_colour(canvas.pixel(480 + int(95 * scale), 320), half_dark_sky)) << scale;
        EXPECT_EQ(canvas.pixel(480 + int(105 * scale), 320), kSky) << scale;
    }
    dim.set_local_euler({0, 0, 30});
    canvas.draw(*engine);
    EXPECT_TRUE(near_colour(canvas.pixel(480, 320), half_dark_sky)) << "turned, it is the colour still";
    EXPECT_EQ(canvas.stats().rasterized, 1) << "one colour is the same at every size";
}

TEST_F(OffscreenDraw, WhatAnOpaquePictureOverTheWholeViewHidesIsNotDrawn) {
    picture("backdrop.svg", square_svg("#00ff00", 960, 640));
    picture("smaller.svg", square_svg("#00ff00", 900, 640));
    struct Case {
        const char* what;
        const char* cover;
        float alpha;
        int covered;
        uint32_t centre;
    };
    const Case cases[] = {
        {"an opaque backdrop over the view", "backdrop.svg", 1, 1, kGreen},
        {"a see-through one lets the square show", "backdrop.svg", 0.5f, 0, 0x808000ff},
        {"one short of the view's edges hides nothing", "smaller.svg", 1, 0, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load([&](eng::Scene& s) {
            sprite(s, "red.svg").sorting_order = 0;
            auto& cover = sprite(s, c.cover);
            cover.sorting_order = 1;
            cover.color = Color{1, 1, 1, c.alpha};
            sprite(s, "white.svg", {3, 0, 0}).sorting_order = 2;  // in front: always drawn
        });
        eng::OffscreenCanvas canvas;
        canvas.draw(*engine);
        EXPECT_EQ(canvas.stats().covered, c.covered);
        EXPECT_EQ(canvas.stats().items, 3 - c.covered);
        EXPECT_TRUE(near_colour(canvas.pixel(480, 320), c.centre));
        EXPECT_TRUE(near_colour(canvas.pixel(480 + 300, 320), 0xffffffff));
    }
}

TEST_F(OffscreenDraw, AnOddlyShapedCanvasIsLetterboxedInDarkCocoa) {
    load([](eng::Scene& s) { sprite(s, "red.svg"); });
    // The 3:2 view is scaled by 800 / 960 to about 800 x 533, which leaves bars of about 133 px
    // above and below and none at the sides.
    eng::OffscreenCanvas canvas(800, 800);
    canvas.draw(*engine);
    EXPECT_TRUE(near_colour(canvas.pixel(400, 20), kBars));
    EXPECT_TRUE(near_colour(canvas.pixel(400, 780), kBars));
    EXPECT_TRUE(near_colour(canvas.pixel(20, 400), kSky));
    EXPECT_TRUE(near_colour(canvas.pixel(400, 400), kRed));
}

}  // namespace

// A window draws a frame only when what it shows differs from what it last
// showed: a scene standing still reads the same frame after frame, and every
// kind of change reads as one.
TEST_F(OffscreenDraw, AStillSceneShowsNothingNewAndEveryChangeShows) {
    auto still = [](eng::Scene& s) {
        sprite(s, "red.svg");
        sprite(s, "white.svg", {2, 0, 0}).object().set_active(false);
        auto& t = s.create("Caption").add<eng::TextSprite>();
        t.text = "Hello";
        t.color = Color{0, 0, 0, 1};
        s.create("Label").add<eng::UiText>().text = "Score";
        auto& layer = s.create("Layer");
        layer.set_active(false);
        sprite(s, "white.svg", {-2, 0, 0}, &layer);
    };
    struct Case {
        const char* what;
        std::function<void(eng::Engine&, eng::Scene&)> change;
        bool goes_on = false;  // changes frame after frame
    };
    const Case cases[] = {
        {"a move", [](eng::Engine&, eng::Scene& s) { s.find("red.svg").set_local_position({0.5f, 0, 0}); }},
        {"a hide", [](eng::Engine&, eng::Scene& s) { s.find("red.svg").set_active(false); }},
        {"a show", [](eng::Engine&, eng::Scene& s) { s.find("white.svg").set_active(true); }},
        {"a text", [](eng::Engine&, eng::Scene& s) { s.find("Caption").get<eng::TextSprite>().text = "Bye"; }},
        {"a screen text", [](eng::Engine&, eng::Scene& s) { s.find("Label").get<eng::UiText>().text = "Go"; }},
        {"a colour", [](eng::Engine&, eng::Scene& s) { s.find("red.svg").get<eng::SpriteRenderer>().color.a = 0.5f; }},
        {"a picture", [](eng::Engine&, eng::Scene& s) { s.find("red.svg").get<eng::SpriteRenderer>().sprite.name = "white.svg"; }},
        {"a tween running", [](eng::Engine&, eng::Scene& s) {
             eng::tween::move(s.find("red.svg"), {{"x", 3}, {"time", 2}});
         }, true},
        {"an animation playing", [](eng::Engine&, eng::Scene& s) {
             auto& anim = s.find("red.svg").add<eng::FrameAnimator>();
             eng::FrameClip flip;
             flip.name = "flip";
             flip.frames = {"white.svg", "red.svg"};
             flip.fps = 30;
             anim.clips = {flip};
             anim.play();
         }, true},
        {"particles flying", [](eng::Engine&, eng::Scene& s) {
             auto& p = s.create("Sparks").add<eng::ParticleSystem>();
             p.burst = 3, p.rate = 0, p.start_speed = {2, 2};
         }, true},
        {"the camera", [](eng::Engine&, eng::Scene& s) { s.find("Main Camera").set_local_position({1, 0, -10}); }},
        {"a scene change", [this](eng::Engine& e, eng::Scene&) {
             build = [](eng::Scene& s) { sprite(s, "white.svg"); };
             e.scenes().load_now("other");
         }},
        {"a cover up", [](eng::Engine& e, eng::Scene& s) {
             auto& layer = s.find("Layer");
             layer.set_active(true);
             e.cover(layer, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(still);
        eng::OffscreenCanvas canvas;
        canvas.draw(*engine);
        frame();
        uint64_t settled = canvas.draw(*engine);
        frame();
        ASSERT_EQ(canvas.draw(*engine), settled) << "standing still";
        c.change(*engine, engine->scenes().scene());
        frame();
        uint64_t changed = canvas.draw(*engine);
        EXPECT_NE(changed, settled);
        if (c.goes_on) {
            frame();
            EXPECT_NE(canvas.draw(*engine), changed) << "still running";
        }
    }
}

// A board on the screen hides what lies wholly under its opaque part: a
// menu moving under it is neither drawn nor a change of what the screen
// shows. Where anything of it could show, it is both.
TEST_F(OffscreenDraw, WhatMovesUnderAnOpaquePanelChangesNothingOnScreen) {
    // Rounded corners that let the world show, and a frame with a hole.
    picture("board.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\" viewBox=\"0 0 400 300\">"
            "<rect width=\"400\" height=\"300\" rx=\"60\" fill=\"#00ff00\"/></svg>");
    picture("frame.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\" viewBox=\"0 0 400 300\">"
            "<path d=\"M0 0H400V300H0Z M100 75V225H300V75Z\" fill-rule=\"evenodd\" fill=\"#00ff00\"/></svg>");
    struct Case {
        const char* what;
        const char* panel;  // "" = a plain rounded panel
        float alpha;
        Vec3 at;  // where the square moves about (1 unit = 100 px; the panel is 400 x 300 in the middle)
        float size;
        bool hidden;
    };
    const Case cases[] = {
        {"under the middle of a board", "board.svg", 1, {0, 0, 0}, 0.5f, true},
        {"under a plain panel", "", 1, {0, 0, 0}, 0.5f, true},
        {"in a board's corner, which lets the world show", "board.svg", 1, {-1.8f, 1.3f, 0}, 0.15f, false},
        {"across a board's edge", "board.svg", 1, {0, 1.3f, 0}, 0.5f, false},
        {"in a frame's hole", "frame.svg", 1, {0, 0, 0}, 0.5f, false},
        {"under a see-through board", "board.svg", 0.9f, {0, 0, 0}, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load([&](eng::Scene& s) {
            auto& square = sprite(s, "red.svg", c.at);
            square.set_size({c.size, c.size});
            eng::tween::scale(square.object(), {{"x", 1.2}, {"y", 1.2}, {"time", 0.5}, {"loopType", "pingPong"}});
            auto& p = s.create("Board").add<eng::UiPanel>();
            p.rect = {280, 170, 400, 300};
            p.sprite.name = c.panel;
            // A plain panel is its colour; a picture is drawn as it is.
            p.color = *c.panel ? Color{1, 1, 1, c.alpha} : Color{0, 1, 0, c.alpha};
        });
        eng::OffscreenCanvas canvas;
        canvas.draw(*engine);  // the board's first frame: what it hides is known from then on
        frame();
        uint64_t before = canvas.draw(*engine);
        bool changed = false;
        for (int i = 0; i < 5; ++i) {
            frame();
            changed = changed || canvas.draw(*engine) != before;
        }
        EXPECT_EQ(changed, !c.hidden);
        EXPECT_EQ(canvas.stats().under_panels, c.hidden ? 1 : 0);
        if (c.hidden) {
            EXPECT_TRUE(near_colour(canvas.pixel(480 + int(c.at.x * 100), 320 - int(c.at.y * 100)), kGreen));
        }
    }
}

// Every core this test may run on kept busy at the ordinary priority, so
// work left for idle time waits (as on a device busy with something else).
struct BusyCores {
    std::atomic<bool> stop{false};
    std::vector<std::thread> spinners;
#if defined(__linux__)
    cpu_set_t before;
    BusyCores() {
        sched_getaffinity(0, sizeof before, &before);
        cpu_set_t two;
        CPU_ZERO(&two);
        for (int cpu = 0, n = 0; cpu < CPU_SETSIZE && n < 2; ++cpu)
            if (CPU_ISSET(cpu, &before)) CPU_SET(cpu, &two), ++n;
        sched_setaffinity(0, sizeof two, &two);
        for (int i = 0; i < 2; ++i)
            spinners.emplace_back([this] {
                while (!stop) {
                }
            });
    }
    ~BusyCores() {
        stop = true;
        for (auto& t : spinners) t.join();
        sched_setaffinity(0, sizeof before, &before);
    }
#endif
};

// An advert's poster shown small in a banner, then full-screen: the small
// copy stands in only until the poster is made at its size, which waits for
// no idle time, however busy the device (the worker runs only when nothing
// else wants a core), and then it is as sharp as when drawn first at its size.
TEST_F(OffscreenDraw, APictureDrawnFarLargerThanItsCopyIsSharpenedOnABusyDevice) {
    // Fine stripes, which a copy a tenth of the size cannot show, and enough
    // shapes that making it takes the worker many frames' time.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\" viewBox=\"0 0 600 400\">"
                      "<rect width=\"600\" height=\"400\" fill=\"#ffffff\"/>";
    for (int i = 0; i < 40; ++i) svg += "<rect width=\"600\" height=\"400\" fill=\"#ffffff\" fill-opacity=\"0.5\"/>";
    for (int x = 0; x < 600; x += 4) svg += "<rect x=\"" + std::to_string(x) + "\" width=\"2\" height=\"400\" fill=\"#000000\"/>";
    picture("poster.svg", svg + "</svg>");
    auto panel = [](eng::Scene& s, const char* name, eng::Vec4 rect) -> eng::SceneObject& {
        auto& p = s.create(name).add<eng::UiPanel>();
        p.rect = rect;
        p.sprite.name = "poster.svg";
        return p.object();
    };
    load([&](eng::Scene& s) {
        panel(s, "Banner", {64, 598, 60, 40});
        panel(s, "Advert", {180, 120, 600, 400}).set_active(false);
    });
    eng::OffscreenCanvas fresh;  // the poster seen first at its full size
    {
        BusyCores busy;
        eng::OffscreenCanvas canvas;
        for (int i = 0; i < 3; ++i) canvas.draw(*engine);
        engine->scenes().scene().find("Banner").set_active(false);
        engine->scenes().scene().find("Advert").set_active(true);
        // Two seconds of frames: time enough for a busy core, none for idle time.
        for (int i = 0; i < 120 && canvas.stats().rasterized < 2; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            canvas.draw(*engine);
        }
        canvas.draw(*engine);
        fresh.draw(*engine);
        for (int x = 240; x < 720; x += 7)
            for (int dx = 0; dx < 4; ++dx)
                ASSERT_TRUE(near_colour(canvas.pixel(x + dx, 320), fresh.pixel(x + dx, 320), 8)) << x + dx;
    }
}

// Once the child has gone on to the scene expected next, what the worker
// has not made of it yet (it runs only in idle time, which a busy device
// may not have) is made at the ordinary priority on the other cores, before
// that scene's first frame, which then makes nothing itself.
TEST_F(OffscreenDraw, TheExpectedSceneAskedForHasItsPicturesMadeOnABusyDevice) {
    // Enough shapes that making them takes many frames' idle time.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\" viewBox=\"0 0 600 400\">";
    for (int i = 0; i < 40; ++i) svg += "<rect width=\"600\" height=\"400\" fill=\"#ffffff\" fill-opacity=\"0.5\"/>";
    for (int x = 0; x < 600; x += 4) svg += "<rect x=\"" + std::to_string(x) + "\" width=\"2\" height=\"400\" fill=\"#000000\"/>";
    const char* heavy[] = {"heavy1.svg", "heavy2.svg", "heavy3.svg"};
    for (const char* name : heavy) picture(name, svg + "</svg>");
    build = [&](eng::Scene& s) {
        if (s.name() != "next") return void(sprite(s, "red.svg"));
        for (const char* name : heavy) sprite(s, name);
    };
    engine->scenes().load_now("first");
    eng::OffscreenCanvas canvas;  // outlives the busy cores: its worker may still be on a picture
    BusyCores busy;
    canvas.draw(*engine);
    engine->scenes().expect("next");
    for (int i = 0; i < 3; ++i) canvas.draw(*engine);
    engine->scenes().load("next");  // the Next button: it shows on the next frame
    for (int i = 0; i < 120 && canvas.stats().rasterized < 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        canvas.draw(*engine);
    }
    const int waited = canvas.stats().rasterized_in_frame;
    ASSERT_TRUE(engine->scenes().apply_pending());
    canvas.draw(*engine);
    EXPECT_EQ(canvas.stats().rasterized_in_frame, waited) << "the first frame made nothing itself";
}

// A wheel seen large and then turned small: the turning copy's cost follows
// its source's size, so once it holds still at that size it is drawn from a
// picture made near the size it shows at, on busy cores too, as sharp as one
// made for it, and no frame waits for it.
TEST_F(OffscreenDraw, AWheelTurnedSmallerThanItWasMadeGetsItsOwnSizeOnceItSettles) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 400 400\">"
                      "<circle cx=\"200\" cy=\"200\" r=\"200\" fill=\"#ffffff\"/>";
    for (int i = 0; i < 8; ++i)
        svg += "<rect x=\"190\" y=\"0\" width=\"20\" height=\"200\" fill=\"#ff0000\" transform=\"rotate(" +
               std::to_string(i * 45) + " 200 200)\"/>";
    picture("wheel.svg", svg + "</svg>");
    load([](eng::Scene& s) { sprite(s, "wheel.svg").object().set_local_scale({4, 4, 1}); });
    eng::OffscreenCanvas fresh;  // the wheel seen first at 170 px, turned
    {
        BusyCores busy;
        eng::OffscreenCanvas canvas;
        canvas.draw(*engine);
        ASSERT_EQ(canvas.stats().rasterized, 1) << "made at the size it is seen at first, 400 px";
        eng::SceneObject& wheel = engine->scenes().scene().find("wheel.svg");
        wheel.set_local_scale({1.7f, 1.7f, 1});
        // Two seconds of turning: time enough for a busy core, none for idle time.
        for (int i = 1; i < 120 && canvas.stats().rasterized < 2; ++i) {
            wheel.set_local_euler({0, 0, float(i * 3)});
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            canvas.draw(*engine);
        }
        EXPECT_EQ(canvas.stats().rasterized, 2) << "its own size made, once";
        EXPECT_EQ(canvas.stats().rasterized_in_frame, 1) << "no frame waited for it";
        wheel.set_local_euler({0, 0, 30});
        canvas.draw(*engine);
        fresh.draw(*engine);
        for (int y = 320 - 90; y < 320 + 90; y += 3)
            for (int x = 480 - 90; x < 480 + 90; x += 3) ASSERT_EQ(canvas.pixel(x, y), fresh.pixel(x, y)) << x << ", " << y;
        for (int i = 1; i < 120; ++i) {
            wheel.set_local_euler({0, 0, float(i * 3)});
            canvas.draw(*engine);
        }
        EXPECT_EQ(canvas.stats().rasterized, 2) << "turning makes nothing more";
    }
}
