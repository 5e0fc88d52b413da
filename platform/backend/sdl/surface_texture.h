#pragma once
// A drawn surface turned into a texture ready to draw with alpha and smooth
// scaling; the surface is freed. Both picture and text caches end here.
#include <SDL.h>

namespace eng {

struct SurfaceTexture {
    SDL_Texture* texture = nullptr;  // null when the surface was null or upload failed
    int w = 0, h = 0;
};

inline SurfaceTexture texture_from_surface(SDL_Renderer* renderer, SDL_Surface* s) {
    SurfaceTexture out;
    if (!s) return out;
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
