#pragma once
// A drawn surface turned into a texture ready to draw with alpha and smooth
// scaling; the surface is freed. Both picture and text caches end here.
#include <SDL.h>

#include <vector>

#include "platform/backend/sdl/detail/target_blend.h"

namespace eng {

struct SurfaceTexture {
    SDL_Texture* texture = nullptr;  // null when the surface was null or upload failed
    int w = 0, h = 0;
};

// The renderer's own pixel format for pictures with alpha (0 when it has
// none): a texture in it is drawn by copying pixels as they are instead of
// reordering their channels on every frame.
inline Uint32 native_format(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0 &&
        SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[0]))
        return info.texture_formats[0];
    return 0;
}

// Textures on SDL's software renderer are made for streaming: it hands out
// their pixels without a copy, so a scaled or fading picture can be
// blended into the target by our own code (target_blend.h). The memory is
// the same; elsewhere a streaming texture may keep a second copy, so they
// stay static.
inline int texture_access(SDL_Renderer* renderer) {
    return software_renderer(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

inline void ready_to_draw(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

inline SurfaceTexture texture_from_surface(SDL_Renderer* renderer, SDL_Surface* s) {
    SurfaceTexture out;
    if (!s) return out;
    // Pictures come in that format already (converted by the rasterizer);
    // text does not.
    Uint32 native = native_format(renderer);
    if (native && s->format->format != native) {
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, native, 0)) {
            SDL_FreeSurface(s);
            s = converted;
        }
    }
    if (texture_access(renderer) == SDL_TEXTUREACCESS_STREAMING && SDL_ISPIXELFORMAT_ALPHA(s->format->format)) {
        out.texture = SDL_CreateTexture(renderer, s->format->format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
        if (out.texture && SDL_UpdateTexture(out.texture, nullptr, s->pixels, s->pitch) != 0) {
            SDL_DestroyTexture(out.texture);
            out.texture = nullptr;
        }
    }
    if (!out.texture) out.texture = SDL_CreateTextureFromSurface(renderer, s);
    out.w = s->w;
    out.h = s->h;
    SDL_FreeSurface(s);
    if (out.texture) ready_to_draw(out.texture);
    return out;
}

// Bands of one picture (as wide, in one format), top to bottom, copied
// straight into one texture; the bands are freed.
inline SurfaceTexture texture_from_bands(SDL_Renderer* renderer, std::vector<SDL_Surface*>& bands) {
    SurfaceTexture out;
    int h = 0;
    for (SDL_Surface* b : bands) h += b->h;
    if (!bands.empty())
        out.texture = SDL_CreateTexture(renderer, bands[0]->format->format, texture_access(renderer), bands[0]->w, h);
    int y = 0;
    for (SDL_Surface* b : bands) {
        SDL_Rect rows{0, y, b->w, b->h};
        if (out.texture && SDL_UpdateTexture(out.texture, &rows, b->pixels, b->pitch) != 0) {
            SDL_DestroyTexture(out.texture);
            out.texture = nullptr;
        }
        y += b->h;
        SDL_FreeSurface(b);
    }
    bands.clear();
    if (out.texture) {
        ready_to_draw(out.texture);
        SDL_QueryTexture(out.texture, nullptr, nullptr, &out.w, &out.h);
    }
    return out;
}

}  // namespace eng
