#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/sdl/detail/opaque_rows.h"
#include "platform/backend/sdl/detail/raster_size.h"
#include "platform/backend/sdl/detail/svg_cull.h"
#include "platform/backend/sdl/raster_worker.h"

namespace fs = std::filesystem;

namespace {

// A picture with edges everywhere a band could cut it: a gradient sky, a
// round sun, a slanted hill and thin stripes, in a viewBox that does not
// start at the origin.
const char* kScene =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\" viewBox=\"10 20 300 200\">"
    "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
    "<stop offset=\"0\" stop-color=\"#3080ff\"/><stop offset=\"1\" stop-color=\"#ffe0a0\"/></linearGradient></defs>"
    "<rect x=\"10\" y=\"20\" width=\"300\" height=\"200\" fill=\"url(#g)\"/>"
    "<circle cx=\"220\" cy=\"80\" r=\"37\" fill=\"#ffcc00\"/>"
    "<path d=\"M10 170 L310 120 L310 220 L10 220 Z\" fill=\"#40a040\"/>"
    "<rect x=\"30\" y=\"60.5\" width=\"120\" height=\"1.3\" fill=\"#000\"/>"
    "<rect x=\"30\" y=\"99.7\" width=\"120\" height=\"0.8\" fill=\"#fff\"/>"
    // A thick ring whose stroke reaches a band its circle does not.
    "<circle cx=\"100\" cy=\"150\" r=\"10\" fill=\"none\" stroke=\"#800000\" stroke-width=\"12\"/></svg>";

struct RasterBands : ::testing::Test {
    fs::path file = fs::temp_directory_path() / ("cocoa-bands-" + std::to_string(::getpid()) + ".svg");
    RasterBands() { std::ofstream(file) << kScene; }
    ~RasterBands() override { fs::remove(file); }
};

uint32_t at(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

// The worst difference of any channel of any pixel of `band` from the rows
// of `whole` it stands for.
int worst_difference(const SDL_Surface* band, const SDL_Surface* whole, int y0) {
    int worst = 0;
    for (int y = 0; y < band->h; ++y)
        for (int x = 0; x < band->w; ++x)
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int(at(band, x, y) >> shift & 0xff) - int(at(whole, x, y0 + y) >> shift & 0xff)));
    return worst;
}

TEST_F(RasterBands, BandsTopToBottomAreTheWholePicture) {
    const int w = 600, h = 400;
    eng::Raster whole = eng::rasterize("scene.svg", file.string(), w, h);
    ASSERT_TRUE(whole.surface);
    for (int bands : {2, 3, 7}) {
        SCOPED_TRACE(bands);
        std::vector<eng::Raster> pieces;
        int rows = 0;
        for (int i = 0; i < bands; ++i) {
            int y0 = h * i / bands, band_h = h * (i + 1) / bands - y0;
            pieces.push_back(eng::rasterize_band("scene.svg", file.string(), w, h, y0, band_h));
            ASSERT_TRUE(pieces.back().surface) << pieces.back().why;
            ASSERT_EQ(pieces.back().surface->w, w);
            ASSERT_EQ(pieces.back().surface->h, band_h);
            // Edges that cross a band are smoothed a shade differently; a
            // band a row out of place would differ by whole colours at the
            // stripes.
            EXPECT_LE(worst_difference(pieces.back().surface, whole.surface, y0), 24) << "band " << i;
            rows += band_h;
        }
        EXPECT_EQ(rows, h);
        eng::PixelLook look;
        EXPECT_EQ(eng::bands_fit(pieces, look), "");
        EXPECT_EQ(look.opaque, whole.look.opaque);
        EXPECT_EQ(look.one_colour, whole.look.one_colour);
        for (eng::Raster& p : pieces) SDL_FreeSurface(p.surface);
    }
    SDL_FreeSurface(whole.surface);
}

TEST_F(RasterBands, ABandThatFailedOrDoesNotMatchSaysWhy) {
    std::vector<eng::Raster> pieces;
    pieces.push_back(eng::rasterize_band("scene.svg", file.string(), 100, 100, 0, 50));
    pieces.push_back(eng::rasterize_band("scene.svg", file.string(), 100, 100, 50, 60));  // past the bottom
    EXPECT_FALSE(pieces.back().surface);
    eng::PixelLook look;
    EXPECT_NE(eng::bands_fit(pieces, look), "");
    pieces.back() = eng::rasterize_band("scene.svg", file.string(), 120, 100, 50, 50);  // another width
    EXPECT_NE(eng::bands_fit(pieces, look), "");
    for (eng::Raster& p : pieces) SDL_FreeSurface(p.surface);
}

// Where a board lets nothing behind it show: its wood about its middle,
// not its rounded corners nor the window cut in it, and the same whether
// it was made whole or in bands.
TEST(OpaqueRows, AreWhereEveryPixelIsOpaqueWholeOrInBands) {
    fs::path file = fs::temp_directory_path() / ("cocoa-board-" + std::to_string(::getpid()) + ".svg");
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\" viewBox=\"0 0 400 300\">"
                           "<path d=\"M60 0H340A60 60 0 0 1 400 60V240A60 60 0 0 1 340 300H60A60 60 0 0 1 0 240V60A60 60 0 0 1 60 0Z"
                           "M250 100V200H350V100Z\" fill-rule=\"evenodd\" fill=\"#a06030\"/></svg>";
    eng::Raster whole = eng::rasterize("board.svg", file.string(), 400, 300);
    ASSERT_TRUE(whole.surface);
    ASSERT_FALSE(whole.look.opaque);
    ASSERT_TRUE(whole.look.rows);
    const eng::OpaqueRows& rows = *whole.look.rows;
    struct Case {
        const char* what;
        int x0, y0, x1, y1;
        bool covered;
    };
    const Case cases[] = {
        {"the wood beside the window, about the middle", 160, 110, 240, 190, true},
        // Each row is known by its opaque span about the middle only.
        {"the wood further left", 20, 110, 240, 190, false},
        {"the wood above the window", 70, 10, 330, 90, true},
        {"the window", 260, 110, 340, 190, false},
        {"across the window's edge", 200, 110, 260, 190, false},
        {"a rounded corner", 2, 2, 20, 20, false},
        {"beyond the picture", 100, 100, 410, 120, false},
    };
    for (const Case& c : cases) EXPECT_EQ(rows.covers(c.x0, c.y0, c.x1, c.y1), c.covered) << c.what;

    std::vector<eng::Raster> bands;
    for (int y0 = 0; y0 < 300; y0 += 75) bands.push_back(eng::rasterize_band("board.svg", file.string(), 400, 300, y0, 75));
    eng::PixelLook look;
    ASSERT_EQ(eng::bands_fit(bands, look), "");
    ASSERT_TRUE(look.rows);
    ASSERT_EQ(look.rows->inset.size(), rows.inset.size());
    for (size_t y = 0; y < rows.inset.size(); ++y) {
        // Edges a band cuts are smoothed a shade differently.
        int a = look.rows->inset[y], b = rows.inset[y];
        EXPECT_TRUE(a == b || (a != eng::OpaqueRows::kNone && b != eng::OpaqueRows::kNone && std::abs(a - b) <= 1)) << "row " << y;
    }
    for (eng::Raster& b : bands) SDL_FreeSurface(b.surface);
    SDL_FreeSurface(whole.surface);
    fs::remove(file);
}

// Plain shapes wholly outside a band's rows are left out before it is
// rasterized; whatever might still draw there stays.
TEST(SvgBand, LeavesOutOnlyShapesThatCannotReachTheBand) {
    struct Case {
        const char* what;
        const char* shape;
        bool kept;
    };
    const Case cases[] = {
        {"a circle below", "<circle cx=\"5\" cy=\"80\" r=\"5\"/>", false},
        {"a rect above", "<rect x=\"0\" y=\"-30\" width=\"9\" height=\"10\"/>", false},
        {"an ellipse below", "<ellipse cx=\"5\" cy=\"90\" rx=\"50\" ry=\"5\"/>", false},
        {"a circle inside", "<circle cx=\"5\" cy=\"30\" r=\"5\"/>", true},
        {"a rect across the edge", "<rect y=\"5\" width=\"9\" height=\"30\"/>", true},
        {"a circle within the margin", "<circle cx=\"5\" cy=\"58\" r=\"5\"/>", true},
        {"moved by a transform", "<circle cx=\"5\" cy=\"80\" r=\"5\" transform=\"translate(0 -60)\"/>", true},
        {"in a moved group", "<g transform=\"translate(0 -60)\"><circle cx=\"5\" cy=\"80\" r=\"5\"/></g>", true},
        {"in defs", "<defs><circle cx=\"5\" cy=\"80\" r=\"5\"/></defs>", true},
        {"named, for a use", "<rect id=\"tile\" y=\"80\" width=\"9\" height=\"9\"/>", true},
        {"in percent", "<rect y=\"80%\" width=\"9\" height=\"9\"/>", true},
        {"a path", "<path d=\"M0 80 L9 90 Z\"/>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string svg = std::string("<svg viewBox=\"0 0 100 100\"><g fill=\"red\">") + c.shape + "</g></svg>";
        const std::string band = eng::without_shapes_outside(svg, 20, 45, 8);
        EXPECT_EQ(band == svg, c.kept) << band;
    }
    const char* broken = "<svg viewBox=\"0 0 100 100\"><circle cx=\"5\" cy=\"80\" r=\"5\"/><g";
    EXPECT_EQ(eng::without_shapes_outside(broken, 20, 45, 8), broken) << "text it cannot follow comes back as it was";
}

TEST(SvgBand, IsThePictureSizedWithItsPartOfTheViewBox) {
    EXPECT_EQ(eng::svg_band("<svg viewBox=\"10 20 300 200\" width=\"3\"><g/></svg>", 600, 400, 100, 50),
              "<svg width=\"600\" height=\"50\" preserveAspectRatio=\"none\" viewBox=\"10 70 300 25\"><g/></svg>");
    EXPECT_EQ(eng::svg_band("<svg viewBox=\"what\"/>", 10, 10, 0, 5), "");
    EXPECT_EQ(eng::svg_band("<svg viewBox=\"0 0 1 1\"/>", 10, 10, 8, 5), "") << "a band past the bottom";
}

}  // namespace
