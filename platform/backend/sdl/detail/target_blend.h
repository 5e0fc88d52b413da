#pragma once
// See-through colours and pictures blended straight into the pixels of a
// software renderer's target. SDL's software renderer blends a filled
// rectangle one channel at a time, about 2 ns a pixel: a screen dimmed
// behind a panel cost a millisecond a frame. So does a picture copied with
// its alpha lowered (a splash fading out) or scaled smoothly (a panel
// popping in), which SDL blends through its general path, on a picture of
// 860 x 560 px. Two channels at a time in one integer it is a fraction of
// that, and the result is SDL's own to within a step or two.
#include <SDL.h>

#include <vector>

namespace eng {

// Whether `r` is SDL's software renderer (on a window or a surface).
bool software_renderer(SDL_Renderer* r);

// The window whose surface `r` draws into, if `r` is SDL's software
// renderer on a window (an off-screen one names its surface itself). The
// surface is the window's current one, `SDL_GetWindowSurface`, which a
// resize replaces.
SDL_Window* software_window(SDL_Renderer* r);

// Blends `c` (alpha below 255) over `rows` of `target` inside `clip`, after
// flushing what the renderer has queued. False when the target's pixels
// cannot be written this way (not 32 bits, or locked away), so the caller
// draws with SDL instead.
bool blend_rows(SDL_Renderer* r, SDL_Surface* target, const SDL_Rect& clip, const std::vector<SDL_FRect>& rows,
                SDL_Color c);

// Copies `src` of `texture` to `dst` on `target` as SDL's software renderer
// copies it unturned and unflipped, blended (SDL_BLENDMODE_BLEND) under the
// alpha of `tint`, scaled with the texture's own sampling, inside the
// renderer's clip, after flushing what it has queued. The same pixels to
// within a step or two. False when it cannot (a texture whose pixels cannot
// be read without a copy, that is, not a streaming one; a tint with a
// colour; another blend mode; not 32 bits, or other channels, than the
// target; a viewport or scale of the renderer's own), so the caller copies
// with SDL instead.
bool blend_copy(SDL_Renderer* r, SDL_Surface* target, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                SDL_Color tint);

}  // namespace eng
