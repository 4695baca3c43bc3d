// Which pages the bridge serves, and the names downloads are saved under.
#include <gtest/gtest.h>

#include "browser/HostRules.h"

using browser::IsHostAuthorized;
using browser::IsUrlAuthorized;
using browser::SafeDownloadFileName;

TEST(HostRules, ExactHostsAndDotSuffixes) {
    // The entries cover an exact host, a dot-suffix, mixed case and an empty one.
    // "evilveltis.example" ends in the suffix's letters but lacks the dot before them, so it must
    // not match.
    const std::vector<std::string> list = {"127.0.0.1", ".veltis.example", "Portal.Example.com", ""};
    struct Case {
        const char* host;
        bool expected;
    } cases[] = {
        {"127.0.0.1", true},
        {"127.0.0.10", false},
        {"a.veltis.example", true},
        {"x.y.veltis.example", true},
        {"veltis.example", false},  // a dot-suffix takes the hosts below it only
        {"evilveltis.example", false},
        {"portal.example.com", true},  // without case
        {"portal.example.com.evil", false},
        {"example.com", false},
        {"", false},  // the empty entry authorises nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsHostAuthorized(c.host, list), c.expected) << c.host;
    // Entries that name no host match nothing, even when they are the whole list.
    EXPECT_FALSE(IsHostAuthorized("anything", {""}));
    EXPECT_FALSE(IsHostAuthorized("anything", {"."}));
}

// The host is what counts: port, path and query play no part, so a listed host inside a query does
// not help. Schemes other than http and https are refused even for a listed host.
TEST(HostRules, OnlyWebAddressesOfListedHosts) {
    const std::vector<std::string> list = {"127.0.0.1", ".veltis.example"};
    struct Case {
        const char* url;
        bool expected;
    } cases[] = {
        {"http://127.0.0.1:8080/page.html", true},
        {"https://m.veltis.example/a?b=c", true},
        {"http://127.0.0.1@evil.example/", false},  // user info is not the host
        {"http://evil.example/?127.0.0.1", false},
        {"file:///tmp/page.html", false},
        {"ftp://127.0.0.1/", false},
        {"data:text/html,hi", false},
        {"not a url", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUrlAuthorized(c.url, list), c.expected) << c.url;
}

// Both slash kinds separate, and only the last part is kept: "..\\..\\boot.ini" gives "boot.ini".
// Names with nothing left, and Windows device names such as NUL or com1, become "download".
TEST(HostRules, DownloadNamesKeepOneSafeComponent) {
    struct Case {
        std::string suggested;
        std::string expected;
    } cases[] = {
        {"report.pdf", "report.pdf"},
        {"../../etc/passwd", "passwd"},
        {"..\\..\\boot.ini", "boot.ini"},
        {"/abs/path/file.txt", "file.txt"},
        {"..", "download"},
        {".", "download"},
        {"", "download"},
        {"dir/", "download"},
        {".bashrc", "bashrc"},
        {"a\nb\tc.txt", "abc.txt"},
        {"name. . ", "name"},
        {"文件.txt", "文件.txt"},
        {"NUL.txt", "download"},
        {"..\\com1", "download"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeDownloadFileName(c.suggested), c.expected) << c.suggested;
    // Long names are cut at a whole UTF-8 character.
    std::string longName;
    // Each character takes 3 bytes in UTF-8, so the name is 300 bytes long and has to be cut.
    for (int i = 0; i < 100; ++i)
        longName += "文";
    const std::string cut = SafeDownloadFileName(longName);
    EXPECT_LE(cut.size(), 200u);
    // A cut inside a character would leave a remainder. The longest result that passes both checks
    // is 66 characters, 198 bytes.
    EXPECT_EQ(cut.size() % 3, 0u);
}
