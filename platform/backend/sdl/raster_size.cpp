#include "platform/backend/sdl/raster_size.h"

#include <cmath>

namespace eng {

int raster_bucket(float px) {
    if (!(px > 1)) return 1;  // also catches NaN
    if (px >= kMaxRasterSize) return kMaxRasterSize;
    // The tolerance keeps float noise from costing a pixel: 24.0005 gives 24, not 25.
    int need = int(std::ceil(px - 1e-3f));
    if (need <= 16) return need;  // tiny pictures: exact, they are cheap
    int octave = 1;
    while (octave * 2 <= need) octave *= 2;
    // Eight steps per octave: 100 lies in the octave from 64, so the step is 8 and the result 104;
    // 17 becomes 18.
    int step = octave / 8;
    return (need + step - 1) / step * step;
}

}  // namespace eng

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <utility>

#include "platform/backend/sdl/svg_cull.h"
#include "platform/render/asset_library.h"

namespace eng {

namespace {

struct ViewBox {
    double x = 0, y = 0, w = 0, h = 0;
};

// The root element's viewBox, or the drawing's own size when it has none.
std::optional<ViewBox> view_box(const std::string& svg, const std::string& tag) {
    static const std::regex box(R"(\sviewBox\s*=\s*["']\s*([-+.\deE]+)[\s,]+([-+.\deE]+)[\s,]+([-+.\deE]+)[\s,]+([-+.\deE]+)\s*["'])");
    std::smatch m;
    if (std::regex_search(tag, m, box)) {
        ViewBox v{std::atof(m[1].str().c_str()), std::atof(m[2].str().c_str()), std::atof(m[3].str().c_str()),
                  std::atof(m[4].str().c_str())};
        if (v.w > 0 && v.h > 0) return v;
        return std::nullopt;
    }
    if (tag.find("viewBox") != std::string::npos) return std::nullopt;
    auto own = svg_pixel_size(svg);
    if (!own) return std::nullopt;
    return ViewBox{0, 0, double(own->x), double(own->y)};
}

// Where the root element's start tag is: from its '<' to (not including) its '>'.
std::optional<std::pair<size_t, size_t>> root_tag(const std::string& svg) {
    size_t open = svg.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    size_t close = svg.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    return std::pair{open, close};
}

// The SVG with its root element w x h pixels, stretched over `shown`.
std::string sized(const std::string& svg, int w, int h, const ViewBox* shown) {
    auto root = root_tag(svg);
    if (!root) return "";
    const auto [open, close] = *root;
    std::string tag = svg.substr(open, close - open);
    std::string extra;
    // Without a viewBox the drawing's own size is its coordinate system; a
    // band replaces the root's viewBox with its part of it.
    if (shown || tag.find("viewBox") == std::string::npos) {
        std::optional<ViewBox> v = shown ? *shown : view_box(svg, tag);
        if (!v) return "";
        static const std::regex old_box(R"(\sviewBox\s*=\s*("[^"]*"|'[^']*'))");
        tag = std::regex_replace(tag, old_box, "");
        char box[160];
        std::snprintf(box, sizeof box, " viewBox=\"%.9g %.9g %.9g %.9g\"", v->x, v->y, v->w, v->h);
        extra = box;
    }
    static const std::regex sizing(R"(\s(width|height|preserveAspectRatio)\s*=\s*("[^"]*"|'[^']*'))");
    tag = std::regex_replace(tag, sizing, "");
    bool self_closing = !tag.empty() && tag.back() == '/';
    if (self_closing) tag.pop_back();
    tag += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" preserveAspectRatio=\"none\"" + extra;
    if (self_closing) tag += "/";
    return svg.substr(0, open) + tag + svg.substr(close);
}

}  // namespace

std::string svg_with_size(const std::string& svg, int w, int h) { return sized(svg, w, h, nullptr); }

std::string svg_band(const std::string& svg, int w, int h, int y0, int band_h) {
    if (w <= 0 || h <= 0 || band_h <= 0 || y0 < 0 || y0 + band_h > h) return "";
    auto root = root_tag(svg);
    if (!root) return "";
    std::optional<ViewBox> whole = view_box(svg, svg.substr(root->first, root->second - root->first));
    if (!whole) return "";
    ViewBox band = *whole;
    band.y = whole->y + whole->h * y0 / h;
    band.h = whole->h * band_h / h;
    // What lies wholly outside the band is left out (strokes reach a little past a shape).
    const double margin = std::max(8.0, whole->h * 0.02);
    return sized(without_shapes_outside(svg, band.y, band.y + band.h, margin), w, band_h, &band);
}

}  // namespace eng
