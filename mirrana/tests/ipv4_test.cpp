// The box address a user types: four decimal numbers 0-255 without leading zeros, the first 1-255.
#include <gtest/gtest.h>

#include "mirrana/ReflectManager.h"

// Runs a table of texts through the static IsValidIPv4, so no manager or engine is set up.
TEST(IPv4PatternTest, AcceptsOnlyWholeDottedAddresses) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The whole text must match: a blank at either end or a final line break fails it, though some
    // regex engines let an end anchor match before that break. A lone 0 is a valid later part, but
    // 00 and 01 are not, and 255 passes where 256 fails.
    const Case cases[] = {
        {"192.168.1.10", true},    {"1.0.0.0", true},    {"255.255.255.255", true}, {"10.0.0.1", true},
        {"100.99.249.0", true},    {"0.1.2.3", false},   {"192.168.01.1", false},   {"256.1.1.1", false},
        {"1.2.3", false},          {" 1.2.3.4", false},  {"1.2.3.4 ", false},       {"", false},
        {"1.2.3.4.5", false},      {"a.b.c.d", false},   {"1.2.3.256", false},      {"1.2.3.4\n", false},
        {"01.2.3.4", false},       {"300.1.1.1", false}, {"1.2.3.0255", false},     {"1.2.3.", false},
        {".1.2.3", false},         {"1.2..3", false},    {"1.00.0.0", false},       {"9.9.9.9", true},
        {"199.249.250.251", true}, {"1.2.3.-4", false},  {"1,2,3,4", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CReflectManager::IsValidIPv4(c.text), c.valid) << c.text;
}
