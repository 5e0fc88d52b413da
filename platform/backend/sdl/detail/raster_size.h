#pragma once
// The pixel sizes SVG pictures are rasterized at. A picture is drawn at
// whatever size its object has this frame; rounding that up to a few fixed
// steps per octave means a bar that grows every frame is rasterized once
// per step, not once per frame, and is never drawn more than an eighth
// larger than its pixels.
namespace eng {

constexpr int kMaxRasterSize = 4096;

// Smallest step >= px (at least 1, at most kMaxRasterSize).
int raster_bucket(float px);
// px rounded, held to 1..kMaxRasterSize like the steps: a picture drawn
// larger (a huge picture, a camera close up) is drawn scaled from that.
int raster_exact(float px);

}  // namespace eng

#include <string>

namespace eng {

// The SVG text with its root element sized w x h pixels and told to stretch
// to that shape: the rasterizer only scales uniformly, and a bar drawn four
// times its width must still be sharp. "" when the text has no root element.
std::string svg_with_size(const std::string& svg, int w, int h);

// The same, but only pixel rows [y0, y0 + band_h) of the picture drawn at
// w x h, as an SVG of w x band_h: bands rasterized side by side and stacked
// give the whole picture. "" when the text has no root element or viewBox
// that can be read.
std::string svg_band(const std::string& svg, int w, int h, int y0, int band_h);

}  // namespace eng
