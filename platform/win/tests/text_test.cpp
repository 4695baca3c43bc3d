#include <gtest/gtest.h>

#include "win/Text.h"

TEST(Text, RoundTripsEveryPlane) {
    const std::string s = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z";  // a é 中 😀 z
    std::u16string u16 = Utf8ToUtf16(s);
    EXPECT_EQ(u16, u"a\u00e9\u4e2d\U0001F600z");
    EXPECT_EQ(u16.size(), 6u);  // the emoji is a surrogate pair
    EXPECT_EQ(Utf16ToUtf8(u16), s);
    std::wstring w = Utf8ToWide(s);
    EXPECT_EQ(w.size(), 5u);
    EXPECT_EQ(WideToUtf8(w), s);
    EXPECT_TRUE(IsValidUtf8(s));
}

TEST(Text, MalformedInputBecomesReplacement) {
    struct Case {
        std::string in;
        std::u16string out;
    } cases[] = {
        {"\xC3", u"\uFFFD"},                                  // truncated
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                        // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},              // surrogate
        {"\xF4\x90\x80\x80x", u"\uFFFD\uFFFD\uFFFD\uFFFDx"},  // above U+10FFFF
        {"a\xFFz", u"a\uFFFDz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.in;
        EXPECT_FALSE(IsValidUtf8(c.in)) << c.in;
    }
    EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");  // lone surrogate
}
