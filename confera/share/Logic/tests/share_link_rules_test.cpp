/*
 * Runs the two link rules over tables of literal addresses, one table giving the expected live
 * address and the other whether a link may be opened.
 */
#include "confera_share_logic/ShareLinkRules.h"

#include <gtest/gtest.h>

using namespace confera;

namespace {

TEST(ShareLinkRules, LiveGoesBeforeTheFirstSlashAfterTheHost) {
    // The rule works on text positions and does not parse the address, so the slash it finds may
    // even lie in the query, as in "?next=/x". Without a slash to find, the text comes back
    // unchanged.
    const struct {
        const char* url;
        const char* live;
    } cases[] = {
        {"scheme://host/a/b", "scheme://host/live/a/b"},
        {"http://10.0.0.5:8080/meet/123?k=v", "http://10.0.0.5:8080/live/meet/123?k=v"},
        {"scheme://host", "scheme://host"},
        {"scheme://host/", "scheme://host/live/"},
        {"https://host?next=/x", "https://host?next=/live/x"},
        // Without "://" the search starts at the third character.
        {"ab/c", "ab/live/c"},
        {"a/bc", "a/bc"},
        {"/abc", "/abc"},
        {"ab", "ab"},
        {"a", "a"},
        {"", ""},
        // Only the first "://" counts.
        {"x://h/p://q/r", "x://h/live/p://q/r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(liveUrlOf(QString::fromUtf8(c.url)), QString::fromUtf8(c.live)) << c.url;
    // Positions count characters of the decoded string, so letters outside ASCII before the slash
    // do not shift the insertion.
    EXPECT_EQ(liveUrlOf(QStringLiteral("http://h\u00f6st/r\u00e4um")),
              QStringLiteral("http://h\u00f6st/live/r\u00e4um"));
}

TEST(ShareLinkRules, OnlyWebAddressesWithAHostMayOpen) {
    // Refusals come from blank text, a scheme off the list, a missing host or a raw space. Capital
    // HTTPS passes because the scheme is compared in lower case.
    const struct {
        const char* link;
        bool open;
    } cases[] = {
        {"http://host/live/a", true},
        {"HTTPS://host/live", true},
        {"ftp://host/file", true},
        {"host/live/a", true},  // the opener puts "http://" in front
        {"", false},
        {"   ", false},
        {"file:///etc/passwd", false},
        {"javascript://host/%0Aalert(1)", false},
        {"smb://host/share", false},
        {"http:///nohost", false},
        {"http://host/a b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shareLinkMayOpen(QString::fromUtf8(c.link)), c.open) << c.link;
}

}  // namespace
