#pragma once
// A see-through colour blended straight into the pixels of a software
// renderer's target. SDL's software renderer blends a filled rectangle one
// channel at a time, about 2 ns a pixel: a screen dimmed behind a panel
// cost a millisecond a frame. Two channels at a time in one integer it is
// a fraction of that, and the result is the same to within one step.
#include <SDL.h>

#include <vector>

namespace eng {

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

}  // namespace eng
