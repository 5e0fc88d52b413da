/*
 * Draws one picture twice, once through SDL's software renderer and once through eng::blend_copy,
 * onto targets filled alike, and measures how far the results differ. A Side builds the target,
 * renderer and texture for one of the two, and largest_difference reduces two finished targets to
 * a single number. The first test runs a table of copies and allows two steps in a channel. The
 * second hands blend_copy requests it has to turn down and checks that the target stays as it was.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/sdl/detail/target_blend.h"

namespace {

// A picture of odd size with every kind of texel: opaque and fully
// transparent stripes, soft alpha ramps and hard colour edges.
constexpr int kPicW = 37, kPicH = 23;

// The order of the tests decides the crossings: at x 4, y 3 the transparent column wins over the
// opaque row.
Uint32 texel(const SDL_PixelFormat* f, int x, int y) {
    if (x % 9 == 4) return SDL_MapRGBA(f, 0, 0, 0, 0);
    if (y % 7 == 3) return SDL_MapRGBA(f, 250, 240, 10, 255);
    // Alpha climbs from 0 in the left column to 255 in the right one, with odd rows 30 higher: x
    // 18 gives 127 in row 0 and 157 in row 1. The cap comes before the cast, or 285 would wrap
    // round to 29.
    const Uint8 a = Uint8(std::min(255, (x * 255) / (kPicW - 1) + (y % 2) * 30));
    return SDL_MapRGBA(f, Uint8(x * 7), Uint8(255 - y * 11), Uint8((x * y) % 256), a);
}

// Reads two or four bytes a pixel and no other size; the two-byte case serves the 16-bit target.
// Rows are stepped by the pitch, in bytes, since a surface may pad them.
Uint32 pixel_at(const SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    return s->format->BytesPerPixel == 2 ? *reinterpret_cast<const Uint16*>(p) : *reinterpret_cast<const Uint32*>(p);
}

// One side of the comparison: a target under a software renderer, with the
// picture as a streaming texture in it.
struct Side {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;

    Side(Uint32 target_format, int access, SDL_ScaleMode scale) {
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, target_format);
        for (int y = 0; y < target->h; ++y)
            for (int x = 0; x < target->w; ++x) {
                SDL_Rect one{x, y, 1, 1};
                // The ground is opaque but differs from pixel to pixel, with blue in checks of 8
                // by 8, so a blend that reads the wrong target pixel shows up in the comparison.
                SDL_FillRect(target, &one, SDL_MapRGBA(target->format, Uint8(x * 4), Uint8(y * 5), (x / 8 + y / 8) % 2 ? 200 : 30, 255));
            }
        renderer = SDL_CreateSoftwareRenderer(target);
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        // The texture takes the first format the renderer lists, and the texels below are mapped
        // in that same format. The upload's pitch of kPicW * 4 bytes relies on it having four
        // bytes a texel.
        picture = SDL_CreateTexture(renderer, info.texture_formats[0], access, kPicW, kPicH);
        SDL_PixelFormat* f = SDL_AllocFormat(info.texture_formats[0]);
        std::vector<Uint32> pixels(kPicW * kPicH);
        for (int y = 0; y < kPicH; ++y)
            for (int x = 0; x < kPicW; ++x) pixels[size_t(y * kPicW + x)] = texel(f, x, y);
        SDL_FreeFormat(f);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), kPicW * 4);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture, scale);
    }
    ~Side() {
        // The order matters: destroying a renderer also frees its textures, and the software
        // renderer draws into a surface it does not own, so the surface goes last.
        SDL_DestroyTexture(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    // A null rectangle turns clipping off. The clip lives in the renderer, which is also the only
    // way blend_copy is told of it.
    void clip(const SDL_Rect* c) { SDL_RenderSetClipRect(renderer, c); }
};

// The largest difference in any channel between the two targets (the
// unused byte of a target without alpha left out).
int largest_difference(const SDL_Surface* a, const SDL_Surface* b) {
    int most = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            Uint8 p[4], q[4];
            // SDL_GetRGBA reports alpha 255 for a format without alpha, so that channel then
            // differs by 0 whatever the unused byte holds.
            SDL_GetRGBA(pixel_at(a, x, y), a->format, &p[0], &p[1], &p[2], &p[3]);
            SDL_GetRGBA(pixel_at(b, x, y), b->format, &q[0], &q[1], &q[2], &q[3]);
            for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(int(p[c]) - int(q[c])));
        }
    return most;
}

struct CopyCase {
    const char* name;
    SDL_Rect src;
    // In target pixels; it may have fractions and may reach beyond the target or the view.
    SDL_FRect dst;
    Uint8 alpha;
    SDL_ScaleMode scale;
    bool clipped;  // to the view {5, 4, 50, 38}
    Uint32 target_format;
};

TEST(TargetCopy, BlendsAsSdlsOwnCopyToWithinTwoSteps) {
    const SDL_Rect whole{0, 0, kPicW, kPicH};
    const CopyCase cases[] = {
        {"at its own size under a lowered alpha", whole, {6.4f, 7.7f, kPicW, kPicH}, 128, SDL_ScaleModeLinear, false,
         SDL_PIXELFORMAT_ARGB8888},
        {"onto a window's surface, without alpha", whole, {6, 7, kPicW, kPicH}, 90, SDL_ScaleModeLinear, false,
         SDL_PIXELFORMAT_RGB888},
        {"shrunk smoothly", whole, {3.5f, 2.2f, 29.6f, 17.3f}, 255, SDL_ScaleModeLinear, false, SDL_PIXELFORMAT_ARGB8888},
        {"grown smoothly and fading", whole, {2, 3, 53.9f, 40.2f}, 200, SDL_ScaleModeLinear, false,
         SDL_PIXELFORMAT_ARGB8888},
        {"shrunk a little with the nearest texel", whole, {9, 9, 33, 21}, 255, SDL_ScaleModeNearest, false,
         SDL_PIXELFORMAT_ARGB8888},
        {"grown, clipped at the view's edges", whole, {-3.2f, 1.5f, 61.7f, 44.1f}, 255, SDL_ScaleModeLinear, true,
         SDL_PIXELFORMAT_ARGB8888},
        {"shrunk, clipped on every side", whole, {2, 1, 57, 46}, 160, SDL_ScaleModeLinear, true, SDL_PIXELFORMAT_RGB888},
        {"partly off the target", whole, {-11.6f, 30.2f, 45.3f, 27.9f}, 255, SDL_ScaleModeLinear, false,
         SDL_PIXELFORMAT_ARGB8888},
        {"a strip one texel wide, grown", {5, 2, 1, 9}, {20, 10, 7, 19}, 255, SDL_ScaleModeLinear, false,
         SDL_PIXELFORMAT_ARGB8888},
        {"part of the picture, nearest, fading", {10, 4, 17, 13}, {30, 20, 23, 18}, 77, SDL_ScaleModeNearest, true,
         SDL_PIXELFORMAT_ARGB8888},
        {"part of the picture, grown, cut by the view's corner", {10, 4, 17, 13}, {40.5f, 30.2f, 23.4f, 17.9f}, 255,
         SDL_ScaleModeLinear, true, SDL_PIXELFORMAT_ARGB8888},
    };
    // Has to match the view named in CopyCase. Its right edge is 55 and its bottom 42, so the
    // grown copy from -3.2 to 58.5 across is cut on both sides.
    const SDL_Rect view{5, 4, 50, 38};
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are built anew for each case, so nothing drawn by an earlier one is left in
        // the targets.
        Side sdl(c.target_format, SDL_TEXTUREACCESS_STREAMING, c.scale), ours(c.target_format, SDL_TEXTUREACCESS_STREAMING, c.scale);
        if (c.clipped) sdl.clip(&view), ours.clip(&view);
        // SDL takes the alpha from the texture, blend_copy from its tint, where white leaves the
        // colours alone.
        SDL_SetTextureAlphaMod(sdl.picture, c.alpha);
        SDL_RenderCopyF(sdl.renderer, sdl.picture, &c.src, &c.dst);
        // SDL may queue the copy; the flush makes it reach the surface before the pixels are read
        // directly.
        SDL_RenderFlush(sdl.renderer);
        // A refusal stops the test here, since comparing an undrawn target would say nothing about
        // the blending.
        ASSERT_TRUE(eng::blend_copy(ours.renderer, ours.target, ours.picture, c.src, c.dst, {255, 255, 255, c.alpha}));
        EXPECT_LE(largest_difference(sdl.target, ours.target), 2);
    }
}

TEST(TargetCopy, LeavesToSdlWhatItCannotBlendTheSame) {
    // Each row departs from an acceptable request in one respect only, so a refusal can be put
    // down to that.
    struct Refusal {
        const char* name;
        int access;
        Uint32 target_format;
        SDL_Color tint;
        SDL_BlendMode mode;
    };
    const Refusal refusals[] = {
        {"a static texture, whose pixels are not handed out", SDL_TEXTUREACCESS_STATIC, SDL_PIXELFORMAT_ARGB8888,
         {255, 255, 255, 128}, SDL_BLENDMODE_BLEND},
        {"a 16-bit target", SDL_TEXTUREACCESS_STREAMING, SDL_PIXELFORMAT_RGB565, {255, 255, 255, 128}, SDL_BLENDMODE_BLEND},
        {"a tint with a colour", SDL_TEXTUREACCESS_STREAMING, SDL_PIXELFORMAT_ARGB8888, {255, 128, 255, 255},
         SDL_BLENDMODE_BLEND},
        {"another blend mode", SDL_TEXTUREACCESS_STREAMING, SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 128},
         SDL_BLENDMODE_ADD},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        Side side(r.target_format, r.access, SDL_ScaleModeLinear);
        // Replaces the blend mode that Side's constructor set.
        SDL_SetTextureBlendMode(side.picture, r.mode);
        const SDL_Surface* before = SDL_DuplicateSurface(side.target);
        const SDL_Rect src{0, 0, kPicW, kPicH};
        EXPECT_FALSE(eng::blend_copy(side.renderer, side.target, side.picture, src, {3, 3, 50, 30}, r.tint));
        // Not even one step is allowed: if part were drawn before the refusal, a copy by SDL
        // afterwards would blend that part twice.
        EXPECT_EQ(largest_difference(before, side.target), 0);
        SDL_FreeSurface(const_cast<SDL_Surface*>(before));
    }
}

}  // namespace
