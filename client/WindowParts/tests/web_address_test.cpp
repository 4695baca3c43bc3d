/*
 * Checks that IsOpenableWebAddress accepts http and https addresses, also with an upper-case
 * scheme, and refuses other schemes, plain paths and empty text.
 */
#include <gtest/gtest.h>

#include "WindowParts/WebAddress.h"

TEST(WebAddress, DefaultBrowserOpensOnlyWebAddresses) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {{"https://a.example/x", true},
                 {"HTTP://a.example", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"smb://host/share", false},
                 {"", false},
                 {"http://", false},
                 {"/usr/bin/xterm", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsOpenableWebAddress(c.url), c.ok) << c.url;
}
