// A demonstrated page in its control: the mapping both ways and the page's lines.
#include <gtest/gtest.h>

#include "MeetingLogic/PageMapping.h"

using namespace meeting;

TEST(PageMapping, PagePointsAndControlPointsMapBothWays) {
    CPageMapping map;
    // The arguments are the left and top corner, then width and height: the far corner is (600,
    // 450).
    map.SetControl(100, 50, 500, 400);
    // before the page's size is known, page points are offsets from the control's corner
    EXPECT_EQ(map.ScreenToPage(350, 250), (PagePoint{250, 200}));
    EXPECT_EQ(map.PageToScreen(250, 200), (PagePoint{350, 250}));
    // The page is now twice the control's size, so 350 maps to (350 - 100) * 1000 / 500 = 500.
    map.SetPageSize(1000, 800);
    const struct {
        PagePoint screen, page;
    } cases[] = {
        {{350, 250}, {500, 400}}, {{100, 50}, {0, 0}}, {{600, 450}, {1000, 800}}, {{101, 51}, {2, 2}}};
    for (const auto& c : cases) {
        EXPECT_EQ(map.ScreenToPage(c.screen.x, c.screen.y), c.page) << c.screen.x << "," << c.screen.y;
        EXPECT_EQ(map.PageToScreen(c.page.x, c.page.y), c.screen) << c.page.x << "," << c.page.y;
    }
    // truncation toward zero
    EXPECT_EQ(map.PageToScreen(3, 3), (PagePoint{101, 51}));
}

TEST(PageElements, ALineOfTheSameIdentityHasItsPointsReplacedOthersAreAppended) {
    CPageElements page;
    LineElement a;
    a.id = {"bo@z", 1};
    a.points = {{1, 1}, {2, 2}};
    LineElement b = a;
    b.id = {"bo@z", 2};
    page.AddOrUpdate(a);
    page.AddOrUpdate(b);
    LineElement moved = a;
    moved.points = {{5, 5}, {6, 6}, {7, 7}};
    // Changed on purpose, to show that an update ignores the new colour.
    moved.color = 0xFFFF0000;
    page.AddOrUpdate(moved);
    ASSERT_EQ(page.All().size(), 2u);
    EXPECT_EQ(page.All()[0]->points.size(), 3u);
    EXPECT_EQ(page.All()[0]->color, a.color);  // only the points change
    EXPECT_TRUE(page.Remove(a.id));
    // The second removal finds nothing and says so; the other author's line number 2 stays.
    EXPECT_FALSE(page.Remove(a.id));
    ASSERT_EQ(page.All().size(), 1u);
    EXPECT_EQ(page.All()[0]->id, b.id);

    // A new user line starts visible, with its start as the only point.
    const LineElement user = NewUserLine({12, 34});
    EXPECT_EQ(StartOf(user), (PagePoint{12, 34}));
    EXPECT_FALSE(IsHidden(user));
    EXPECT_EQ(user.color, 0x000000FFu);
    EXPECT_FLOAT_EQ(user.width, 1.0f);
    ASSERT_EQ(user.points.size(), 1u);
}
