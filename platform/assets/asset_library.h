#pragma once
// Where assets live and what the engine must know of them without a window:
// the world size of each picture (from its SVG or PNG header, 100 px = 1
// unit) and the length of each sound (from its WAV header or its last Ogg
// page). Missing or
// broken assets are logged once each and read as absent.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/core/math.h"
#include "platform/core/values.h"

namespace eng {

/// The data folder's assets: where each lives, its size or length, and what is wrong with it.
class AssetLibrary {
public:
    explicit AssetLibrary(std::string root);

    /// The folder that holds sprites/, sounds/ and fonts/.
    const std::string& root() const { return root_; }
    /// root/sprites/name
    std::string sprite_path(const std::string& name) const;
    /// root/sounds/name
    std::string sound_path(const std::string& name) const;
    /// root/sprites/collections/name.json
    std::string collection_path(const std::string& name) const;
    /// The game's font under root/fonts/.
    std::string font_path() const;

    /// World size of the picture; nullopt (logged once) when missing or broken.
    std::optional<Vec2> sprite_size(const std::string& name);
    /// Seconds; -1 (logged once) when missing or neither a readable WAV nor Ogg Vorbis.
    double clip_length(const std::string& name);

    // Why a scene cannot use the asset, or "": its name leaves its folder,
    // its file is not there, is no regular file or passes the size limit
    // (asset_limits.h); a collection's file must also read, and every
    // picture it lists pass the same. Looks without reading where the file
    // system can tell (a collection is read).
    /// Why a scene cannot use this asset, or "".
    std::string fault(AssetKind kind, const std::string& name) const;

    /// Logs one line per asset, the first time it is reported.
    void report_missing(const std::string& what, const std::string& name, const std::string& why);
    // True the first time for each asset, which the caller then reports
    // itself (the scene loader, with its file and line).
    /// True the first time this asset is reported.
    bool first_report(const std::string& what, const std::string& name);

private:
    std::string root_;
    std::map<std::string, std::optional<Vec2>> sizes_;
    std::map<std::string, double> lengths_;
    std::set<std::string> reported_;
};

// Header readers, exposed for tests.
/// An SVG's size in pixels, from its root tag.
std::optional<Vec2> svg_pixel_size(const std::string& text);
/// A PNG's size in pixels, from its header.
std::optional<Vec2> png_pixel_size(const std::string& bytes);
/// A WAV's length in seconds, from its chunks.
double wav_seconds(const std::string& bytes);  // -1 when unreadable
/// The most samples a byte of Ogg Vorbis can hold (a packet of a byte, the largest block).
inline constexpr uint64_t kMaxVorbisSamplesPerByte = 4096;
/// An Ogg Vorbis file's length in seconds, from its identification header and last page.
double ogg_seconds(const std::string& bytes);  // -1 when unreadable
/// A sound's length by its first bytes: WAV or Ogg Vorbis.
double sound_seconds(const std::string& bytes);  // -1 when neither is readable

}  // namespace eng
