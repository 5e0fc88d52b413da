/*
 * Turns an Address into a link and hands it to the platform once the parental gate lets it
 * through. open builds the link first through address_of, which takes the package name from the
 * live advertising manager and has store_address check it.
 */
#include "frame/ads/links.h"

#include "frame/ads/mob_ads_network.h"
#include "platform/ads/parental_gate.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace links {

namespace {
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

// The address itself, or "" with a log line saying why there is none.
std::string address_of(Address address) {
    switch (address) {
        case Address::StorePage: {
            // The package name is scene data: checked before it becomes part
            // of an address.
            if (!MobAdsNetwork::instance) {
                eng::log::warning("not opening the store page: no advertising manager holds the package name");
                return "";
            }
            const std::string& name = MobAdsNetwork::instance->PackageName;
            std::string url = store_address(name);
            if (url.empty())
                eng::log::warning("not opening the store page: PackageName \"" + name + "\" is not a package name");
            return url;
        }
    }
    return "";
}
}  // namespace

// Walks the name part by part. The loop also runs when at equals the size, so a trailing dot gives
// an empty last part: in "com." the second pass has at 4 and dot 4 and fails. "com.game" gives two
// parts and passes, "game" gives one and fails.
bool is_package_name(const std::string& name) {
    if (name.empty() || name.size() > 255) return false;
    int parts = 0;
    size_t at = 0;
    while (at <= name.size()) {
        size_t dot = name.find('.', at);
        if (dot == std::string::npos) dot = name.size();
        if (dot == at || !letter(name[at])) return false;
        for (size_t i = at + 1; i < dot; ++i)
            if (!letter(name[i]) && !digit(name[i]) && name[i] != '_') return false;
        ++parts;
        at = dot + 1;
    }
    return parts >= 2;
}

std::string store_address(const std::string& package_name) {
    return is_package_name(package_name) ? "market://details?id=" + package_name : "";
}

void open(Address address, std::function<void()> opened) {
    std::string url = address_of(address);
    if (url.empty()) return;
    // The lambda owns its copies of url and opened, since the answer may come after open has
    // returned.
    eng::ParentalGate::ask([url, opened = std::move(opened)] {
        eng::Engine::current().platform().open_url(url);
        if (opened) opened();
    });
}

}  // namespace links
