// Menus opened at a point stay inside the work area, upward from a tray at the bottom.
#include <gtest/gtest.h>

#include "nmmenu/MenuPlace.h"

TEST(MenuPlaceTest, OpensWhereItFitsInsideTheWorkArea) {
    // A 1920x1080 screen with a 40-pixel panel at the bottom.
    const RECT work{0, 0, 1920, 1040};
    struct Case {
        const char* name;
        POINT at;
        SIZE size;
        RECT want;
    };
    const Case cases[] = {
        {"room below and right", {100, 100}, {150, 200}, {100, 100, 250, 300}},
        {"tray at the bottom right opens up and left", {1900, 1067}, {150, 200}, {1750, 840, 1900, 1040}},
        {"near the bottom opens up", {500, 950}, {150, 200}, {500, 750, 650, 950}},
        {"near the right edge opens left", {1850, 300}, {150, 200}, {1700, 300, 1850, 500}},
        {"exactly fitting stays", {1770, 840}, {150, 200}, {1770, 840, 1920, 1040}},
        {"taller than the area keeps the area", {10, 500}, {150, 2000}, {10, 0, 160, 1040}},
        {"opened above the area comes down", {100, -50}, {150, 200}, {100, 0, 250, 200}},
    };
    for (const Case& c : cases) {
        const RECT r = PlaceMenu(c.at, c.size, work);
        EXPECT_EQ(r.left, c.want.left) << c.name;
        EXPECT_EQ(r.top, c.want.top) << c.name;
        EXPECT_EQ(r.right, c.want.right) << c.name;
        EXPECT_EQ(r.bottom, c.want.bottom) << c.name;
    }
}
