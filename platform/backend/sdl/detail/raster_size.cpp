#include "platform/backend/sdl/detail/raster_size.h"

#include <cmath>

namespace eng {

int raster_bucket(float px) {
    if (!(px > 1)) return 1;  // also catches NaN
    if (px >= kMaxRasterSize) return kMaxRasterSize;
    int need = int(std::ceil(px - 1e-3f));
    if (need <= 16) return need;  // tiny pictures: exact, they are cheap
    int octave = 1;
    while (octave * 2 <= need) octave *= 2;
    int step = octave / 8;
    return (need + step - 1) / step * step;
}

int raster_exact(float px) {
    if (!(px > 1)) return 1;  // also catches NaN
    if (px >= kMaxRasterSize) return kMaxRasterSize;
    return int(std::lround(px));
}

}  // namespace eng

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/assets/asset_library.h"
#include "platform/assets/svg_header.h"
#include "platform/backend/sdl/detail/svg_cull.h"

namespace eng {

namespace {

struct ViewBox {
    double x = 0, y = 0, w = 0, h = 0;
};

// The root element's viewBox, or the drawing's own size when it has none.
std::optional<ViewBox> view_box(const std::string& svg, const SvgRoot& root) {
    if (const SvgAttribute* box = root.find("viewBox")) {
        auto v = svg_view_box(box->value);
        if (!v || !((*v)[2] > 0) || !((*v)[3] > 0)) return std::nullopt;
        return ViewBox{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
    }
    auto own = svg_pixel_size(svg);
    if (!own) return std::nullopt;
    return ViewBox{0, 0, double(own->x), double(own->y)};
}

// The SVG with its root element w x h pixels, stretched over `shown`.
std::string sized(const std::string& svg, int w, int h, const ViewBox* shown) {
    auto root = svg_root(svg);
    if (!root) return "";
    // A viewBox that does not read would draw nothing, or who knows what.
    const SvgAttribute* own_box = root->find("viewBox");
    if (own_box && !view_box(svg, *root)) return "";
    // Without a viewBox the drawing's own size is its coordinate system; a
    // band replaces the root's viewBox with its part of it.
    const bool new_box = shown || !own_box;
    std::string extra;
    if (new_box) {
        std::optional<ViewBox> v = shown ? *shown : view_box(svg, *root);
        if (!v) return "";
        char box[160];
        std::snprintf(box, sizeof box, " viewBox=\"%.9g %.9g %.9g %.9g\"", v->x, v->y, v->w, v->h);
        extra = box;
    }
    // The tag written again from its attributes, each value quoted, without
    // what the new size replaces: whatever the file wrote between them (no
    // space, a bare name, "x=") cannot run into what is added.
    std::string tag = "<svg";
    for (const SvgAttribute& a : root->attributes) {
        const bool replaced = a.name == "width" || a.name == "height" || a.name == "preserveAspectRatio" ||
                              (new_box && a.name == "viewBox");
        if (replaced) continue;
        const char quote = a.value.find('"') == std::string_view::npos ? '"' : '\'';
        if (a.value.find(quote) != std::string_view::npos) continue;  // both quotes: no value XML can hold
        tag += ' ';
        tag += a.name;
        tag += '=';
        tag += quote;
        tag += a.value;
        tag += quote;
    }
    tag += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" preserveAspectRatio=\"none\"" + extra;
    if (root->self_closing) tag += "/";
    return svg.substr(0, root->open) + tag + svg.substr(root->close);
}

}  // namespace

std::string svg_with_size(const std::string& svg, int w, int h) { return sized(svg, w, h, nullptr); }

std::string svg_band(const std::string& svg, int w, int h, int y0, int band_h) {
    if (w <= 0 || h <= 0 || band_h <= 0 || y0 < 0 || y0 > h - band_h) return "";
    auto root = svg_root(svg);
    if (!root) return "";
    std::optional<ViewBox> whole = view_box(svg, *root);
    if (!whole) return "";
    ViewBox band = *whole;
    band.y = whole->y + whole->h * y0 / h;
    band.h = whole->h * band_h / h;
    // What lies wholly outside the band is left out (strokes reach a little past a shape).
    const double margin = std::max(8.0, whole->h * 0.02);
    return sized(without_shapes_outside(svg, band.y, band.y + band.h, margin), w, band_h, &band);
}

}  // namespace eng
