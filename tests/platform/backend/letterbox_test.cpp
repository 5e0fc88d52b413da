/*
 * Checks how the 960 x 640 logical screen is fitted into a window and how points convert between
 * the two. A table gives each window size with the view it should produce and one point in both
 * systems, and the first test runs every row in both directions. The second covers points on the
 * bars and an empty window.
 */
#include <gtest/gtest.h>

#include "platform/backend/sdl/letterbox.h"

namespace {

struct Case {
    const char* what;
    float window_w, window_h;
    float view_x, view_y, view_w, view_h;  // where the 960 x 640 view lands
    eng::Vec2 window_point, logical_point;  // one point, both ways
};

// A window point maps to the logical point (origin bottom-left, y up) and back.
const Case kCases[] = {
    {"same shape", 960, 640, 0, 0, 960, 640, {0, 0}, {0, 640}},
    {"same shape, centre", 960, 640, 0, 0, 960, 640, {480, 320}, {480, 320}},
    {"wide: bars left and right", 1920, 1080, 150, 0, 1620, 1080, {150, 1080}, {0, 0}},
    {"wide, top-right of the view", 1920, 1080, 150, 0, 1620, 1080, {1770, 0}, {960, 640}},
    {"square: bars above and below", 800, 800, 0, 133.333f, 800, 533.333f, {400, 400}, {480, 320}},
    {"square, a quarter in", 800, 800, 0, 133.333f, 800, 533.333f, {200, 533.333f}, {240, 160}},
    {"tall phone held upright", 640, 1280, 0, 426.667f, 640, 426.667f, {0, 853.333f}, {0, 0}},
};

// For 1920 x 1080 the smaller ratio, 1080 / 640 = 1.6875, sets the scale: the view is 1620 wide
// and each bar (1920 - 1620) / 2 = 150.
TEST(Letterbox, FitsTheLogicalScreenAndMapsPointsBothWays) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        eng::Letterbox b = eng::fit_letterbox(c.window_w, c.window_h);
        EXPECT_NEAR(b.x, c.view_x, 0.01f);
        EXPECT_NEAR(b.y, c.view_y, 0.01f);
        EXPECT_NEAR(b.w, c.view_w, 0.01f);
        EXPECT_NEAR(b.h, c.view_h, 0.01f);
        EXPECT_NEAR(b.w / b.h, 1.5f, 1e-4f);
        eng::Vec2 l = b.to_logical(c.window_point);
        EXPECT_NEAR(l.x, c.logical_point.x, 0.01f);
        EXPECT_NEAR(l.y, c.logical_point.y, 0.01f);
        eng::Vec2 w = b.to_window(c.logical_point);
        EXPECT_NEAR(w.x, c.window_point.x, 0.01f);
        EXPECT_NEAR(w.y, c.window_point.y, 0.01f);
    }
}

TEST(Letterbox, PointsOnTheBarsFallOutsideTheLogicalScreen) {
    eng::Letterbox b = eng::fit_letterbox(1920, 1080);
    EXPECT_FALSE(b.contains_window({100, 500}));
    // Points are not clamped: (100 - 150) / 1.6875 is about -29.6.
    EXPECT_LT(b.to_logical({100, 500}).x, 0);
    EXPECT_TRUE(b.contains_window({960, 540}));
    // A window shrunk to nothing still maps without dividing by zero.
    eng::Letterbox none = eng::fit_letterbox(0, 0);
    EXPECT_TRUE(std::isfinite(none.to_logical({0, 0}).x));
}

}  // namespace
