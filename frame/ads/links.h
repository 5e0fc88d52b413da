#pragma once
// Every address the game can open, and the one way it opens one: only the
// game's own fixed addresses, never one made from outside input, and only
// after a grown-up has passed the parental gate. Nothing else in the game
// calls the platform's open_url.
#include <functional>
#include <string>

namespace links {

enum class Address {
    // "market://details?id=" + the manager's PackageName.
    StorePage,
};

// Makes the address, asks the parental gate, then opens it; `opened` runs
// once it has gone out. An address that cannot be made is logged and
// nothing is asked or opened.
void open(Address address, std::function<void()> opened = {});

// The store page of this package, or "" when `package_name` is not one.
std::string store_address(const std::string& package_name);
// A package name as Android writes one: two or more parts joined by dots,
// each a letter followed by letters, digits or underscores; 255 at most.
bool is_package_name(const std::string& name);

}  // namespace links
