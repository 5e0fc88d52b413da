#include "platform/assets/asset_library.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/assets/asset_limits.h"
#include "platform/assets/sprite_collection.h"
#include "platform/assets/svg_header.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace eng {

namespace {
bool ends_with(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint64_t le64(const std::string& b, size_t at) { return uint64_t(le32(b, at)) | uint64_t(le32(b, at + 4)) << 32; }
uint32_t be32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}
}  // namespace

std::optional<Vec2> svg_pixel_size(const std::string& text) {
    auto root = svg_root(text);
    if (!root) return std::nullopt;
    // A size is a plain positive number a picture could have; anything else
    // (a run of digits past float, "1.2.3") is no size, never an exception.
    auto length = [&](const char* name) -> std::optional<double> {
        const SvgAttribute* a = root->find(name);
        return a ? svg_length(a->value) : std::nullopt;
    };
    auto w = length("width"), h = length("height");
    if (w && h) return Vec2(float(*w), float(*h));
    const SvgAttribute* box = root->find("viewBox");
    if (auto v = box ? svg_view_box(box->value) : std::nullopt) {
        const double vw = (*v)[2], vh = (*v)[3];
        if (vw > 0 && vw <= kMaxSvgSide && vh > 0 && vh <= kMaxSvgSide) return Vec2(float(vw), float(vh));
    }
    return std::nullopt;
}

std::optional<Vec2> png_pixel_size(const std::string& b) {
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return std::nullopt;
    return Vec2(float(be32(b, 16)), float(be32(b, 20)));
}

double wav_seconds(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1;
    uint32_t byte_rate = 0;
    // Offsets in 64 bits: a chunk may claim up to 4 GB, past the end of
    // the file or round to the start again in 32.
    const uint64_t end = b.size();
    uint64_t at = 12;
    while (at + 8 <= end) {
        const uint64_t size = le32(b, size_t(at + 4));
        const uint64_t body = at + 8;
        if (b.compare(size_t(at), 4, "fmt ") == 0 && body + 12 <= end) byte_rate = le32(b, size_t(body + 8));
        if (b.compare(size_t(at), 4, "data") == 0) {
            if (byte_rate == 0) return -1;
            // A truncated file still plays what it has.
            return double(std::min(size, end - body)) / byte_rate;
        }
        at = body + size + (size & 1);
    }
    return -1;
}

double ogg_seconds(const std::string& b) {
    // A page: "OggS", version 0, flags, granule position (8 bytes), stream
    // serial (4), page number (4), checksum (4), segment count, the segment
    // table (a byte a segment), then the body. Offsets in 64 bits, as in the
    // WAV reader; every step moves past a whole page, so the walk ends.
    constexpr uint64_t kHeader = 27;
    const uint64_t end = b.size();
    auto page_at = [&](uint64_t at) { return at + kHeader <= end && b.compare(size_t(at), 5, "OggS\0", 5) == 0; };
    if (!page_at(0)) return -1;
    // The first packet is the identification header: 1, "vorbis", version
    // 0 (4 bytes), channels (1), samples a second (4).
    const uint64_t id = kHeader + uint8_t(b[26]);
    if (id + 16 > end || b[size_t(id)] != 1 || b.compare(size_t(id) + 1, 6, "vorbis") != 0) return -1;
    const uint32_t rate = le32(b, size_t(id + 12));
    if (le32(b, size_t(id + 7)) != 0 || b[size_t(id) + 11] == 0 || rate == 0) return -1;
    const uint32_t serial = le32(b, 14);
    // The granule position of a page is the samples decoded by its end; the
    // last whole page of the stream gives the length (a truncated file
    // plays what it has). A page with no packet ending on it says ~0.
    bool whole = false;
    uint64_t samples = 0;
    for (uint64_t at = 0; page_at(at);) {
        const uint64_t segments = uint8_t(b[size_t(at) + 26]);
        if (at + kHeader + segments > end) break;
        uint64_t body = 0;
        for (uint64_t i = 0; i < segments; ++i) body += uint8_t(b[size_t(at + kHeader + i)]);
        const uint64_t next = at + kHeader + segments + body;
        if (next > end) break;
        const uint64_t granule = le64(b, size_t(at) + 6);
        if (le32(b, size_t(at) + 14) == serial && granule != ~uint64_t(0)) samples = granule, whole = true;
        at = next;
    }
    // A packet decodes to at most 4096 samples and takes at least a byte:
    // more is a lying header, not a length.
    if (!whole || samples > kMaxVorbisSamplesPerByte * end) return -1;
    return double(samples) / rate;
}

double sound_seconds(const std::string& bytes) {
    if (bytes.compare(0, 4, "RIFF") == 0) return wav_seconds(bytes);
    if (bytes.compare(0, 4, "OggS") == 0) return ogg_seconds(bytes);
    return -1;
}

AssetLibrary::AssetLibrary(std::string root) : root_(std::move(root)) {}

std::string AssetLibrary::sprite_path(const std::string& name) const { return root_ + "/sprites/" + name; }
std::string AssetLibrary::sound_path(const std::string& name) const { return root_ + "/sounds/" + name; }
std::string AssetLibrary::collection_path(const std::string& name) const {
    return root_ + "/sprites/collections/" + name + ".json";
}
std::string AssetLibrary::font_path() const { return root_ + "/fonts/ComicNeue-Bold.otf"; }

void AssetLibrary::report_missing(const std::string& what, const std::string& name, const std::string& why) {
    if (first_report(what, name)) log::error(what + " \"" + name + "\" " + why);
}

bool AssetLibrary::first_report(const std::string& what, const std::string& name) {
    return reported_.insert(what + ":" + name).second;
}

std::string AssetLibrary::fault(AssetKind kind, const std::string& name) const {
    std::string bad = name_fault(name);
    if (!bad.empty()) return bad;
    auto looked = [](const FileLook& look) { return look.ok() ? std::string() : "cannot be read (" + look.why + ")"; };
    switch (kind) {
        case AssetKind::Picture: return looked(look_at_file(sprite_path(name), asset_limits::kPictureBytes));
        case AssetKind::Sound: return looked(look_at_file(sound_path(name), asset_limits::kSoundBytes));
        case AssetKind::Collection: break;
    }
    // A collection is a list of pictures, each of which must be there too.
    std::string why;
    auto text = read_named_file(name, collection_path(name), &why, asset_limits::kListBytes);
    if (!text) return "cannot be read (" + why + ")";
    try {
        SpriteCollection c = parse_sprite_collection(name, *text);
        for (size_t i = 0; i < c.names.size(); ++i) {
            std::string picture = fault(AssetKind::Picture, c.pictures[i]);
            if (!picture.empty())
                return "lists sprite \"" + c.names[i] + "\" as picture \"" + c.pictures[i] + "\", which " + picture;
        }
    } catch (const std::exception& e) {
        return std::string(e.what()) + " (" + collection_path(name) + ")";
    }
    return "";
}

std::optional<Vec2> AssetLibrary::sprite_size(const std::string& name) {
    auto it = sizes_.find(name);
    if (it != sizes_.end()) return it->second;
    std::optional<Vec2> px;
    std::string why;
    auto bytes = read_named_file(name, sprite_path(name), &why, asset_limits::kPictureBytes);
    if (!bytes) {
        report_missing("picture", name, "could not be read (" + why + ")");
    } else {
        px = ends_with(name, ".png") ? png_pixel_size(*bytes) : svg_pixel_size(*bytes);
        if (!px) report_missing("picture", name, "has no readable size");
    }
    std::optional<Vec2> world;
    if (px) world = *px / 100.0f;
    sizes_[name] = world;
    return world;
}

double AssetLibrary::clip_length(const std::string& name) {
    auto it = lengths_.find(name);
    if (it != lengths_.end()) return it->second;
    double len = -1;
    std::string why;
    auto bytes = read_named_file(name, sound_path(name), &why, asset_limits::kSoundBytes);
    if (!bytes)
        report_missing("sound", name, "could not be read (" + why + ")");
    else if ((len = sound_seconds(*bytes)) < 0)
        report_missing("sound", name, "is not a readable WAV or Ogg Vorbis file");
    lengths_[name] = len;
    return len;
}

}  // namespace eng
