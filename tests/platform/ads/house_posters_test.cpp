// A house advert's poster keeps its art inside its round frame: outside the
// frame's corners it shows the advert's own colour, the one the advert
// screen and the banner strip lay behind it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ads/house_ads.h"
#include "platform/backend/sdl/raster_worker.h"

namespace {

TEST(HousePosters, TheArtStaysInsideTheRoundFrame) {
    const std::string assets = std::string(COCOA_SOURCE_DIR) + "/assets";
    std::string why;
    auto ads = eng::load_house_ads(assets, why);
    ASSERT_TRUE(ads) << why;
    for (const eng::HouseAd& ad : *ads) {
        const int w = 600, h = 400;  // as the advert screen draws it
        eng::Raster r = eng::rasterize(ad.poster, assets + "/sprites/" + ad.poster, w, h);
        ASSERT_TRUE(r.surface) << ad.poster << ": " << r.why;
        auto pixel = [&](int x, int y) {
            const uint8_t* p = static_cast<const uint8_t*>(r.surface->pixels) + y * r.surface->pitch + x * 4;
            return eng::Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
        };
        // The very corners, where a square picture would show under a round frame.
        for (auto [x, y] : {std::pair{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}}) {
            eng::Color c = pixel(x, y);
            EXPECT_NEAR(c.r, ad.color.r, 0.02) << ad.poster << " at " << x << "," << y;
            EXPECT_NEAR(c.g, ad.color.g, 0.02) << ad.poster << " at " << x << "," << y;
            EXPECT_NEAR(c.b, ad.color.b, 0.02) << ad.poster << " at " << x << "," << y;
        }
        SDL_FreeSurface(r.surface);
    }
}

}  // namespace
