/*
 * Pins down the share frame's geometry in exact pixels: outer and inner rectangles, hit regions,
 * drags, cursors and painted pixels. Drags are tested in two ways that complete each other. One
 * test runs every resizing region through several small moves and checks ratio and fixed corner as
 * general rules, the other compares single drags with full results, including those stopped by the
 * minimum size, where the fixed corner no longer holds.
 */
#include "confera_share_logic/ShareAreaRules.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

using namespace confera;

namespace {

constexpr double kWide = 1920.0 / 1080.0;

// Writes a rectangle as "x,y widthxheight", so that traces and failed comparisons can be read
// directly.
std::string ShareRectText(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

TEST(ShareAreaRules, FrameAroundTheSharedRectangle) {
    const QRect share(640, 360, 640, 360);
    EXPECT_EQ(shareAreaOuterRect(share), QRect(636, 346, 648, 378));
    EXPECT_EQ(shareAreaInnerRect(QRect(636, 346, 648, 378)), share);
    // A single pixel at a negative position, as on a screen left of the main one: the inner
    // rectangle must still undo the outer one exactly.
    EXPECT_EQ(shareAreaInnerRect(shareAreaOuterRect(QRect(-20, 5, 1, 1))), QRect(-20, 5, 1, 1));
    // 146.25 truncates to 146, while 4:3 and 5:4 divide evenly into 195 and 208.
    EXPECT_EQ(shareAreaMinimumSize(kWide), QSize(260, 146));
    EXPECT_EQ(shareAreaMinimumSize(4.0 / 3.0), QSize(260, 195));
    EXPECT_EQ(shareAreaMinimumSize(1280.0 / 1024.0), QSize(260, 208));
}

TEST(ShareAreaRules, HitTestRegions) {
    const QSize frame(800, 450);  // tab from x 360 to 440, inner edges at 790 and 440
    // The points sit in pairs on both sides of a limit. At x = 10, y 19 is still the corner and y
    // 20 the side, y 440 is the side and y 441 the lower corner. On the right, x 790 still counts
    // as top or bottom and only 791 starts the side band.
    const struct {
        QPoint p;
        int region;
    } cases[] = {
        {{0, 0}, ShareAreaTopLeft},     {{10, 19}, ShareAreaTopLeft},     {{10, 20}, ShareAreaLeft},
        {{10, 440}, ShareAreaLeft},     {{10, 441}, ShareAreaBottomLeft}, {{791, 0}, ShareAreaTopRight},
        {{799, 19}, ShareAreaTopRight}, {{791, 100}, ShareAreaRight},     {{791, 441}, ShareAreaBottomRight},
        {{790, 0}, ShareAreaTop},       {{11, 14}, ShareAreaTop},         {{359, 0}, ShareAreaTop},
        {{360, 0}, ShareAreaMove},      {{440, 14}, ShareAreaMove},       {{441, 14}, ShareAreaTop},
        {{400, 15}, ShareAreaNone},     {{400, 440}, ShareAreaNone},      {{400, 441}, ShareAreaBottom},
        {{790, 449}, ShareAreaBottom},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shareAreaHitTest(c.p, frame), c.region) << c.p.x() << "," << c.p.y();
    // An odd width: the tab's left edge truncates.
    EXPECT_EQ(shareAreaHitTest({360, 3}, QSize(801, 450)), ShareAreaMove);
    EXPECT_EQ(shareAreaHitTest({359, 3}, QSize(801, 450)), ShareAreaTop);
}

TEST(ShareAreaRules, EveryResizeKeepsTheRatioAndItsOppositeCorner) {
    const QRect press(100, 200, 800, 450);  // 16:9 like the desktop
    const QSize minimum = shareAreaMinimumSize(kWide);
    // The corner that stays put for each region: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    const struct {
        int region;
        int fixedCorner;
    } regions[] = {
        {ShareAreaTop, 3},   {ShareAreaTopLeft, 3}, {ShareAreaTopRight, 2},   {ShareAreaLeft, 3},
        {ShareAreaRight, 0}, {ShareAreaBottom, 0},  {ShareAreaBottomLeft, 1}, {ShareAreaBottomRight, 0},
    };
    // Both parts of each move are non-zero, so every region must change the size, whichever part
    // it follows. The moves are also small: the greatest loss of width, 120, leaves 680, far above
    // the 260 px minimum that would shift the fixed corner.
    const QPoint deltas[] = {{37, 11}, {-53, -29}, {1, 1}, {-7, 13}, {120, -45}, {-3, -2}};
    // Names the corner by number so that the table can hold it; Qt's right and bottom are the last
    // pixel inside, the same on both sides of the comparison.
    auto corner = [](const QRect& r, int which) {
        switch (which) {
        case 0: return r.topLeft();
        case 1: return r.topRight();
        case 2: return r.bottomLeft();
        default: return r.bottomRight();
        }
    };
    for (const auto& c : regions) {
        for (const QPoint& d : deltas) {
            const QRect g = shareAreaDragGeometry(c.region, press, d, kWide, minimum);
            SCOPED_TRACE("region " + std::to_string(c.region) + " by " + std::to_string(d.x()) + "," +
                         std::to_string(d.y()) + " -> " + ShareRectText(g));
            // The following side is truncated by less than one pixel, and one pixel of height is
            // worth kWide pixels of width. Left by -53 gives 853x479, and 479 x 16/9 = 851.6,
            // which is 1.4 off and within the limit.
            EXPECT_LE(std::abs(g.width() - g.height() * kWide), kWide + 1.0);
            EXPECT_EQ(corner(g, c.fixedCorner), corner(press, c.fixedCorner));
            EXPECT_NE(g.size(), press.size());
        }
    }
}

TEST(ShareAreaRules, DragSteps) {
    const QRect press(100, 200, 800, 450);
    const QSize minimum = shareAreaMinimumSize(kWide);
    // The part of the move that a region ignores is given a value as well, to show that it has no
    // effect. Bottom by 100,9 uses only the 9: 9 x 16/9 = 16, hence 816x459. In the last row 560
    // shrinks the frame to 240x135, which is then raised to 260x146 at the new left edge 660.
    const struct {
        int region;
        QPoint delta;
        QRect result;
    } cases[] = {
        // The tab moves only.
        {ShareAreaMove, {37, -11}, {137, 189, 800, 450}},
        {ShareAreaMove, {-500, 900}, {-400, 1100, 800, 450}},
        // Truncation towards zero: int(-40 / 1.777) = -22, int(16 / 1.777) = 9.
        {ShareAreaTop, {5, -9}, {84, 191, 816, 459}},
        {ShareAreaLeft, {-40, 3}, {60, 178, 840, 472}},
        {ShareAreaTopLeft, {-40, 3}, {60, 178, 840, 472}},
        {ShareAreaTopRight, {-40, 3}, {100, 222, 760, 428}},
        {ShareAreaRight, {16, 100}, {100, 200, 816, 459}},
        {ShareAreaBottomRight, {16, 100}, {100, 200, 816, 459}},
        {ShareAreaBottom, {100, 9}, {100, 200, 816, 459}},
        {ShareAreaBottomLeft, {16, 0}, {116, 200, 784, 441}},
        // Nothing grabbed: the geometry stays.
        {ShareAreaNone, {16, 30}, press},
        // Never below the minimum: the size stops there, the dragged corner's place is kept.
        {ShareAreaRight, {-700, 0}, {100, 200, 260, 146}},
        {ShareAreaLeft, {1000, 0}, {1100, 762, 260, 146}},
        {ShareAreaTop, {0, 400}, {811, 600, 260, 146}},
        {ShareAreaBottomLeft, {-560, 0}, {-460, 200, 1360, 765}},
        {ShareAreaBottomLeft, {560, 0}, {660, 200, 260, 146}},
    };
    for (const auto& c : cases) {
        // Compared as text, so that a failure prints both rectangles in the same form.
        EXPECT_EQ(ShareRectText(shareAreaDragGeometry(c.region, press, c.delta, kWide, minimum)),
                  ShareRectText(c.result))
            << "region " << c.region << " by " << c.delta.x() << "," << c.delta.y();
    }
}

TEST(ShareAreaRules, CursorOfEachRegion) {
    // Indexed by region number, so renumbering the regions means reordering this list. The loop
    // starts at 1 and does not use the first slot.
    const Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,   Qt::SizeAllCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor,
        Qt::SizeHorCursor, Qt::SizeHorCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor};
    Qt::CursorShape shape = Qt::ArrowCursor;
    EXPECT_FALSE(shareAreaCursor(ShareAreaNone, &shape));
    // 10 is one past the last region and is refused just like no region.
    EXPECT_FALSE(shareAreaCursor(10, &shape));
    for (int region = 1; region <= 9; ++region) {
        ASSERT_TRUE(shareAreaCursor(region, &shape)) << region;
        EXPECT_EQ(shape, shapes[region]) << region;
    }
}

TEST(ShareAreaRules, OnlyLinesMarksAndTabArePainted) {
    const QSize frame(800, 450);
    const QVector<QRect> rects = shareAreaPaintRects(frame);
    // Four lines, eight corner bars and the tab.
    ASSERT_EQ(rects.size(), 13);
    EXPECT_EQ(rects.last(), QRect(360, 0, 80, 14));
    // A pixel counts as painted if any rectangle covers it; overlaps make no difference.
    auto painted = [&rects](QPoint p) {
        for (const QRect& r : rects) {
            if (r.contains(p))
                return true;
        }
        return false;
    };
    // Painted pixels are checked together with their neighbours, which proves thickness and
    // length. The bottom line is at 450 - 4 = 446, with 445 and 447 clear. A corner mark is 30
    // long, so it covers x 29 but not x 30, and at the right end it starts at 800 - 30 = 770.
    const struct {
        QPoint p;
        bool painted;
    } cases[] = {
        {{400, 0}, true},   {{359, 0}, false},   {{100, 13}, true},   {{100, 12}, false},
        {{100, 446}, true}, {{100, 447}, false}, {{100, 445}, false}, {{3, 200}, true},
        {{2, 200}, false},  {{4, 200}, false},   {{796, 200}, true},  {{797, 200}, false},
        {{29, 12}, true},   {{30, 12}, false},   {{0, 39}, true},     {{0, 40}, false},
        {{770, 449}, true}, {{769, 449}, false}, {{799, 420}, true},  {{400, 200}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(painted(c.p), c.painted) << c.p.x() << "," << c.p.y();
}

}  // namespace
