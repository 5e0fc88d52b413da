/*
 * Turns a collider into polygons a physics shape can take. flat_pose reads a body's position and
 * turn from its world matrix, outline_in_body expresses the collider's corners in that frame, and
 * convex_pieces cleans the outline and cuts it up. Cleaning comes first because the convexity and
 * ear tests go by the sign of each turn, which nearly equal or straight-through points blur. Both
 * tests also need counter-clockwise order. Nothing is kept between calls.
 */
#include "platform/physics/detail/shape_outline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/physics/colliders.h"

namespace eng {

namespace {

// Points closer than this are welded by the physics anyway (half its slop);
// a piece thinner than kMinArea would make a shape without mass.
constexpr float kWeld = 0.0025f;
constexpr float kMinArea = 1e-5f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one, 0 for an
// empty list.
float signed_area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

// Each point is compared with the last one kept, not with its input neighbour, so a run of tiny
// steps is thinned rather than lost. The outline is closed, so end points that meet the first one
// go too.
void weld(std::vector<Vec2>& p) {
    std::vector<Vec2> out;
    for (Vec2 v : p)
        if (out.empty() || glm::distance(out.back(), v) >= kWeld) out.push_back(v);
    while (out.size() > 1 && glm::distance(out.back(), out.front()) < kWeld) out.pop_back();
    p.swap(out);
}

// Straight-through corners add nothing and confuse the convexity test.
void drop_straight_corners(std::vector<Vec2>& p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size(); ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            // Scaled by both edge lengths, this bounds the sine of the turn, so the test is the
            // same at any size. A spike that doubles straight back is dropped as well.
            if (std::fabs(cross(b - a, c - b)) <= 1e-5f * glm::length(b - a) * glm::length(c - b)) {
                p.erase(p.begin() + long(i));
                changed = true;
                // The erased point's neighbours now form new corners, so the scan starts over.
                break;
            }
        }
    }
}

// Counter-clockwise input.
bool is_convex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (cross(b - a, c - b) <= 0) return false;
    }
    return true;
}

bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

// A concave outline becomes triangles, one ear at a time. An outline that
// crosses itself runs out of ears; what is left is dropped.
std::vector<std::vector<Vec2>> ear_clip(std::vector<Vec2> p) {
    std::vector<std::vector<Vec2>> out;
    while (p.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < p.size() && !clipped; ++i) {
            size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
            Vec2 a = p[ia], b = p[i], c = p[ic];
            if (cross(b - a, c - b) <= 0) continue;
            bool empty = true;
            // A point on the triangle's border counts as inside and blocks the ear.
            for (size_t k = 0; k < p.size() && empty; ++k)
                if (k != ia && k != i && k != ic && inside_triangle(p[k], a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + long(i));
            clipped = true;
        }
        if (!clipped) return out;
    }
    if (p.size() == 3 && signed_area(p) > 0) out.push_back(p);
    return out;
}

}  // namespace

FlatPose flat_pose(const SceneObject& o) {
    const Mat4& m = o.world_matrix();
    Vec2 x(m[0].x, m[0].y);
    FlatPose pose;
    pose.position = Vec2(m[3].x, m[3].y);
    if (glm::length(x) > 1e-6f) {
        pose.angle = std::atan2(x.y, x.x);
    } else {
        Vec2 y(m[1].x, m[1].y);  // squashed flat in x: the y axis still tells the turn
        // At turn t the y axis points along (-sin t, cos t), so this is atan2(sin t, cos t), which
        // is t.
        pose.angle = std::atan2(-y.x, y.y);
    }
    return pose;
}

std::vector<Vec2> outline_in_body(const Collider& c, FlatPose body) {
    std::vector<Vec3> local;
    auto box = [&](Vec3 center, Vec2 size) {
        Vec2 h = size * 0.5f;
        local = {center + Vec3(-h.x, -h.y, 0), center + Vec3(h.x, -h.y, 0), center + Vec3(h.x, h.y, 0),
                 center + Vec3(-h.x, h.y, 0)};
    };
    if (c.shape == Collider::Shape::Box) {
        auto& b = static_cast<const BoxCollider&>(c);
        box(b.center, Vec2(b.size));
    } else {
        auto& poly = static_cast<const PolygonCollider2D&>(c);
        if (poly.points.empty()) box(Vec3(0), Vec2(1, 1));
        for (Vec2 p : poly.points) local.emplace_back(p, 0);
    }
    const Mat4& m = c.object().world_matrix();
    // Undoes the body's turn: for a body at (1, 0) turned 90 degrees, the world point (1, 2) gives
    // d = (0, 2) and comes out as (2, 0).
    float cs = std::cos(-body.angle), sn = std::sin(-body.angle);
    std::vector<Vec2> out;
    out.reserve(local.size());
    for (Vec3 p : local) {
        Vec4 w = m * Vec4(p, 1);
        Vec2 d = Vec2(w.x, w.y) - body.position;
        out.emplace_back(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
    }
    return out;
}

std::vector<std::vector<Vec2>> convex_pieces(std::vector<Vec2> p, int max_vertices) {
    weld(p);
    drop_straight_corners(p);
    if (p.size() < 3) return {};
    float area = signed_area(p);
    if (std::fabs(area) < kMinArea) return {};
    // Mirrored objects turn the outline clockwise.
    if (area < 0) std::reverse(p.begin(), p.end());

    std::vector<std::vector<Vec2>> pieces;
    if (is_convex(p)) {
        if (int(p.size()) <= max_vertices) return {p};
        // A fan of pieces from the first point, each sharing an edge with the next.
        for (size_t i = 1; i + 1 < p.size();) {
            // max_vertices must be at least 3, or i would not advance. With 10 points and a limit
            // of 8, the pieces are points 0 to 7, then 0, 7, 8 and 9.
            size_t j = std::min(i + size_t(max_vertices) - 2, p.size() - 1);
            std::vector<Vec2> piece{p[0]};
            piece.insert(piece.end(), p.begin() + long(i), p.begin() + long(j) + 1);
            pieces.push_back(std::move(piece));
            i = j;
        }
        return pieces;
    }
    for (auto& t : ear_clip(p))
        if (signed_area(t) >= kMinArea) pieces.push_back(std::move(t));
    return pieces;
}

}  // namespace eng
