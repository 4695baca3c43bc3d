// The string and size helpers of the chat input.
#include <gtest/gtest.h>

#include "FaceLogic/Utils.h"

TEST(UtilsTest, DigitsAndTextBetweenPatterns) {
    // An empty string counts as all digits, so a caller that needs a number has to deal with
    // emptiness itself, as the "x[]" case below shows.
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("0123"));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_FALSE(IsAllDigits("-1"));

    struct Case {
        const char* text;
        const char* start;
        const char* end;
        const char* between;
    };
    // The end pattern is looked for after the start: "]a[xy]" gives "xy" despite the earlier
    // bracket. A missing or empty pattern gives an empty string.
    const Case cases[] = {
        {"a[1]b", "[", "]", "1"},         {"a[1]b", "[", ")", ""},    {"a[1]b", "(", "]", ""},
        {"a[]b", "[", "]", ""},           {"]a[xy]", "[", "]", "xy"}, {"a[1]b", "", "]", ""},
        {"/s[\"7\"]", "[\"", "\"]", "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractBetween(c.text, c.start, c.end), c.between) << c.text;

    EXPECT_EQ(ExtractNumberBetween("x[12]", "[", "]", -1), 12);
    EXPECT_EQ(ExtractNumberBetween("x[1a]", "[", "]", -1), -1);
    EXPECT_EQ(ExtractNumberBetween("x[]", "[", "]", 5), 5);
}

TEST(UtilsTest, FitSizeIntoKeepsProportions) {
    struct Case {
        int w, h, bw, bh, fw, fh;
    };
    // The size shrinks by the tighter side and is never enlarged: 300x200 stays as it is in
    // 500x1000. Fractions are cut off: 333x100 in 100x100 gives a height of 100 * 100 / 333 = 30.
    const Case cases[] = {
        {1000, 500, 500, 1000, 500, 250}, {300, 200, 500, 1000, 300, 200}, {500, 250, 500, 1000, 500, 250},
        {100, 1000, 500, 500, 50, 500},   {333, 100, 100, 100, 100, 30},
    };
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        FitSizeInto(w, h, c.bw, c.bh);
        EXPECT_EQ(w, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.fh) << c.w << "x" << c.h;
    }
}
