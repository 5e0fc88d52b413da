#pragma once
// A drawn surface turned into a texture ready to draw with alpha and smooth
// scaling; the surface is freed. Both picture and text caches end here.
#include <SDL.h>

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
    out.texture = SDL_CreateTextureFromSurface(renderer, s);
    out.w = s->w;
    out.h = s->h;
    SDL_FreeSurface(s);
    if (out.texture) {
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    }
    return out;
}

}  // namespace eng
