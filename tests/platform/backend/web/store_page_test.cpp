// Where the browser build goes for the addresses the game opens.
#include <gtest/gtest.h>

#include "platform/backend/web/detail/store_page.h"

namespace {

TEST(StorePage, TheStoreAppAddressBecomesItsWebPageAndNothingElseIsMadeUp) {
    struct Case {
        const char* url;
        const char* opened;
    } cases[] = {
        {"market://details?id=com.cocoaroad.game", "https://play.google.com/store/apps/details?id=com.cocoaroad.game"},
        {"https://example.org/privacy", "https://example.org/privacy"},
        {"http://example.org/", "http://example.org/"},
        // An empty or odd package name adds nothing to the store's address.
        {"market://details?id=", ""},
        {"market://details?id=com.x&referrer=y", ""},
        {"market://details?id=com.x/../../evil", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::web_address_for(c.url), c.opened) << c.url;
}

}  // namespace
