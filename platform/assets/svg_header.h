#pragma once
// What the engine reads of an SVG picture without drawing it: the root
// element's attributes (its size, its viewBox) and how many outline points
// the rasterizer would build. A plain scanner, one pass over the text: no
// recursion and no backtracking, so a hostile file (50,000 digits in a
// width, a megabyte in one attribute) costs its length and nothing more.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One attribute of a start tag, as views into the text scanned (a bare
// name has an empty value).
/// One attribute of a start tag.
struct SvgAttribute {
    std::string_view name, value;
};

// The root element's start tag: from the '<' of "<svg" to its closing '>'
// (a '>' inside a quoted value does not close it), with its attributes.
/// Where the root tag lies in the text, and its attributes.
struct SvgRoot {
    size_t open = 0, close = 0;
    bool self_closing = false;
    std::vector<SvgAttribute> attributes;

    /// The attribute of that name, or null.
    const SvgAttribute* find(std::string_view name) const;
};
/// The root <svg> tag; nullopt when the text has none.
std::optional<SvgRoot> svg_root(std::string_view svg);

// A plain positive length ("120", "120.5", "120px"), at most kMaxSvgSide;
// nullopt for anything else (units, percentages, a run of digits past any
// picture).
/// The largest side a picture may give.
inline constexpr double kMaxSvgSide = 100000;
/// A plain positive length, or nullopt.
std::optional<double> svg_length(std::string_view value);

/// The four numbers of a viewBox ("0 0 100 50", commas allowed).
std::optional<std::array<double, 4>> svg_view_box(std::string_view value);

// The outline points the rasterizer builds for the picture, or a few more:
// a pair of numbers in a path's (or polygon's) tag is one, a circle,
// ellipse or rect thirteen (four curves), a line two. Its drawing time
// grows faster than this count, so the count is what a picture is held to.
/// The outline points the rasterizer would build for the picture.
size_t svg_point_count(std::string_view svg);

}  // namespace eng
