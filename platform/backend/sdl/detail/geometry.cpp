#include "platform/backend/sdl/detail/geometry.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/backend/sdl/detail/target_blend.h"
#include "platform/core/clamp_cast.h"

namespace eng {

SDL_Color to_sdl(Color c) {
    return {unit_to_byte(c.r), unit_to_byte(c.g), unit_to_byte(c.b), unit_to_byte(c.a)};
}

Color shade(Color c, float f) { return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a}; }

namespace {
bool same(float a, float b) { return std::fabs(a - b) < 0.01f; }

// Pictures are made a little larger than drawn (a size step is at most an
// eighth larger), or at exactly the size drawn. A copy within a pixel of the
// picture's size is made exact, on whole pixels: the software renderer then
// copies rows instead of resampling them. One that shrinks by at most the
// step picks the nearest pixel, which looks the same at that ratio and costs
// a fraction of smooth sampling; anything scaled further stays smooth.
int sharp_mark;  // the user data of textures that keep_sharp marked

void near_size_copy(SDL_Texture* texture, const SDL_Rect& src, SDL_FRect& dst) {
    if (std::fabs(dst.w - float(src.w)) < 1 && std::fabs(dst.h - float(src.h)) < 1) {
        dst = {std::round(dst.x), std::round(dst.y), float(src.w), float(src.h)};
        return;
    }
    if (SDL_GetTextureUserData(texture) == &sharp_mark) return;
    const float kx = dst.w / float(src.w), ky = dst.h / float(src.h);
    const bool near = kx >= 0.875f && kx <= 1 && ky >= 0.875f && ky <= 1;
    SDL_SetTextureScaleMode(texture, near ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

// SDL 2.26's software copy scales through ints and crashes on a copy some
// 60,000 px across (a huge picture, a scene scaled far up); a copy that
// large is cut to what the target shows first: the whole texels under the
// visible part, and the destination they cover exactly, so nothing shifts.
// Copies of a size any screen draws are left as they are.
constexpr float kCutFrom = 8192;

// One axis: dst [d, d + dn) showing texels [s, s + sn), mirrored or not,
// cut to [lo, hi). False when none of it is in view.
bool cut_axis(float& d, float& dn, int& s, int& sn, bool mirrored, float lo, float hi) {
    const float v0 = std::max(d, lo), v1 = std::min(d + dn, hi);
    if (!(v1 > v0)) return false;
    float f0 = (v0 - d) / dn, f1 = (v1 - d) / dn;  // of the destination, from its start
    if (mirrored) std::tie(f0, f1) = std::pair(1 - f1, 1 - f0);
    const int t0 = std::clamp(int(std::floor(f0 * float(sn))), 0, sn - 1);
    const int t1 = std::clamp(int(std::ceil(f1 * float(sn))), t0 + 1, sn);
    f0 = float(t0) / float(sn), f1 = float(t1) / float(sn);
    if (mirrored) std::tie(f0, f1) = std::pair(1 - f1, 1 - f0);
    const float start = d + f0 * dn, end = d + f1 * dn;
    d = start, dn = end - start;
    s += t0, sn = t1 - t0;
    return true;
}

bool cut_to_target(SDL_Renderer* r, SDL_Rect& src, SDL_FRect& dst, int flip) {
    if (dst.w <= kCutFrom && dst.h <= kCutFrom) return true;
    SDL_Rect b;
    SDL_RenderGetClipRect(r, &b);
    if (SDL_RectEmpty(&b)) {
        b = {0, 0, 0, 0};
        SDL_GetRendererOutputSize(r, &b.w, &b.h);
    }
    return cut_axis(dst.x, dst.w, src.x, src.w, flip & SDL_FLIP_HORIZONTAL, float(b.x - 1), float(b.x + b.w + 1)) &&
           cut_axis(dst.y, dst.h, src.y, src.h, flip & SDL_FLIP_VERTICAL, float(b.y - 1), float(b.y + b.h + 1));
}

// The texels a quad shows, when its texture coordinates have the usual
// layout (left to right along its bottom edge, bottom to top along its
// left one); false for any other. The rectangle may be empty.
bool source_rect(SDL_Texture* texture, const std::array<Vec2, 4>& uv, SDL_Rect& src) {
    if (!same(uv[0].x, uv[3].x) || !same(uv[1].x, uv[2].x) || !same(uv[0].y, uv[1].y) || !same(uv[2].y, uv[3].y))
        return false;
    if (!(uv[1].x > uv[0].x) || !(uv[0].y > uv[3].y)) return false;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    auto texel = [](float u, int size) { return clamp_cast<int>(std::round(u * float(size)), 0, size); };
    src = {texel(uv[0].x, w), texel(uv[3].y, h), 0, 0};
    src.w = texel(uv[1].x, w) - src.x;
    src.h = texel(uv[0].y, h) - src.y;
    return true;
}

// An upright rectangle (possibly mirrored) with the usual texture layout
// goes through a plain copy instead of triangles: SDL 2.26's software
// renderer blits copies several times faster than it fills triangles, and it
// turns some upright geometry into a copy of its own that crashes on large
// pictures. (Turned rectangles: copy_turned, below.)
bool copy_upright(SDL_Renderer* r, SDL_Texture* texture, const std::array<Vec2, 4>& c, const std::array<Vec2, 4>& uv,
                  SDL_Color tint, SDL_Surface* target) {
    if (!upright(c)) return false;
    const Vec2 bl = c[0], br = c[1], tl = c[3];
    SDL_Rect src;
    if (!source_rect(texture, uv, src)) return false;
    if (src.w <= 0 || src.h <= 0) return true;  // nothing of the picture is left
    int flip = (br.x < bl.x ? SDL_FLIP_HORIZONTAL : 0) | (bl.y < tl.y ? SDL_FLIP_VERTICAL : 0);
    SDL_FRect dst = upright_rect(c);
    if (!cut_to_target(r, src, dst, flip)) return true;  // wholly out of view
    near_size_copy(texture, src, dst);
    // SDL blends a copy at its own size quickly, but one scaled or under a
    // lowered alpha through its general path: those are blended here.
    const bool own_size = int(dst.w) == src.w && int(dst.h) == src.h;
    if (target && flip == 0 && (tint.a < 255 || !own_size) && blend_copy(r, target, texture, src, dst, tint)) return true;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(r, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// A turned rectangle (a wheel, a tool tilting) with the usual texture
// layout goes through SDL's turning copy with nearest sampling: about a
// fifth of the time its software triangles take for the same quad, and
// triangles sample the nearest texel too. Smooth turning copies are slower
// than triangles, sheared quads are no rectangle, and SDL turns a copy
// through a whole new surface, so those and very large ones stay triangles.
constexpr float kMostTurnedPixels = 2048 * 1024;

bool copy_turned(SDL_Renderer* r, SDL_Texture* texture, const std::array<Vec2, 4>& c, const std::array<Vec2, 4>& uv,
                 SDL_Color tint) {
    const Vec2 along = c[1] - c[0], up = c[3] - c[0];  // the picture's bottom edge and its left edge
    const float w = glm::length(along), h = glm::length(up);
    if (!(w >= 1 && h >= 1) || w > kCutFrom || h > kCutFrom || w * h > kMostTurnedPixels) return false;
    if (std::fabs(glm::dot(along, up)) > 0.01f * w * h || glm::length(c[2] - (c[1] + up)) > 0.5f) return false;
    SDL_Rect src;
    if (!source_rect(texture, uv, src)) return false;
    if (src.w <= 0 || src.h <= 0) return true;
    // On a y-down target an unmirrored picture's left edge runs a quarter
    // turn anticlockwise of its bottom edge; the other way it is mirrored
    // top to bottom, in the picture's own frame.
    const bool mirrored = along.x * up.y - along.y * up.x > 0;
    const Vec2 centre = (c[0] + c[2]) * 0.5f;
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    const double degrees = std::atan2(double(along.y), double(along.x)) * 180.0 / 3.14159265358979323846;
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &mode);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(r, texture, &src, &dst, degrees, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_RenderFlush(r);  // drawn with this texture's sampling, not whatever it is set to next
    SDL_SetTextureScaleMode(texture, mode);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void draw_textured(SDL_Renderer* r, SDL_Texture* texture, const std::array<Vec2, 4>& corners,
                   const std::array<Vec2, 4>& uv, SDL_Color c, SDL_Surface* target) {
    if (texture && copy_upright(r, texture, corners, uv, c, target)) return;
    if (texture && software_renderer(r) && copy_turned(r, texture, corners, uv, c)) return;
    // SDL 2.26's software triangles overflow an int once a triangle's
    // area times its texture's size passes about 2^28, so big quads are cut
    // into a grid. Each cell is four triangles about its centre, which SDL
    // never mistakes for an upright rectangle (a quarter turn would be one).
    int tw = 1, th = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    Vec2 e1 = corners[1] - corners[0], e2 = corners[3] - corners[0];
    float area = std::fabs(e1.x * e2.y - e1.y * e2.x);
    int n = clamp_cast<int>(std::ceil(std::sqrt(area * float(std::max(tw, th)) / float(1 << 26))), 1, 64);
    auto at = [](const std::array<Vec2, 4>& q, float a, float b) {
        return (1 - b) * ((1 - a) * q[0] + a * q[1]) + b * ((1 - a) * q[3] + a * q[2]);
    };
    auto vertex = [&](float a, float b) {
        Vec2 p = at(corners, a, b), t = at(uv, a, b);
        return SDL_Vertex{{p.x, p.y}, c, {t.x, t.y}};
    };
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.reserve(size_t((n + 1) * (n + 1) + n * n));
    idx.reserve(size_t(12 * n * n));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) v.push_back(vertex(float(i) / n, float(j) / n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int mid = int(v.size());
            v.push_back(vertex((i + 0.5f) / n, (j + 0.5f) / n));
            int bl = j * (n + 1) + i, br = bl + 1, tl = bl + n + 1, tr = tl + 1;
            idx.insert(idx.end(), {mid, bl, br, mid, br, tr, mid, tr, tl, mid, tl, bl});
        }
    SDL_RenderGeometry(r, texture, v.data(), int(v.size()), idx.data(), int(idx.size()));
}
}  // namespace

void draw_quad(SDL_Renderer* r, SDL_Texture* texture, const std::array<Vec2, 4>& corners,
               const std::array<Vec2, 4>& uv, Color tint, SDL_Surface* target) {
    SDL_Color c = to_sdl(tint);
    if (c.a == 0) return;
    // An opaque picture is drawn without blending, unless its tint lets the
    // background through.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (texture) SDL_GetTextureBlendMode(texture, &mode);
    bool see_through = mode == SDL_BLENDMODE_NONE && c.a < 255;
    if (see_through) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    draw_textured(r, texture, corners, uv, c, target);
    if (see_through) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

std::array<Vec2, 4> corners_of(SDL_FRect d) {
    // Bottom-left, bottom-right, top-right, top-left on a y-down target.
    return {Vec2(d.x, d.y + d.h), Vec2(d.x + d.w, d.y + d.h), Vec2(d.x + d.w, d.y), Vec2(d.x, d.y)};
}

void draw_rect(SDL_Renderer* r, SDL_Texture* texture, SDL_FRect d, Color tint, SDL_Surface* target) {
    draw_quad(r, texture, corners_of(d), {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)}, tint, target);
}

bool upright(const std::array<Vec2, 4>& c) {
    // Bottom-left, bottom-right, top-right, top-left.
    return same(c[0].y, c[1].y) && same(c[3].y, c[2].y) && same(c[0].x, c[3].x) && same(c[1].x, c[2].x);
}

SDL_FRect upright_rect(const std::array<Vec2, 4>& c) {
    const float x0 = std::min(c[0].x, c[1].x), y0 = std::min(c[0].y, c[3].y);
    return {x0, y0, std::max(c[0].x, c[1].x) - x0, std::max(c[0].y, c[3].y) - y0};
}

void keep_sharp(SDL_Texture* texture) {
    if (!texture) return;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureUserData(texture, &sharp_mark);
}

void fill_rounded(SDL_Renderer* r, SDL_FRect rect, float radius, Color color, SDL_Surface* target) {
    SDL_Color c = to_sdl(color);
    if (c.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    // Whole pixel rows: the straight middle as one rectangle, each row of
    // the rounded ends as a span of its own. Rows never overlap, so a
    // see-through panel shows no seams, and the software renderer fills
    // rectangles many times faster than triangles (a dimmed screen behind
    // a panel is most of a frame otherwise).
    const float top = rect.y + radius, bottom = rect.y + rect.h - radius;
    std::vector<SDL_FRect> rows;
    int y0 = int(std::lround(rect.y)), y1 = int(std::lround(rect.y + rect.h));
    for (int y = y0; y < y1; ++y) {
        float mid = float(y) + 0.5f;
        float dy = mid < top ? top - mid : mid > bottom ? mid - bottom : 0.0f;
        if (dy == 0 && !rows.empty() && rows.back().x == rect.x && rows.back().y + rows.back().h == float(y)) {
            rows.back().h += 1;  // the straight middle grows
            continue;
        }
        float inset = radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        if (rect.w - 2 * inset > 0) rows.push_back({rect.x + inset, float(y), rect.w - 2 * inset, 1});
    }
    if (c.a < 255 && target) {
        SDL_Rect clip{0, 0, target->w, target->h};
        if (SDL_RenderIsClipEnabled(r)) SDL_RenderGetClipRect(r, &clip);
        if (blend_rows(r, target, clip, rows, c)) return;
    }
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    // An opaque colour is written, not blended: the software renderer
    // blends every pixel of a blended fill, even an opaque one.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(r, &mode);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectsF(r, rows.data(), int(rows.size()));
    SDL_SetRenderDrawBlendMode(r, mode);
}

}  // namespace eng
