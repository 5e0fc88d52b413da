/*
 * Works out how large a picture is and how long a sound lasts from the file bytes alone, without
 * decoding either. sprite_size and clip_length build a path under the root, read the file, hand
 * the bytes to a small parser and cache the answer by name. A failure is cached and logged too, so
 * a bad file is read and reported once per library.
 */
#include "platform/render/asset_library.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace eng {

namespace {
bool ends_with(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

uint32_t le32(const std::string& b, size_t at) {
    // The casts to uint8_t stop bytes of 0x80 and above from sign-extending and setting the higher
    // bits.
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint32_t be32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}
}  // namespace

std::optional<Vec2> svg_pixel_size(const std::string& text) {
    size_t open = text.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    size_t close = text.find('>', open);
    // Only the opening tag is searched, so the width of a shape inside the drawing is not taken
    // for the picture's.
    std::string tag = text.substr(open, close == std::string::npos ? std::string::npos : close - open);
    // Compiled once: a scene's first frame asks the size of every new picture.
    static const std::regex width_re("\\swidth\\s*=\\s*\"([0-9.]+)(px)?\"");
    // The whitespace demanded in front keeps names that merely end in height, such as line-height,
    // from matching.
    static const std::regex height_re("\\sheight\\s*=\\s*\"([0-9.]+)(px)?\"");
    static const std::regex vb("viewBox\\s*=\\s*\"\\s*[-0-9.]+[\\s,]+[-0-9.]+[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)\\s*\"");
    // A size is a plain positive number a picture could have; anything else
    // (a run of digits past float, "1.2.3") is no size, never an exception.
    auto number = [](const std::string& text) -> std::optional<float> {
        char* end = nullptr;
        float v = std::strtof(text.c_str(), &end);
        // strtof stops at the second dot of 1.2.3, short of the end, so that text is refused. The
        // !(v > 0) form also refuses NaN.
        if (end != text.c_str() + text.size() || !(v > 0) || v > 100000) return std::nullopt;
        return v;
    };
    auto attr = [&](const std::regex& re) -> std::optional<float> {
        std::smatch m;
        if (std::regex_search(tag, m, re)) return number(m[1].str());
        return std::nullopt;
    };
    auto w = attr(width_re), h = attr(height_re);
    // Width and height count only as a pair; with one missing or in another unit, such as 50%, the
    // viewBox decides.
    if (w && h) return Vec2(*w, *h);
    std::smatch m;
    if (std::regex_search(tag, m, vb)) {
        auto vw = number(m[1].str()), vh = number(m[2].str());
        if (vw && vh) return Vec2(*vw, *vh);
    }
    return std::nullopt;
}

std::optional<Vec2> png_pixel_size(const std::string& b) {
    // 24 bytes cover the 8-byte signature, the first chunk's length and type, and the width and
    // height at 16 and 20.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return std::nullopt;
    return Vec2(float(be32(b, 16)), float(be32(b, 20)));
}

double wav_seconds(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1;
    uint32_t byte_rate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        uint32_t size = le32(b, at + 4);
        if (id == "fmt " && at + 16 <= b.size()) byte_rate = le32(b, at + 8 + 8);
        if (id == "data") {
            // The rate comes from the fmt chunk, so a data chunk met first gives -1.
            if (byte_rate == 0) return -1;
            // A truncated file still plays what it has.
            uint32_t have = uint32_t(std::min<size_t>(size, b.size() - (at + 8)));
            // 88200 bytes at 44100 bytes a second give 2 seconds.
            return double(have) / byte_rate;
        }
        at += 8 + size + (size & 1);
    }
    return -1;
}

AssetLibrary::AssetLibrary(std::string root) : root_(std::move(root)) {}

std::string AssetLibrary::sprite_path(const std::string& name) const { return root_ + "/sprites/" + name; }
std::string AssetLibrary::sound_path(const std::string& name) const { return root_ + "/sounds/" + name; }
std::string AssetLibrary::font_path() const { return root_ + "/fonts/ComicNeue-Bold.otf"; }

void AssetLibrary::report_missing(const std::string& what, const std::string& name, const std::string& why) {
    if (!reported_.insert(what + ":" + name).second) return;
    log::error(what + " \"" + name + "\" " + why);
}

std::optional<Vec2> AssetLibrary::sprite_size(const std::string& name) {
    auto it = sizes_.find(name);
    if (it != sizes_.end()) return it->second;
    std::optional<Vec2> px;
    std::string why;
    auto bytes = read_file(sprite_path(name), &why);
    if (!bytes) {
        report_missing("picture", name, "could not be read (" + why + ")");
    } else {
        // The suffix is compared with case, so anything but .png, even .PNG, is parsed as SVG
        // text.
        px = ends_with(name, ".png") ? png_pixel_size(*bytes) : svg_pixel_size(*bytes);
        if (!px) report_missing("picture", name, "has no readable size");
    }
    std::optional<Vec2> world;
    // 100 pixels make one world unit: 250 by 100 becomes 2.5 by 1.
    if (px) world = *px / 100.0f;
    sizes_[name] = world;
    return world;
}

double AssetLibrary::clip_length(const std::string& name) {
    auto it = lengths_.find(name);
    if (it != lengths_.end()) return it->second;
    double len = -1;
    std::string why;
    auto bytes = read_file(sound_path(name), &why);
    if (!bytes)
        report_missing("sound", name, "could not be read (" + why + ")");
    else if ((len = wav_seconds(*bytes)) < 0)
        report_missing("sound", name, "is not a readable WAV file");
    lengths_[name] = len;
    return len;
}

}  // namespace eng
