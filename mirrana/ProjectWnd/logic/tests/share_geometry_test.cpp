#include <gtest/gtest.h>

#include "ProjectWndLogic/ShareGeometry.h"

namespace {

RECT GeometryRect(LONG l, LONG t, LONG r, LONG b) {
    RECT rc;
    rc.left = l;
    rc.top = t;
    rc.right = r;
    rc.bottom = b;
    return rc;
}

void ExpectRect(const RECT& got, LONG l, LONG t, LONG r, LONG b) {
    EXPECT_EQ(got.left, l);
    EXPECT_EQ(got.top, t);
    EXPECT_EQ(got.right, r);
    EXPECT_EQ(got.bottom, b);
}

}  // namespace

TEST(ShareGeometry, SharedRegion) {
    ExpectRect(SharedRegionOf(GeometryRect(100, 50, 900, 650), 30, 4), 104, 84, 896, 646);
    ExpectRect(SharedRegionOf(GeometryRect(0, 0, 400, 300), 0, 0), 0, 0, 400, 300);
}

TEST(ShareGeometry, BorderRect) {
    ExpectRect(BorderRectOf(GeometryRect(10, 20, 110, 220), 3), 7, 17, 113, 223);
}

TEST(ShareGeometry, HitZones) {
    // A 400x300 frame with 6-pixel size-box margins.
    struct Case {
        bool toolbar, maximised;
        LONG x, y;
        int hit;
    } cases[] = {
        {true, false, 1, 1, kHitCaption},          {true, true, 200, 10, kHitCaption},
        {false, true, 1, 1, kHitClient},           {false, false, 200, 2, kHitTop},
        {false, false, 2, 2, kHitTopLeft},         {false, false, 398, 2, kHitTopRight},
        {false, false, 200, 298, kHitBottom},      {false, false, 2, 298, kHitBottomLeft},
        {false, false, 398, 298, kHitBottomRight}, {false, false, 2, 150, kHitLeft},
        {false, false, 398, 150, kHitRight},       {false, false, 200, 150, kHitClient},
        {false, false, 6, 6, kHitClient},          {false, false, 393, 293, kHitClient},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        RegionHitInput in;
        in.overToolbar = c.toolbar;
        in.maximised = c.maximised;
        in.point.x = c.x;
        in.point.y = c.y;
        in.client.cx = 400;
        in.client.cy = 300;
        in.sizeBox = GeometryRect(6, 6, 6, 6);
        EXPECT_EQ(RegionHitTest(in), c.hit);
    }
}

TEST(ShareGeometry, BorderTick) {
    // Registry: 1 (visible), 2 (hidden), 3 (gone). Program windows: 4 (new), 1, 9 (a border), 5 (new).
    const std::vector<BorderStep> steps =
        PlanBorderTick({{1, true, true}, {2, true, false}, {3, false, false}}, {9}, {4, 1, 9, 5});
    const std::vector<std::pair<uint32_t, BorderAction>> want = {
        {1, BorderAction::Place},  {2, BorderAction::Hide},   {3, BorderAction::Close},
        {4, BorderAction::Create}, {5, BorderAction::Create},
    };
    ASSERT_EQ(steps.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(steps[i].target, want[i].first) << i;
        EXPECT_EQ(steps[i].action, want[i].second) << i;
    }
    // A closed target that shows again in the same tick gets a new border.
    const std::vector<BorderStep> again = PlanBorderTick({{3, false, false}}, {}, {3});
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].action, BorderAction::Create);
    EXPECT_TRUE(PlanBorderTick({}, {}, {}).empty());
}
