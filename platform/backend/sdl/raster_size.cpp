/*
 * Chooses the pixel size a vector picture is rasterized at and rewrites the SVG's root tag to ask
 * for exactly that size.
 */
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

#include <cstdio>
#include <regex>

#include "platform/render/asset_library.h"

namespace eng {

std::string svg_with_size(const std::string& svg, int w, int h) {
    size_t open = svg.find("<svg");
    if (open == std::string::npos) return "";
    size_t close = svg.find('>', open);
    if (close == std::string::npos) return "";
    std::string tag = svg.substr(open, close - open);
    std::string extra;
    // Without a viewBox the drawing's own size is its coordinate system.
    if (tag.find("viewBox") == std::string::npos) {
        // Must be read from the untouched text, since width and height are stripped from the tag
        // below.
        auto own = svg_pixel_size(svg);
        if (!own) return "";
        char box[64];
        std::snprintf(box, sizeof box, " viewBox=\"0 0 %g %g\"", double(own->x), double(own->y));
        extra = box;
    }
    static const std::regex sizing(R"(\s(width|height|preserveAspectRatio)\s*=\s*("[^"]*"|'[^']*'))");
    tag = std::regex_replace(tag, sizing, "");
    // The slash of a self-closing root has to stay last, so it is taken off and put back after the
    // new attributes.
    bool self_closing = !tag.empty() && tag.back() == '/';
    if (self_closing) tag.pop_back();
    tag += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" preserveAspectRatio=\"none\"" + extra;
    if (self_closing) tag += "/";
    return svg.substr(0, open) + tag + svg.substr(close);
}

}  // namespace eng
