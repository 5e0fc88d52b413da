#include "platform/assets/svg_header.h"

#include <cstdlib>

namespace eng {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A start tag from its '<' at `at`: its attributes and closing '>'. False
// when the text ends (or a quote never closes) before the tag does.
struct Tag {
    std::vector<SvgAttribute> attributes;
    size_t close = 0;
    bool self_closing = false;
};

bool scan_tag(std::string_view s, size_t at, Tag& tag) {
    size_t i = at + 1;
    while (i < s.size() && !is_space(s[i]) && s[i] != '>' && s[i] != '/') ++i;  // its name
    while (i < s.size()) {
        while (i < s.size() && is_space(s[i])) ++i;
        if (i >= s.size()) return false;
        if (s[i] == '>' || (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '>')) {
            tag.self_closing = s[i] == '/';
            tag.close = tag.self_closing ? i + 1 : i;
            return true;
        }
        const size_t name_begin = i;
        while (i < s.size() && !is_space(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/') ++i;
        if (i == name_begin) {  // a stray '/' or '='
            ++i;
            continue;
        }
        SvgAttribute a;
        a.name = s.substr(name_begin, i - name_begin);
        size_t after_name = i;
        while (i < s.size() && is_space(s[i])) ++i;
        if (i < s.size() && s[i] == '=') {
            ++i;
            while (i < s.size() && is_space(s[i])) ++i;
            if (i >= s.size()) return false;
            if (s[i] == '"' || s[i] == '\'') {
                const size_t end = s.find(s[i], i + 1);
                if (end == std::string_view::npos) return false;
                a.value = s.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const size_t from = i;
                while (i < s.size() && !is_space(s[i]) && s[i] != '>') ++i;
                a.value = s.substr(from, i - from);
            }
        } else {
            i = after_name;  // a bare name: what follows is the next attribute
        }
        tag.attributes.push_back(a);
    }
    return false;
}

// One plain decimal number at s[i] (sign, digits, point, exponent); how
// many characters it takes, 0 when none starts there.
size_t number_at(std::string_view s, size_t i) {
    size_t j = i;
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
    size_t digits = 0;
    while (j < s.size() && is_digit(s[j])) ++j, ++digits;
    if (j < s.size() && s[j] == '.') {
        ++j;
        while (j < s.size() && is_digit(s[j])) ++j, ++digits;
    }
    if (digits == 0) return 0;
    if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
        size_t k = j + 1;
        if (k < s.size() && (s[k] == '-' || s[k] == '+')) ++k;
        if (k < s.size() && is_digit(s[k])) {
            while (k < s.size() && is_digit(s[k])) ++k;
            j = k;
        }
    }
    return j - i;
}

// A number no longer than any picture writes: parsed from a short copy,
// so the parser never walks a run of 50,000 digits.
std::optional<double> short_number(std::string_view s) {
    constexpr size_t kLongest = 40;
    if (s.empty() || s.size() > kLongest) return std::nullopt;
    char buf[kLongest + 1];
    s.copy(buf, s.size());
    buf[s.size()] = '\0';
    char* end = nullptr;
    const double v = std::strtod(buf, &end);
    if (end != buf + s.size()) return std::nullopt;
    return v;
}

size_t numbers_in(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t n = number_at(s, i);
        if (n == 0) {
            ++i;
            continue;
        }
        ++count;
        i += n;
    }
    return count;
}

}  // namespace

const SvgAttribute* SvgRoot::find(std::string_view name) const {
    for (const SvgAttribute& a : attributes)
        if (a.name == name) return &a;
    return nullptr;
}

std::optional<SvgRoot> svg_root(std::string_view svg) {
    size_t open = svg.find("<svg");
    while (open != std::string_view::npos && open + 4 < svg.size() && !is_space(svg[open + 4]) &&
           svg[open + 4] != '>' && svg[open + 4] != '/')
        open = svg.find("<svg", open + 4);  // "<svgfoo" is another element
    if (open == std::string_view::npos) return std::nullopt;
    Tag tag;
    if (!scan_tag(svg, open, tag)) return std::nullopt;
    return SvgRoot{open, tag.close, tag.self_closing, std::move(tag.attributes)};
}

std::optional<double> svg_length(std::string_view value) {
    while (!value.empty() && is_space(value.front())) value.remove_prefix(1);
    while (!value.empty() && is_space(value.back())) value.remove_suffix(1);
    if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
    // Digits and at most one point, as a picture's size is written.
    size_t points = 0;
    for (char c : value) {
        if (c == '.') ++points;
        else if (!is_digit(c)) return std::nullopt;
    }
    if (points > 1) return std::nullopt;
    auto v = short_number(value);
    if (!v || !(*v > 0) || *v > kMaxSvgSide) return std::nullopt;
    return v;
}

std::optional<std::array<double, 4>> svg_view_box(std::string_view value) {
    std::array<double, 4> out{};
    size_t i = 0, found = 0;
    while (found < 4) {
        while (i < value.size() && (is_space(value[i]) || value[i] == ',')) ++i;
        const size_t n = number_at(value, i);
        if (n == 0) return std::nullopt;
        auto v = short_number(value.substr(i, n));
        if (!v) return std::nullopt;
        out[found++] = *v;
        i += n;
    }
    while (i < value.size() && is_space(value[i])) ++i;
    if (i != value.size()) return std::nullopt;
    return out;
}

size_t svg_point_count(std::string_view svg) {
    // Element by element as the rasterizer splits them: from a '<' to the
    // next '>', quotes or not, so nothing it draws can hide from the count.
    // Every number of a path's tag counts, its colours and widths too: a
    // little more than the points, never fewer.
    size_t points = 0;
    for (size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
        size_t close = svg.find('>', at);
        if (close == std::string_view::npos) close = svg.size();
        size_t i = at + 1;
        while (i < close && !is_space(svg[i]) && svg[i] != '/') ++i;
        const std::string_view name = svg.substr(at + 1, i - at - 1);
        if (name == "circle" || name == "ellipse" || name == "rect")
            points += 13;
        else if (name == "line")
            points += 2;
        else if (name == "path" || name == "polygon" || name == "polyline")
            points += (numbers_in(svg.substr(i, close - i)) + 1) / 2;
        at = close;
    }
    return points;
}

}  // namespace eng
