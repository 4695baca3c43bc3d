// The column of the screen an instance's windows stand in when several run side by side.
#include <gtest/gtest.h>

#include "Common/WindowColumn.h"

TEST(WindowColumnTest, ParsesPlaces) {
    struct Case {
        const char* text;
        bool ok;
        int index, count;
    };
    const Case cases[] = {
        {"1/2", true, 0, 2},   {"2/2", true, 1, 2},  {"3/3", true, 2, 3},   {"1/1", true, 0, 1},
        {"0/2", false, 0, 0},  {"3/2", false, 0, 0}, {"1/17", false, 0, 0}, {"1/", false, 0, 0},
        {"/2", false, 0, 0},   {"a/2", false, 0, 0}, {"1/2x", false, 0, 0}, {"", false, 0, 0},
        {"-1/2", false, 0, 0},
    };
    for (const Case& c : cases) {
        stWindowColumn column;
        EXPECT_EQ(ParseWindowColumn(c.text, &column), c.ok) << c.text;
        EXPECT_EQ(column.index, c.index) << c.text;
        EXPECT_EQ(column.count, c.count) << c.text;
    }
}

TEST(WindowColumnTest, WindowsOfTwoInstancesStandApart) {
    const RECT work{0, 0, 1920, 1050};
    const RECT login{0, 0, 430, 330};
    const RECT main{0, 0, 900, 620};
    POINT a{}, b{};
    // no column: centred as usual
    EXPECT_FALSE(PlaceInWindowColumn({}, work, login, &a));
    EXPECT_FALSE(PlaceInWindowColumn({0, 1}, work, login, &a));

    ASSERT_TRUE(PlaceInWindowColumn({0, 2}, work, login, &a));
    ASSERT_TRUE(PlaceInWindowColumn({1, 2}, work, login, &b));
    EXPECT_EQ(a.x, (960 - 430) / 2);
    EXPECT_EQ(b.x, 960 + (960 - 430) / 2);
    EXPECT_EQ(a.y, (1050 - 330) / 2);
    // the first main window leaves the second login window free
    ASSERT_TRUE(PlaceInWindowColumn({0, 2}, work, main, &a));
    EXPECT_LE(a.x + 900, b.x);

    // a window wider than its column stays on the work area
    const RECT narrow{100, 20, 1380, 800};
    ASSERT_TRUE(PlaceInWindowColumn({1, 2}, narrow, main, &b));
    EXPECT_EQ(b.x, 1380 - 900);
    ASSERT_TRUE(PlaceInWindowColumn({0, 2}, narrow, main, &a));
    EXPECT_EQ(a.x, 100);
    EXPECT_EQ(a.y, 20 + (780 - 620) / 2);
}

// How far a window may grow to the right: its column's edge side by side, else the work area's.
TEST(WindowColumnTest, AWindowGrowsWithinItsColumn) {
    const RECT work{0, 0, 1920, 1050};
    EXPECT_EQ(WindowColumnRight({}, work), 1920);
    EXPECT_EQ(WindowColumnRight({0, 1}, work), 1920);
    EXPECT_EQ(WindowColumnRight({0, 2}, work), 960);
    EXPECT_EQ(WindowColumnRight({1, 2}, work), 1920);
    EXPECT_EQ(WindowColumnRight({0, 3}, RECT{10, 0, 1930, 1050}), 650);
    EXPECT_EQ(WindowColumnRight({2, 3}, RECT{0, 0, 1921, 1050}), 1921);
}
