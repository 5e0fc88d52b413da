#include "platform/backend/sdl/detail/svg_cull.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace eng {

namespace {

bool is_name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

// The value of attribute `name` in the tag text, if it is there.
std::optional<std::string> attribute(const std::string& tag, const char* name) {
    const size_t n = std::strlen(name);
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || is_name_char(tag[at - 1])) continue;
        size_t i = at + n;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const size_t end = tag.find(tag[i], i + 1);
        if (end == std::string::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// A plain number (user units), as a shape's geometry in our art is written.
std::optional<double> number(const std::string& tag, const char* name) {
    auto v = attribute(tag, name);
    if (!v || v->empty()) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(v->c_str(), &end);
    if (end != v->c_str() + v->size()) return std::nullopt;  // units, percentages: kept
    return d;
}

// A coordinate that may be left out (then 0); nullopt when it is there
// but not a plain number.
std::optional<double> coordinate(const std::string& tag, const char* name) {
    if (!attribute(tag, name)) return 0.0;
    return number(tag, name);
}

// The rows a plain shape covers, if they can be read.
std::optional<std::pair<double, double>> rows_of(const std::string& name, const std::string& tag) {
    if (name == "circle" || name == "ellipse") {
        auto cy = coordinate(tag, "cy");
        auto r = number(tag, name == "circle" ? "r" : "ry");
        if (!cy || !r) return std::nullopt;
        return std::pair{*cy - *r, *cy + *r};
    }
    if (name == "rect") {
        auto y = coordinate(tag, "y");
        auto h = number(tag, "height");
        if (!y || !h) return std::nullopt;
        return std::pair{*y, *y + *h};
    }
    return std::nullopt;
}

// Elements whose content is not drawn where it stands, or not in the root's space.
bool keeps_everything_inside(const std::string& name, const std::string& tag) {
    static const char* const kept[] = {"defs", "clipPath", "mask", "pattern", "symbol", "marker", "svg", "switch"};
    for (const char* k : kept)
        if (name == k) return true;
    return attribute(tag, "transform").has_value();
}

}  // namespace

std::string without_shapes_outside(const std::string& svg, double y0, double y1, double margin) {
    std::string out;
    out.reserve(svg.size());
    std::vector<bool> open;  // for each open element: whether its content must all stay
    int keeping = 0;         // how many open elements keep all their content
    bool root = true;
    size_t copied = 0, i = 0;
    while ((i = svg.find('<', i)) != std::string::npos) {
        if (svg.compare(i, 4, "<!--") == 0) {
            const size_t end = svg.find("-->", i + 4);
            if (end == std::string::npos) return svg;
            i = end + 3;
            continue;
        }
        if (svg.compare(i, 2, "<?") == 0 || svg.compare(i, 2, "<!") == 0) {
            const size_t end = svg.find('>', i);
            if (end == std::string::npos) return svg;
            i = end + 1;
            continue;
        }
        const size_t end = svg.find('>', i);
        if (end == std::string::npos) return svg;
        const std::string tag = svg.substr(i, end + 1 - i);
        if (tag.size() > 1 && tag[1] == '/') {  // a closing tag
            if (open.empty()) return svg;
            keeping -= open.back() ? 1 : 0;
            open.pop_back();
            i = end + 1;
            continue;
        }
        size_t n = 1;
        while (n < tag.size() && is_name_char(tag[n])) ++n;
        const std::string name = tag.substr(1, n - 1);
        const bool self_closing = tag.size() >= 2 && tag[tag.size() - 2] == '/';
        if (self_closing) {
            // One with an id may be drawn again elsewhere by a <use>.
            if (keeping == 0 && !root && !attribute(tag, "transform") && !attribute(tag, "id")) {
                auto rows = rows_of(name, tag);
                if (rows && (rows->second < y0 - margin || rows->first > y1 + margin)) {
                    out.append(svg, copied, i - copied);  // left out
                    copied = end + 1;
                }
            }
        } else {
            const bool keep_all = !root && keeps_everything_inside(name, tag);
            open.push_back(keep_all);
            keeping += keep_all ? 1 : 0;
        }
        root = false;
        i = end + 1;
    }
    out.append(svg, copied, std::string::npos);
    return out;
}

}  // namespace eng
