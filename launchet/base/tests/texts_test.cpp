// Text helpers with rules of their own: version lists, colours, UTF-8 cuts, time texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Texts.h"
#include "testing/TempEnv.h"

using namespace launchet;

TEST(Texts, VersionFromSpec) {
    struct Case {
        std::string spec, version;
    } cases[] = {
        {"live-2.0.1-x;other", "2.0.1"},
        {"2.0.1;other", "2.0.1"},
        {"live-2.5.0", "2.5.0"},
        {"2.0.1", "2.0.1"},
        {"live-", ""},
        {"", ""},
        {";2.0", ""},
        {"a-b-c-d", "b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionFromSpec(c.spec), c.version) << c.spec;
}

TEST(Texts, ParseRgb) {
    EXPECT_EQ(ParseRgb("83,138,216"), 83u + 138u * 256 + 216u * 65536);
    EXPECT_EQ(ParseRgb("255,0,0"), 255u);
    EXPECT_EQ(ParseRgb("256,1,2"), 0u + 256u + 2u * 65536);  // each part cut to one byte
    EXPECT_EQ(ParseRgb("1,2"), 1u + 2u * 256);
    EXPECT_EQ(ParseRgb(""), 0u);
    EXPECT_EQ(ParseRgb(" 10, x,3"), 10u + 3u * 65536);
}

TEST(Texts, CutsNeverSplitACharacter) {
    std::string s = "a中b";  // 1 + 3 + 1 bytes
    EXPECT_EQ(Utf8CutLength(s.data(), 5), 5u);
    EXPECT_EQ(Utf8CutLength(s.data(), 4), 4u);
    EXPECT_EQ(Utf8CutLength(s.data(), 3), 1u);
    EXPECT_EQ(Utf8CutLength(s.data(), 2), 1u);
    EXPECT_EQ(Utf8Truncate("中文字", 2), "中文");
    EXPECT_EQ(Utf8Truncate("abc", 5), "abc");

    char buf[5];
    EXPECT_EQ(BoundedCopy(buf, "a中b", sizeof buf), 4u);
    EXPECT_STREQ(buf, "a中");
    EXPECT_EQ(BoundedCopy(buf, "a中b", 4), 1u);
    EXPECT_STREQ(buf, "a");
    EXPECT_EQ(BoundedCopy(buf, "xyz", 0), 0u);
}

TEST(Texts, ListsAndHex) {
    std::vector<std::string> list{"stale"};
    EXPECT_EQ(SplitToList("a;;b;", ';', false, list), 2u);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitToList("a;;b;", ';', true, list), 4u);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(IndexOfString("b", list), 2u);
    EXPECT_EQ(IndexOfString("B", list), list.size());
    EXPECT_EQ(HexEncodeBytes("\x00\xab\x7f", 3), "00AB7F");
}

TEST(Texts, TimeTextsUseLocalTime) {
    vt::test::TempEnv env("Asia/Shanghai");
    EXPECT_EQ(FormatUnixTime(0), "1970-01-01 08:00:00");
    EXPECT_EQ(FormatUnixTime(4102444800), "2100-01-01 08:00:00");
    std::string now = FormatLocalTimeNow();
    EXPECT_EQ(now.size(), 19u);
    EXPECT_EQ(now[4], '-');
    EXPECT_EQ(now[10], ' ');
    std::string guid = CreateGuidString();
    EXPECT_EQ(guid.size(), 36u);
    EXPECT_EQ(guid.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_NE(guid, CreateGuidString());
}
