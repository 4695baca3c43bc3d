/*
 * Pins the arithmetic that places share frames and borders, and the plan that keeps a border on
 * each window of a shared program. Rectangles live in two spaces, device pixels and the toolkit's
 * logical pixels, and ScreenScale entries link them: a screen's top-left is the same point in
 * both, and distances from it are divided or multiplied by its factor. ProgramBorderRectOf goes
 * from device to logical, DeviceRectOf goes back, and the last check of the device test joins the
 * two. The hit test and the tick plan take plain values, so no window is needed.
 */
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

// Compares side by side, so a failure names the wrong edge. Callers in loops add a trace, since
// the reported line is the same for each row.
void ExpectRect(const RECT& got, LONG l, LONG t, LONG r, LONG b) {
    EXPECT_EQ(got.left, l);
    EXPECT_EQ(got.top, t);
    EXPECT_EQ(got.right, r);
    EXPECT_EQ(got.bottom, b);
}

}  // namespace

TEST(ShareGeometry, SharedRegion) {
    // The caption height comes off the top only and the border off all four sides: top is 50 + 30
    // + 4 = 84, left is 100 + 4 = 104, bottom is 650 - 4 = 646.
    ExpectRect(SharedRegionOf(GeometryRect(100, 50, 900, 650), 30, 4), 104, 84, 896, 646);
    ExpectRect(SharedRegionOf(GeometryRect(0, 0, 400, 300), 0, 0), 0, 0, 400, 300);
}

TEST(ShareGeometry, BorderRect) {
    // The border lies wholly outside the rectangle, so each side moves out by 3.
    ExpectRect(BorderRectOf(GeometryRect(10, 20, 110, 220), 3), 7, 17, 113, 223);
}

TEST(ShareGeometry, ProgramBorderOnScaledScreens) {
    // Targets in device pixels; the border in logical pixels, 4 wide. The second layout has a
    // screen at scale 2 right of a 1920-wide one at scale 1.
    const std::vector<ScreenScale> one = {{GeometryRect(0, 0, 1920, 1080), 1}};
    const std::vector<ScreenScale> half = {{GeometryRect(0, 0, 2880, 1620), 1.5}};
    const std::vector<ScreenScale> two = {{GeometryRect(0, 0, 3840, 2160), 2}};
    const std::vector<ScreenScale> mixed = {{GeometryRect(0, 0, 1920, 1080), 1},
                                            {GeometryRect(1920, 0, 5760, 2160), 2}};
    // Left and top round up, right and bottom round down, and then the 4 wide border is added
    // outside. At scale 2 with odd edges, 101 / 2 = 50.5 becomes 51 - 4 = 47, and 501 / 2 = 250.5
    // becomes 250 + 4 = 254. On the second screen only the part past 1920 is scaled: 1920 + 100 /
    // 2 - 4 = 1966. A target off every screen takes the factor of the screen listed, here 2, and
    // an empty list means factor 1.
    struct Case {
        const char* what;
        const std::vector<ScreenScale>* screens;
        RECT target;
        RECT want;
    } cases[] = {
        {"scale 1", &one, GeometryRect(100, 50, 500, 350), GeometryRect(96, 46, 504, 354)},
        {"scale 2", &two, GeometryRect(100, 50, 500, 350), GeometryRect(46, 21, 254, 179)},
        {"scale 2, odd edges", &two, GeometryRect(101, 51, 501, 351), GeometryRect(47, 22, 254, 179)},
        {"scale 1.5", &half, GeometryRect(100, 50, 500, 350), GeometryRect(63, 30, 337, 237)},
        {"scale 1.5, exact edges", &half, GeometryRect(150, 300, 450, 600), GeometryRect(96, 196, 304, 404)},
        {"second screen", &mixed, GeometryRect(2020, 100, 2420, 500), GeometryRect(1966, 46, 2174, 254)},
        {"first screen of two", &mixed, GeometryRect(100, 50, 500, 350), GeometryRect(96, 46, 504, 354)},
        {"off every screen", &two, GeometryRect(-500, -500, -100, -100), GeometryRect(-254, -254, -46, -46)},
        {"no screens", nullptr, GeometryRect(100, 50, 500, 350), GeometryRect(96, 46, 504, 354)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT got =
            ProgramBorderRectOf(c.target, 4, c.screens ? *c.screens : std::vector<ScreenScale>());
        ExpectRect(got, c.want.left, c.want.top, c.want.right, c.want.bottom);
    }

    // Back in device pixels, the ring's inner edge lies on the target's edge or under the target by
    // less than one logical pixel, never off it.
    for (double factor : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        // One screen large enough to hold all targets below, so its factor applies to each of
        // them. The factors are multiples of a quarter, so the products compared below are exact
        // in a double.
        const std::vector<ScreenScale> screen = {{GeometryRect(0, 0, 8000, 8000), factor}};
        for (LONG edge = 0; edge < 40; ++edge) {
            SCOPED_TRACE(std::to_string(factor) + " @ " + std::to_string(edge));
            // The offsets 7, 300 and 211 give the four sides different remainders under the same
            // factor.
            const RECT target = GeometryRect(edge, edge + 7, edge + 300, edge + 211);
            const RECT got = ProgramBorderRectOf(target, 3, screen);
            // Adding the width 3 back gives the ring's inner edge. With factor 1.5 and edge 1,
            // left is ceil(0.67) - 3 = -2, and (-2 + 3) * 1.5 = 1.5 lies between 1 and 2.5.
            const double innerLeft = (got.left + 3) * factor, innerTop = (got.top + 3) * factor;
            const double innerRight = (got.right - 3) * factor, innerBottom = (got.bottom - 3) * factor;
            EXPECT_GE(innerLeft, target.left);
            EXPECT_LT(innerLeft, target.left + factor);
            EXPECT_GE(innerTop, target.top);
            EXPECT_LT(innerTop, target.top + factor);
            EXPECT_LE(innerRight, target.right);
            EXPECT_GT(innerRight, target.right - factor);
            EXPECT_LE(innerBottom, target.bottom);
            EXPECT_GT(innerBottom, target.bottom - factor);
        }
    }
}

TEST(ShareGeometry, DeviceRectOnScaledScreens) {
    const std::vector<ScreenScale> mixed = {{GeometryRect(0, 0, 1920, 1080), 1},
                                            {GeometryRect(1920, 0, 5760, 2160), 2}};
    // Sides are multiplied by the factor, and the halves that arise at scale 1.5 go up: 101 * 1.5
    // = 151.5 becomes 152. On the second screen the origin stays put: 1920 + (1970 - 1920) * 2 =
    // 2020.
    struct Case {
        const char* what;
        std::vector<ScreenScale> screens;
        RECT logical;
        RECT want;
    } cases[] = {
        {"scale 1",
         {{GeometryRect(0, 0, 1920, 1080), 1}},
         GeometryRect(10, 20, 110, 220),
         GeometryRect(10, 20, 110, 220)},
        {"scale 2",
         {{GeometryRect(0, 0, 3840, 2160), 2}},
         GeometryRect(10, 20, 110, 220),
         GeometryRect(20, 40, 220, 440)},
        {"scale 1.5",
         {{GeometryRect(0, 0, 2880, 1620), 1.5}},
         GeometryRect(101, 33, 301, 133),
         GeometryRect(152, 50, 452, 200)},
        {"second screen", mixed, GeometryRect(1970, 50, 2170, 250), GeometryRect(2020, 100, 2420, 500)},
        {"first screen of two", mixed, GeometryRect(100, 50, 500, 350), GeometryRect(100, 50, 500, 350)},
        {"no screens", {}, GeometryRect(100, 50, 500, 350), GeometryRect(100, 50, 500, 350)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT got = DeviceRectOf(c.logical, c.screens);
        ExpectRect(got, c.want.left, c.want.top, c.want.right, c.want.bottom);
    }
    // A border around what a logical rectangle covers comes back to that rectangle.
    const RECT logical = GeometryRect(1971, 51, 2171, 251);
    // Width 0 leaves the bare conversion. Left 1971 becomes 1920 + 51 * 2 = 2022 in device pixels
    // and 1920 + 102 / 2 = 1971 on the way back.
    ExpectRect(ProgramBorderRectOf(DeviceRectOf(logical, mixed), 0, mixed), 1971, 51, 2171, 251);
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
    // The toolbar wins over the rest, so (1, 1) is caption there although it lies in a corner
    // margin. A maximised frame has no resize zones, and the same point is client. Otherwise the
    // margins decide: 6 and 393 are already inside them, 2 and 398 are not.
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
    // Steps for the registry come first, in its order, then the new borders in the order of the
    // program's windows. Window 1 already has a border and window 9 is one, so neither gets a
    // Create.
    const std::vector<std::pair<uint32_t, BorderAction>> want = {
        {1, BorderAction::Place},  {2, BorderAction::Hide},   {3, BorderAction::Close},
        {4, BorderAction::Create}, {5, BorderAction::Create},
    };
    // A fatal check, because the loop below indexes steps by the length of want.
    ASSERT_EQ(steps.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(steps[i].target, want[i].first) << i;
        EXPECT_EQ(steps[i].action, want[i].second) << i;
    }
    // A closed target that shows again in the same tick gets a new border.
    const std::vector<BorderStep> again = PlanBorderTick({{3, false, false}}, {}, {3});
    // Target 3 yields two steps, and the Create must be the second.
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].action, BorderAction::Create);
    EXPECT_TRUE(PlanBorderTick({}, {}, {}).empty());
}
