/*
 * Checks that convex_pieces cuts an outline into convex, counter-clockwise polygons that together
 * cover the same area. The helpers measure area and convexity independently of the code under
 * test, and one table runs plain, untidy and degenerate outlines through it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/detail/shape_outline.h"

using namespace eng;

namespace {

// Sums the cross products of neighbouring corners and halves the total. The sign follows the
// winding, so a clockwise piece would count as negative.
float area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - u.y * v.x;
    }
    return a * 0.5f;
}

// Each corner must turn strictly left. A repeated point or one in the middle of a straight edge
// gives a cross product of 0 and fails, so pieces must come back without them.
bool convex_ccw(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        Vec2 e = b - a, f = c - b;
        if (e.x * f.y - e.y * f.x <= 0) return false;
    }
    return true;
}

std::vector<Vec2> circle(int n) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) p.emplace_back(std::cos(6.2831853f * i / n), std::sin(6.2831853f * i / n));
    return p;
}

TEST(ShapeOutline, OutlinesBecomeConvexPiecesWithTheSameArea) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
        size_t pieces;
        float area;
    };
    // The L is 2 by 2 less a 1 by 1 notch, hence 3. The twelve-sided outline has area 12 * sin(30)
    // / 2 = 3, and needs two pieces because 8 is the most corners allowed in one.
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        {"clockwise square (a mirrored object)", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
        {"point on an edge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        {"repeated point", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, 1},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
        {"twelve-sided, more than one shape holds", circle(12), 2, 3.0f},
        {"a line", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
        {"a crumb", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, 0, 0},
        {"too few points", {{0, 0}, {1, 1}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pieces = convex_pieces(c.outline, 8);
        EXPECT_EQ(pieces.size(), c.pieces);
        float total = 0;
        for (auto& p : pieces) {
            EXPECT_LE(p.size(), 8u);
            EXPECT_GE(p.size(), 3u);
            EXPECT_TRUE(convex_ccw(p));
            total += area(p);
        }
        EXPECT_NEAR(total, c.area, 1e-4);
    }
}

}  // namespace
