#pragma once
// The house adverts the SDK stand-in serves: posters from the game's own
// art, listed in the data folder's ads/house_ads.json, so nothing is ever
// fetched from outside the device.
//
//   { "adverts": [ { "poster": "ads/poster_tree.svg",
//                    "headline": "Grow your own cocoa tree!",
//                    "color": "#fff3d6" } ] }
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace eng {

/// One of the game's own posters and its headline.
struct HouseAd {
    std::string poster;    // picture under sprites/
    std::string headline;  // one short line
    Color color{1, 0.95f, 0.84f, 1};  // the backdrop behind the poster
};

// The adverts of the file's text; nullopt with `why` set when it does not
// parse or lists none.
/// The adverts a list's text holds.
std::optional<std::vector<HouseAd>> parse_house_ads(const std::string& text, std::string& why);
/// Reads assets_root/ads/house_ads.json.
std::optional<std::vector<HouseAd>> load_house_ads(const std::string& assets_root, std::string& why);

}  // namespace eng
