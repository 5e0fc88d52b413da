#pragma once
// Small drawing helpers over SDL_RenderGeometry shared by the renderer's
// parts: textured quads with a tint and filled rounded rectangles.
#include <SDL.h>

#include <array>

#include "platform/core/math.h"

namespace eng {

SDL_Color to_sdl(Color c);
Color shade(Color c, float factor);  // darker (< 1) or lighter, alpha kept

// Corners in target pixels and texture coordinates, in the draw list's
// corner order; `texture` null fills with the colour. `target`, if given,
// is the software renderer's own surface: an upright copy scaled or under a
// lowered alpha is then blended into its pixels directly.
void draw_quad(SDL_Renderer* r, SDL_Texture* texture, const std::array<Vec2, 4>& corners,
               const std::array<Vec2, 4>& uv, Color tint, SDL_Surface* target = nullptr);
// A target rectangle's corners in the draw list's order.
std::array<Vec2, 4> corners_of(SDL_FRect rect);
// An upright picture in a target rectangle.
void draw_rect(SDL_Renderer* r, SDL_Texture* texture, SDL_FRect dst, Color tint, SDL_Surface* target = nullptr);
// Whether a quad (bottom-left, bottom-right, top-right, top-left on the
// target) is an upright rectangle, possibly mirrored.
bool upright(const std::array<Vec2, 4>& corners);
// The target rectangle an upright quad covers, however it is mirrored.
SDL_FRect upright_rect(const std::array<Vec2, 4>& corners);
// A texture always drawn with nearest sampling, however it is scaled (the
// missing-picture checker); others are sampled smoothly unless copied at
// about their own size.
void keep_sharp(SDL_Texture* texture);
// `target`, if given, is the software renderer's own surface: a
// see-through colour is then blended into its pixels directly.
void fill_rounded(SDL_Renderer* r, SDL_FRect rect, float radius, Color color, SDL_Surface* target = nullptr);

}  // namespace eng
