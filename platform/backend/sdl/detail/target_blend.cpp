#include "platform/backend/sdl/detail/target_blend.h"

#include <algorithm>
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

}  // namespace eng
