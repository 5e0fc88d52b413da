#include "platform/backend/web/detail/store_page.h"

#include <algorithm>

namespace eng {

namespace {

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// A package name: letters, digits, '_' and '.', so nothing can be added to
// the page's address.
bool is_package_name(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    });
}

}  // namespace

std::string web_address_for(const std::string& url) {
    if (starts_with(url, "https://") || starts_with(url, "http://")) return url;
    const std::string store = "market://details?id=";
    if (starts_with(url, store) && is_package_name(url.substr(store.size())))
        return "https://play.google.com/store/apps/details?id=" + url.substr(store.size());
    return "";
}

}  // namespace eng
