/*
 * Turns a JSON list into HouseAd records, all or nothing: the first bad entry rejects the whole
 * list. load_house_ads reads the file and hands its text to parse_house_ads; both return nullopt
 * on failure and put the reason in `why`.
 */
#include "platform/ads/house_ads.h"

#include "platform/assets/asset_limits.h"
#include "platform/core/files.h"
#include "platform/core/registry.h"

namespace eng {

std::optional<std::vector<HouseAd>> parse_house_ads(const std::string& text, std::string& why) {
    // With exceptions off, malformed text comes back as a discarded value, which the next check
    // catches; the last argument lets the file hold comments.
    Json j = Json::parse(text, nullptr, false, true);
    if (j.is_discarded() || !j.is_object() || !j.contains("adverts") || !j["adverts"].is_array()) {
        why = "expected {\"adverts\": [...]}";
        return std::nullopt;
    }
    std::vector<HouseAd> out;
    for (const Json& a : j["adverts"]) {
        HouseAd ad;
        // A missing key reads as null, so it fails the same string test as a wrong type. The
        // object test must come first, because value() throws on anything else.
        if (!a.is_object() || !a.value("poster", Json()).is_string() || !a.value("headline", Json()).is_string()) {
            why = "advert " + std::to_string(out.size() + 1) + " needs a \"poster\" and a \"headline\"";
            return std::nullopt;
        }
        ad.poster = a["poster"].get<std::string>();
        ad.headline = a["headline"].get<std::string>();
        // The colour is optional, and without one the struct's default stays.
        if (a.contains("color")) {
            try {
                read_value(a["color"], ad.color, [](const std::string&) -> ObjectRef { return {}; });
            } catch (const std::exception& e) {
                why = "advert " + std::to_string(out.size() + 1) + " colour: " + e.what();
                return std::nullopt;
            }
        }
        out.push_back(std::move(ad));
    }
    if (out.empty()) {
        why = "no adverts listed";
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<HouseAd>> load_house_ads(const std::string& assets_root, std::string& why) {
    std::string path = join_path(assets_root, "ads/house_ads.json");
    std::optional<std::string> text = read_file(path, &why, asset_limits::kListBytes);
    if (!text) return std::nullopt;
    auto ads = parse_house_ads(*text, why);
    // Only parse errors get the path put in front here; a failed read has already returned with
    // the reason read_file was given to fill.
    if (!ads) why = path + ": " + why;
    return ads;
}

}  // namespace eng
