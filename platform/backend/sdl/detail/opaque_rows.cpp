/*
 * Reduces each pixel row to one inset, the same from both sides, so that covers() can test a
 * rectangle from the insets alone, without reading pixels again.
 */
#include "platform/backend/sdl/detail/opaque_rows.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

bool OpaqueRows::covers(int x0, int y0, int x1, int y1) const {
    if (x0 < 0 || y0 < 0 || x1 > w || y1 > int(inset.size()) || x0 >= x1 || y0 >= y1) return false;
    for (int y = y0; y < y1; ++y) {
        int in = inset[size_t(y)];
        if (in == kNone || x0 < in || x1 > w - in) return false;
    }
    return true;
}

std::shared_ptr<const OpaqueRows> opaque_rows_of(const SDL_Surface* s) {
    auto rows = std::make_shared<OpaqueRows>();
    rows->w = s->w;
    rows->inset.resize(size_t(s->h), OpaqueRows::kNone);
    bool any = false;
    for (int y = 0; y < s->h; ++y) {
        // RGBA32: the bytes R, G, B, A in memory order.
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        int in = 0;
        // A pixel that is not fully opaque pushes the inset past itself from its nearer side: with
        // w 10, x 2 gives 3 and x 8 gives 2, leaving [3, 7).
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 255) in = std::max(in, std::min(x + 1, s->w - x));
        if (2 * in < s->w) rows->inset[size_t(y)] = in, any = true;
    }
    return any ? rows : nullptr;
}

std::shared_ptr<const OpaqueRows> opaque_rows_of_bands(const std::vector<OpaqueBand>& bands) {
    auto rows = std::make_shared<OpaqueRows>();
    bool any = false;
    for (const OpaqueBand& b : bands) {
        rows->w = b.w;
        // Rows whose size does not match the band's are not used; the fallback still adds b.h
        // entries, so inset keeps one per picture row.
        if (b.rows && b.rows->w == b.w && int(b.rows->inset.size()) == b.h)
            rows->inset.insert(rows->inset.end(), b.rows->inset.begin(), b.rows->inset.end()), any = true;
        else
            rows->inset.insert(rows->inset.end(), size_t(b.h), b.opaque ? 0 : OpaqueRows::kNone), any = any || b.opaque;
    }
    return any ? rows : nullptr;
}

}  // namespace eng
