#pragma once
// Where a browser goes for an address the game opens: web addresses as
// they are; the store's app address ("market://details?id=PACKAGE") as the
// store's web page for that package, which a phone's browser hands to the
// store app. "" for anything else.
#include <string>

namespace eng {

std::string web_address_for(const std::string& url);

}  // namespace eng
