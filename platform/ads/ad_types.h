#pragma once
// What the game and the advertising SDK stand-in exchange: requests, the
// reward, the events an advert reports, and the SDK's settings.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

/// What an advert is asked for with: keywords and extra key/value pairs.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

/// What a rewarded advert gives.
struct AdReward {
    std::string type = "star";
    int amount = 1;
};

// What an advert reports, each delivered by the SDK on the main thread in a
// frame after the call that caused it. Banners and interstitials use the
// first five; rewarded adverts all but leaving the application.
/// The events an advert reports.
struct AdListener {
    std::function<void()> loaded = {};
    std::function<void(const std::string& message)> failed_to_load = {};
    std::function<void()> opening = {};
    std::function<void()> closed = {};
    std::function<void()> leaving_application = {};
    std::function<void(const std::string& message)> failed_to_show = {};
    std::function<void(const AdReward&)> earned_reward = {};
};

// Whether loads fill: every time, never (every load fails with "No fill"),
// or every other one (the first fails).
/// How the stand-in fills its loads.
enum class AdFill { Always, Never, Alternate };
/// "always", "never", "alternate"; false for anything else.
bool parse_ad_fill(const std::string& word, AdFill& out);
/// The fill as the play driver writes it.
const char* ad_fill_name(AdFill fill);

/// How the stand-in SDK behaves: fill, network time, banner retries, reward time.
struct AdSettings {
    AdFill fill = AdFill::Always;
    // Seconds of game time, as a device's network would take them.
    double init_seconds = 0.5;
    double load_seconds = 1.0;
    // A banner whose load failed tries again by itself after this long,
    // doubling with each further failure in a row up to the longest.
    double banner_retry_seconds = 30.0;
    double banner_retry_longest_seconds = 120.0;
    // How long the rewarded poster plays before it rewards.
    double reward_seconds = 5.0;
};

}  // namespace eng
