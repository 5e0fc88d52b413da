#include "platform/backend/sdl/detail/target_blend.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace eng {

bool software_renderer(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return r && SDL_GetRendererInfo(r, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

SDL_Window* software_window(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (!software_renderer(r) || SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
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

// The weight out of 256 of a texel of alpha `a` under a tint's alpha `t`:
// a * t / 255^2, rounded.
Uint32 weight_of(Uint32 a, Uint32 t) { return (((a * t) >> 1) * 516 + 32768) >> 16; }

// The rows below work several pixels at a time where the processor has
// SSE2 (every x86-64 one), each pixel's four channels as 16-bit lanes; the
// plain loops after them are the same sums, one pixel at a time.

// Blends `n` pixels of `src` over `out`, each by its own alpha under the
// tint's `t`; the target's alpha lane (if it has one) blends towards opaque.
void blend_row(Uint32* out, const Uint32* src, int n, Uint32 t, Uint32 am, int ashift) {
    int i = 0;
#ifdef __SSE2__
    if (ashift == 24) {
        const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(int(am)), full = _mm_set1_epi16(256);
        const __m128i tint = _mm_set1_epi32(int(t)), k = _mm_set1_epi32(516), half = _mm_set1_epi32(32768);
        for (; i + 4 <= n; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
            const __m128i at = _mm_madd_epi16(_mm_srli_epi32(s, 24), tint);
            const __m128i w = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_srli_epi32(at, 1), k), half), 16);
            const __m128i w2 = _mm_or_si128(w, _mm_slli_epi32(w, 16));
            const __m128i wl = _mm_unpacklo_epi32(w2, w2), wh = _mm_unpackhi_epi32(w2, w2);
            const __m128i so = _mm_or_si128(s, alpha);
            const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(so, zero), wl),
                                             _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, wl)));
            const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(so, zero), wh),
                                             _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, wh)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
        }
    }
#endif
    for (; i < n; ++i) out[i] = mix(out[i], src[i] | am, weight_of((src[i] & am) >> ashift, t));
}

// Two rows of `n` texels summed channel by channel, `b` weighing `fb` of
// 128 (15-bit sums, four a texel): the first half of a smooth sample.
void sum_down(Uint16* out, const Uint32* a, const Uint32* b, int n, Uint32 fb) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), wa = _mm_set1_epi16(short(128 - fb)), wb = _mm_set1_epi16(short(fb));
    for (; i + 4 <= n; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i),
                         _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(x, zero), wa), _mm_mullo_epi16(_mm_unpacklo_epi8(y, zero), wb)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i + 8),
                         _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(x, zero), wa), _mm_mullo_epi16(_mm_unpackhi_epi8(y, zero), wb)));
    }
#endif
    for (; i < n; ++i)
        for (int c = 0; c < 4; ++c)
            out[4 * i + c] = Uint16(((a[i] >> (8 * c)) & 255u) * (128 - fb) + ((b[i] >> (8 * c)) & 255u) * fb);
}

// Where one destination pixel along an axis reads the picture: texel `at`,
// and `next` weighing `f` of 128 when sampled smoothly.
struct Tap {
    int at = 0, next = 0;
    Uint32 f = 0;
};

// Pixels across a row of sums: each tap's texel and the one after it
// mixed, the second weighing `f` of 128, and cut to whole steps once, as
// SDL's smooth scaling does. `sums` holds a texel more than the taps read.
void sum_across(Uint32* out, const Uint16* sums, const Tap* taps, int n) {
    int i = 0;
#ifdef __SSE2__
    const auto one = [&](const Tap& t) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + 4 * t.at));
        const __m128i pairs = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
        return _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32(int((t.f << 16) | (128 - t.f)))), 14);
    };
    for (; i + 2 <= n; i += 2) {
        const __m128i p = _mm_packs_epi32(one(taps[i]), one(taps[i + 1]));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(p, p));
    }
#endif
    for (; i < n; ++i) {
        const Uint16* s = sums + 4 * taps[i].at;
        const Uint32 f = taps[i].f;
        Uint32 p = 0;
        for (int c = 0; c < 4; ++c) p |= ((Uint32(s[c]) * (128 - f) + Uint32(s[4 + c]) * f) >> 14) << (8 * c);
        out[i] = p;
    }
}

// The texels SDL's software scaling reads for `dst_n` pixels showing
// `src_n`: the nearest one, in 16.16 steps from half a step in; or, smooth,
// the two about each pixel's centre, the second weighing out of 128 (the
// first and last texel alone at the ends).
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
// destination (those texels kept inside the picture). False when nothing
// is drawn.
bool sdl_mapping(SDL_Rect src, SDL_Rect dst, const SDL_Rect& clip, const SDL_Rect& picture, int target_w, int target_h,
                 Mapping& m) {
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
    SDL_IntersectRect(&picture, &s, &m.shown);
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
    if (onto.w <= 0 || onto.h <= 0 || !sdl_mapping(src, onto, clip, in_texture, target->w, target->h, m)) return true;

    SDL_RenderFlush(r);  // what was queued lies under the picture
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) return false;
    int bpp;
    Uint32 rm, gm, bm, am;
    SDL_PixelFormatEnumToMasks(format, &bpp, &rm, &gm, &bm, &am);
    const int ashift = std::countr_zero(am);
    const bool smooth = scale != SDL_ScaleModeNearest, scaled = m.shown.w != m.onto.w || m.shown.h != m.onto.h;
    const std::vector<Tap> cols = taps(m.shown.w, m.onto.w, smooth), rows = taps(m.shown.h, m.onto.h, smooth);
    const int x0 = m.visible.x - m.onto.x, n = m.visible.w;
    const auto texel_row = [&](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(locked) + size_t(m.shown.y + y) * size_t(pitch)) +
               m.shown.x;
    };
    // Sampled smoothly: the texels the visible columns read, summed down
    // their row pair once a row, and the taps across from the first of them.
    const int c0 = cols[size_t(x0)].at, c1 = cols[size_t(x0 + n - 1)].next + 1;
    std::vector<Uint16> down(smooth && scaled ? size_t(c1 - c0 + 1) * 4 : 0);
    std::vector<Tap> across(cols.begin() + x0, cols.begin() + x0 + n);
    for (Tap& t : across) t.at -= c0;
    std::vector<Uint32> row(scaled ? size_t(n) : 0);
    for (int y = m.visible.y; y < m.visible.y + m.visible.h; ++y) {
        const Tap& ty = rows[size_t(y - m.onto.y)];
        const Uint32* line = texel_row(ty.at);
        const Uint32* pixels = line + x0;  // unscaled
        if (scaled && smooth) {
            sum_down(down.data(), line + c0, texel_row(ty.next) + c0, c1 - c0, ty.f);
            sum_across(row.data(), down.data(), across.data(), n);
            pixels = row.data();
        } else if (scaled) {
            for (int i = 0; i < n; ++i) row[size_t(i)] = line[cols[size_t(x0 + i)].at];
            pixels = row.data();
        }
        blend_row(reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch) + m.visible.x, pixels, n,
                  tint.a, am, ashift);
    }
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace eng
