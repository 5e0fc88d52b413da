#pragma once
// Where a picture lets nothing behind it show, row by row, so that what a
// panel hides (a notice's board over a menu still moving) need not be drawn,
// nor count as a change of the picture on screen.
#include <memory>
#include <vector>

struct SDL_Surface;

namespace eng {

struct OpaqueRows {
    static constexpr int kNone = -1;  // the row's middle lets something through
    int w = 0;
    // For each row, the inset from both sides within which every pixel is
    // opaque, or kNone: the widest such span about the row's middle (a
    // board's wood beside a window cut in it is not counted).
    std::vector<int> inset;

    // Whether every pixel of [x0, x1) x [y0, y1) is opaque (false for
    // anything reaching outside the picture).
    bool covers(int x0, int y0, int x1, int y1) const;
};

// The rows of an RGBA32 surface; null when no row has an opaque middle.
std::shared_ptr<const OpaqueRows> opaque_rows_of(const SDL_Surface* s);

// The rows of a picture made in bands, top to bottom, from each band's rows
// (null: none opaque, unless that band is wholly opaque) and height.
struct OpaqueBand {
    const OpaqueRows* rows = nullptr;
    bool opaque = false;
    int w = 0, h = 0;
};
std::shared_ptr<const OpaqueRows> opaque_rows_of_bands(const std::vector<OpaqueBand>& bands);

}  // namespace eng
