#pragma once
// Which SDL renderer draws the window. An accelerated one where a GPU is
// behind it; where GL would be drawn by a rasterizer on the CPU (a virtual
// display, a machine without a GPU driver), SDL's own software renderer,
// drawing straight into the window's framebuffer: the same pixels at a
// fraction of the memory (the CPU rasterizer's libraries alone are some
// 60 MB) and a quicker start.
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

/// Never null unless no renderer at all can be made (SDL_GetError says why).
SDL_Renderer* create_window_renderer(SDL_Window* window);

/// The CPU rasterizer behind this renderer ("llvmpipe (LLVM 15...)", or the
/// name of SDL's software renderer), or "" when it draws on a GPU.
std::string software_rasterizer(SDL_Renderer* renderer);

}  // namespace eng
