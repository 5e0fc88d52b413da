#include "platform/backend/sdl/detail/target_blend.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace eng {

SDL_Window* software_window(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    if (!info.name || std::strcmp(info.name, "software") != 0) return nullptr;
    return SDL_RenderGetWindow(r);
}

namespace {
// Each pixel's four bytes as two pairs of 16-bit lanes: (red, blue) and
// (alpha, green) in ARGB, whatever the order, since every byte is blended
// alike. Weights out of 256 keep the lanes apart: 255 * 256 fits 16 bits.
void blend_span(Uint32* p, int n, Uint32 colour, Uint32 weight) {
    const Uint32 keep = 256 - weight;
    const Uint32 c_lo = (colour & 0x00FF00FFu) * weight, c_hi = ((colour >> 8) & 0x00FF00FFu) * weight;
    for (int i = 0; i < n; ++i) {
        const Uint32 d = p[i];
        const Uint32 lo = ((d & 0x00FF00FFu) * keep + c_lo) >> 8;
        const Uint32 hi = ((d >> 8) & 0x00FF00FFu) * keep + c_hi;
        p[i] = (lo & 0x00FF00FFu) | (hi & 0xFF00FF00u);
    }
}
}  // namespace

bool blend_rows(SDL_Renderer* r, SDL_Surface* target, const SDL_Rect& clip, const std::vector<SDL_FRect>& rows,
                SDL_Color c) {
    if (!target || target->format->BytesPerPixel != 4 || SDL_MUSTLOCK(target)) return false;
    SDL_RenderFlush(r);  // what was queued lies under the colour
    const SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&clip, &bounds, &area)) return true;
    // Opaque in the target's alpha (if it has one), as SDL's blending leaves an opaque pixel.
    const Uint32 colour = SDL_MapRGBA(target->format, c.r, c.g, c.b, 255);
    const Uint32 weight = (Uint32(c.a) * 256 + 127) / 255;
    for (const SDL_FRect& row : rows) {
        int x0 = std::max(area.x, int(std::lround(row.x))), x1 = std::min(area.x + area.w, int(std::lround(row.x + row.w)));
        int y0 = std::max(area.y, int(std::lround(row.y))), y1 = std::min(area.y + area.h, int(std::lround(row.y + row.h)));
        for (int y = y0; y < y1 && x0 < x1; ++y)
            blend_span(reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch) + x0, x1 - x0,
                       colour, weight);
    }
    return true;
}

namespace {
// Two pixels mixed channel by channel, two channels at a time: `a` weighs
// 256 - f, `b` weighs f, and the sum is cut to whole steps.
Uint32 mix(Uint32 a, Uint32 b, Uint32 f) {
    const Uint32 g = 256 - f;
    const Uint32 lo = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const Uint32 hi = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return lo | hi;
}

// A texel's four channels in two 64-bit words, 32 bits apart: room for a
// bilinear sum of each (weights in 128ths both ways) before it is cut to
// whole steps once, as SDL's own smooth scaling does.
struct Wide {
    Uint64 lo, hi;
};

Wide widen(Uint32 p) {
    return {Uint64(p & 0xFFu) | (Uint64(p & 0xFF0000u) << 16), Uint64((p >> 8) & 0xFFu) | (Uint64((p >> 8) & 0xFF0000u) << 16)};
}

// Two (vertical) sums mixed across and cut to a pixel.
Uint32 narrow(const Wide& a, const Wide& b, Uint32 f) {
    const Uint64 g = 128 - f;
    const Uint64 lo = (a.lo * g + b.lo * f) >> 14, hi = (a.hi * g + b.hi * f) >> 14;
    return Uint32(lo & 0xFF) | Uint32(((lo >> 32) & 0xFF) << 16) | Uint32((hi & 0xFF) << 8) | Uint32(((hi >> 32) & 0xFF) << 24);
}

// Where one destination pixel along an axis reads the picture: texel `at`,
// and `next` weighing `f` of 128 when sampled smoothly.
struct Tap {
    int at = 0, next = 0;
    Uint32 f = 0;
};

// The texels SDL's software scaling reads for `dst_n` pixels showing
// `src_n`: the nearest one, in 16.16 steps from half a step in; or, smooth,
// the two about each pixel's centre with a weight in sevenths of a bit
// (the first and last texel alone at the ends).
std::vector<Tap> taps(int src_n, int dst_n, bool smooth) {
    std::vector<Tap> out(size_t(std::max(dst_n, 0)));
    if (src_n == dst_n) {
        for (int i = 0; i < dst_n; ++i) out[size_t(i)] = {i, i, 0};
        return out;
    }
    if (!smooth) {
        const Uint32 inc = (Uint32(src_n) << 16) / Uint32(dst_n);
        Uint32 pos = inc / 2;
        for (Tap& t : out) {
            t.at = t.next = std::min(int(pos >> 16), src_n - 1);
            pos += inc;
        }
        return out;
    }
    const Sint64 step = (Sint64(src_n) << 16) / dst_n;
    Sint64 pos = (Sint64(1 << 15) * src_n) / dst_n - (1 << 15);
    for (Tap& t : out) {
        const Sint64 at = pos >> 16;
        if (pos < 0)
            t = {0, 0, 0};
        else if (at > src_n - 2)
            t = {src_n - 1, src_n - 1, 0};
        else
            t = {int(at), int(at) + 1, Uint32(pos >> 9) & 127u};
        pos += step;
    }
    return out;
}

// `shown` of the picture drawn over `onto` (both whole pixels), of which
// the part `visible` is drawn.
struct Mapping {
    SDL_Rect shown, onto, visible;
};

// The mapping SDL's software renderer draws a copy of `src` to `dst` (its
// size in whole pixels, cut towards zero) with: unscaled, or scaled and
// partly off the target, the whole of it; scaled inside the target, the
// texels under the clip, rounded to whole ones, stretched over the clipped
// destination. False when nothing is drawn.
bool sdl_mapping(SDL_Rect src, SDL_Rect dst, const SDL_Rect& clip, int target_w, int target_h, Mapping& m) {
    const bool off_target = dst.x < 0 || dst.y < 0 || dst.x + dst.w > target_w || dst.y + dst.h > target_h;
    if ((src.w == dst.w && src.h == dst.h) || off_target) {
        m = {src, dst, {}};
        return SDL_IntersectRect(&dst, &clip, &m.visible);
    }
    const double kx = double(dst.w) / src.w, ky = double(dst.h) / src.h;
    double sx0 = src.x, sy0 = src.y, sx1 = sx0 + src.w, sy1 = sy0 + src.h;
    double dx0 = dst.x - clip.x, dy0 = dst.y - clip.y, dx1 = dx0 + dst.w, dy1 = dy0 + dst.h;
    if (dx0 < 0) sx0 -= dx0 / kx, dx0 = 0;
    if (dx1 > clip.w) sx1 -= (dx1 - clip.w) / kx, dx1 = clip.w;
    if (dy0 < 0) sy0 -= dy0 / ky, dy0 = 0;
    if (dy1 > clip.h) sy1 -= (dy1 - clip.h) / ky, dy1 = clip.h;
    dx0 += clip.x, dx1 += clip.x, dy0 += clip.y, dy1 += clip.y;
    SDL_Rect s{int(std::round(sx0)), int(std::round(sy0)), int(std::round(sx1 - sx0)), int(std::round(sy1 - sy0))};
    SDL_Rect d{int(std::round(dx0)), int(std::round(dy0)), int(std::round(dx1 - dx0)), int(std::round(dy1 - dy0))};
    SDL_IntersectRect(&src, &s, &m.shown);
    if (!SDL_IntersectRect(&clip, &d, &m.onto) || m.shown.w <= 0 || m.shown.h <= 0) return false;
    m.visible = m.onto;
    return true;
}

bool same_channels(Uint32 a, Uint32 b) {
    int bpp_a, bpp_b;
    Uint32 ra, ga, ba, aa, rb, gb, bb, ab;
    return SDL_PixelFormatEnumToMasks(a, &bpp_a, &ra, &ga, &ba, &aa) && SDL_PixelFormatEnumToMasks(b, &bpp_b, &rb, &gb, &bb, &ab) &&
           bpp_a == 32 && bpp_b == 32 && ra == rb && ga == gb && ba == bb;
}
}  // namespace

bool blend_copy(SDL_Renderer* r, SDL_Surface* target, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                SDL_Color tint) {
    if (!target || !texture || target->format->BytesPerPixel != 4 || SDL_MUSTLOCK(target)) return false;
    if (tint.r != 255 || tint.g != 255 || tint.b != 255) return false;
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING) return false;
    if (SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
    if (!SDL_ISPIXELFORMAT_ALPHA(format) || !same_channels(format, target->format->format)) return false;
    SDL_GetTextureScaleMode(texture, &scale);
    SDL_Rect viewport;
    float sx = 1, sy = 1;
    int lw = 0, lh = 0;
    SDL_RenderGetViewport(r, &viewport);
    SDL_RenderGetScale(r, &sx, &sy);
    SDL_RenderGetLogicalSize(r, &lw, &lh);
    if (viewport.x != 0 || viewport.y != 0 || sx != 1 || sy != 1 || lw != 0 || lh != 0) return false;

    const SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect clip = bounds;
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_RenderGetClipRect(r, &clip);
        if (!SDL_IntersectRect(&clip, &bounds, &clip)) return true;
    }
    const SDL_Rect in_texture{0, 0, tw, th};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&src, &in_texture, &shown) || shown.w != src.w || shown.h != src.h) return false;
    // As SDL's software renderer places a copy: its corner and size cut towards zero.
    const SDL_Rect onto{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    Mapping m;
    if (onto.w <= 0 || onto.h <= 0 || !sdl_mapping(src, onto, clip, target->w, target->h, m)) return true;

    SDL_RenderFlush(r);  // what was queued lies under the picture
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) return false;
    int bpp;
    Uint32 rm, gm, bm, am;
    SDL_PixelFormatEnumToMasks(format, &bpp, &rm, &gm, &bm, &am);
    const int ashift = std::countr_zero(am);
    // Each texel's weight out of 256 from its alpha under the tint's, as
    // SDL modulates it (cut to whole steps).
    std::array<Uint32, 256> weight;
    for (Uint32 a = 0; a < 256; ++a) weight[a] = ((a * tint.a / 255) * 256 + 127) / 255;

    const bool smooth = scale != SDL_ScaleModeNearest;
    const std::vector<Tap> cols = taps(m.shown.w, m.onto.w, smooth), rows = taps(m.shown.h, m.onto.h, smooth);
    const int x0 = m.visible.x - m.onto.x, x1 = x0 + m.visible.w;
    const auto texel_row = [&](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(locked) + size_t(m.shown.y + y) * size_t(pitch)) +
               m.shown.x;
    };
    const auto blend = [&](Uint32& out, Uint32 p) {
        const Uint32 w = weight[(p & am) >> ashift];
        // Opaque where the picture is: the alpha lane blends towards 255.
        if (w == 256)
            out = p | am;
        else if (w != 0)
            out = mix(out, p | am, w);
    };
    const bool scaled = m.shown.w != m.onto.w || m.shown.h != m.onto.h;
    // The texels the visible columns read, summed down a row pair once per row.
    const int c0 = cols[size_t(x0)].at, c1 = cols[size_t(x1 - 1)].next + 1;
    std::vector<Wide> down(smooth && scaled ? size_t(c1 - c0) : 0);
    for (int y = m.visible.y; y < m.visible.y + m.visible.h; ++y) {
        const Tap& ty = rows[size_t(y - m.onto.y)];
        const Uint32* line = texel_row(ty.at);
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch) + m.onto.x;
        if (down.empty()) {
            for (int x = x0; x < x1; ++x) blend(out[x], line[cols[size_t(x)].at]);
            continue;
        }
        const Uint32* below = texel_row(ty.next);
        const Uint64 fb = ty.f, fa = 128 - fb;
        for (int c = c0; c < c1; ++c) {
            const Wide a = widen(line[c]), b = widen(below[c]);
            down[size_t(c - c0)] = {a.lo * fa + b.lo * fb, a.hi * fa + b.hi * fb};
        }
        for (int x = x0; x < x1; ++x) {
            const Tap& tx = cols[size_t(x)];
            blend(out[x], narrow(down[size_t(tx.at - c0)], down[size_t(tx.next - c0)], tx.f));
        }
    }
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace eng
