// Names from outside joined to the client's folders.
#include <gtest/gtest.h>

#include "Common/AppFolders.h"

// Checks which names may become a single path component: ordinary names, non-ASCII ones and inner
// dots pass, while empty, dot-led or separator-holding names, embedded NULs and device names such
// as con.txt are refused.
TEST(AppFolders, OnlyPlainNamesJoinAFolder) {
    struct Case {
        std::string name;
        bool safe;
    } cases[] = {
        {"photo.png", true}, {"报告.docx", true}, {"a..b", true},      {"nul_report.txt", true},
        {"", false},         {".", false},        {"..", false},       {".bashrc", false},
        {"..hidden", false}, {"a/b", false},      {"a\\b", false},     {std::string("a\0b", 3), false},
        {"NUL", false},      {"con.txt", false},  {"Com3.log", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSafePathComponent(c.name), c.safe) << c.name;
}
