#pragma once
// A band of a picture only needs the shapes that reach into it. The
// rasterizer reads and outlines every shape of the file for every band it
// draws, which for a wall of dots and tiles is half a band's time; the
// plain shapes (circles, ellipses, rectangles) lying wholly above or below
// the band are left out first.
#include <string>

namespace eng {

// The SVG without the circle, ellipse and rect elements whose extent lies
// wholly outside rows [y0, y1) of the root's user space, widened by
// `margin` for strokes. Only shapes nothing transforms are left out (no
// transform on them or around them, not inside defs, clip paths, masks,
// patterns, symbols, markers or a nested svg) and that nothing can draw
// again (no id); anything it cannot read is kept, and text it cannot follow
// comes back as it was.
std::string without_shapes_outside(const std::string& svg, double y0, double y1, double margin);

}  // namespace eng
