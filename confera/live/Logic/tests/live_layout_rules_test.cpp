/*
 * Checks the layout rules with tables of worked cases, each row giving the inputs and the result
 * wanted. The loops name the row or its sizes in the failure message, so one failing case can be
 * found without a debugger. Expected numbers are mostly written out rather than computed by the
 * functions under test. Changing a rounding, a limit or a tie rule in the layout code should
 * therefore show up here as a failing row.
 */
#include "confera_live_logic/LiveLayoutRules.h"

#include <gtest/gtest.h>

using namespace confera::live;

namespace {

// Six printed decimals hide the tiny errors that dividing by 16.0/9 can leave, and a failure shows
// readable numbers.
std::string LiveRectText(const QRectF& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

TEST(LiveLayoutRules, CanvasFitsItsParent) {
    // Parents are 2 pixels larger than the picture area, for the frame. In the second row 450/1080
    // gives a view 802 wide, leaving 200 pixels to share, hence x 100.
    struct {
        QSize parent;
        QSize output;
        float scale;
        QSize view;
        QPoint pos;
    } const cases[] = {
        {{802, 452}, {1920, 1080}, 800.0f / 1920, {802, 452}, {0, 0}},
        // Too low for the width: the height decides and the view is centred across.
        {{1002, 452}, {1920, 1080}, 450.0f / 1080, {802, 452}, {100, 0}},
        // Too narrow for the height: the width decides and the view is centred down.
        {{802, 652}, {1920, 1080}, 800.0f / 1920, {802, 452}, {0, 100}},
        {{642, 362}, {1280, 720}, 640.0f / 1280, {642, 362}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.parent.width()) + "x" + std::to_string(c.parent.height()));
        const LiveViewFit fit = liveViewFit(c.parent, c.output);
        // The scale is a float quotient and is compared with a small tolerance; the size and
        // position are whole pixels and must match exactly.
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_EQ(fit.viewSize, c.view);
        EXPECT_EQ(fit.viewPos, c.pos);
    }
    // No output size: the canvas stays at its own scale.
    EXPECT_FLOAT_EQ(liveFitScale({800, 600}, {0, 0}), 1.0f);
}

TEST(LiveLayoutRules, ItemSideAndRecordKinds) {
    EXPECT_EQ(liveItemSideFor(1920), 640);
    // 1280/3 is 426.67 and 854/3 is 284.67: the fraction is cut off, not rounded.
    EXPECT_EQ(liveItemSideFor(1280), 426);
    EXPECT_EQ(liveItemSideFor(854), 284);
    // Media and pictures guard against a plain cast, as their item and record numbers are swapped.
    // Captions share the picture record.
    const std::pair<int, int> kinds[] = {{LiveVideoKind, LiveVideoRecord},
                                         {LiveScreenKind, LiveScreenRecord},
                                         {LiveMediaKind, LiveMediaRecord},
                                         {LivePicKind, LivePicRecord},
                                         {LiveTextKind, LivePicRecord}};
    for (const auto& [kind, record] : kinds)
        EXPECT_EQ(recordKindOf(kind), record) << kind;
    // Written as numbers rather than the constants, so that changing a constant fails the test.
    EXPECT_EQ(overlayFormat(true), 30);
    EXPECT_EQ(overlayFormat(false), 298);
}

TEST(LiveLayoutRules, PlacingAnItem) {
    // Fit rows ignore pos, rect and side: the first passes 50,60 and wants 0,0. Unfit rows ignore
    // the scene and take their size from side and aspect, as 640 at 16:9 gives 360. On 1280x1024 a
    // fitted 16:9 item is 720 high, which leaves 304 rows and puts it at y 152.
    struct {
        const char* what;
        bool fit;
        QSizeF scene;
        double aspect;
        QPointF pos;
        QRectF rect;
        float side;
        QPointF wantPos;
        QRectF wantRect;
    } const cases[] = {
        {"fit video on 1920x1080",
         true,
         {1920, 1080},
         16.0 / 9,
         {50, 60},
         {0, 0, 10, 10},
         640,
         {0, 0},
         {0, 0, 1920, 1080}},
        {"fit video on 1280x1024",
         true,
         {1280, 1024},
         16.0 / 9,
         {0, 0},
         {0, 0, 10, 10},
         426,
         {0, 152},
         {0, 0, 1280, 720}},
        {"fit 4:3 on 1920x1080",
         true,
         {1920, 1080},
         4.0 / 3,
         {0, 0},
         {0, 0, 10, 10},
         640,
         {240, 0},
         {0, 0, 1440, 1080}},
        {"fit without aspect",
         true,
         {1920, 1080},
         0,
         {9, 9},
         {0, 0, 10, 10},
         640,
         {0, 0},
         {0, 0, 1920, 1080}},
        {"unfit video on 1920x1080",
         false,
         {1920, 1080},
         16.0 / 9,
         {0, 0},
         {0, 0, 1920, 1080},
         640,
         {0, 0},
         {0, 0, 640, 360}},
        {"unfit keeps place",
         false,
         {1920, 1080},
         16.0 / 9,
         {30, 40},
         {5, 6, 100, 100},
         640,
         {30, 40},
         {5, 6, 640, 360}},
        {"unfit square", false, {1920, 1080}, 0, {0, 0}, {0, 0, 1, 1}, 400, {0, 0}, {0, 0, 400, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LivePlacement p = livePlace(c.fit, c.scene, c.aspect, c.pos, c.rect, c.side);
        EXPECT_EQ(p.pos, c.wantPos);
        EXPECT_EQ(LiveRectText(p.rect), LiveRectText(c.wantRect));
    }
    // A 400x300 picture on the default square becomes side wide at its aspect.
    EXPECT_EQ(liveAspectRect(QRectF(0, 0, 640, 640), 400.0 / 300), QRectF(0, 0, 640, 480));
    // Without an aspect the rectangle comes back unchanged, so nothing is divided by zero.
    EXPECT_EQ(liveAspectRect(QRectF(0, 0, 640, 640), 0), QRectF(0, 0, 640, 640));
}

TEST(LiveLayoutRules, HandlesLieInsideTheRectangle) {
    const QRectF r(0, 0, 160, 90);
    const int h = 8;
    // Listed by handle number, 0 to 7. Handle 1 is centred at 156,45, so its top is 41; handle 6
    // is centred at 80,4, so its left is 76.
    const QRectF want[] = {{152, 82, 8, 8}, {152, 41, 8, 8}, {152, 0, 8, 8}, {0, 82, 8, 8},
                           {0, 41, 8, 8},   {0, 0, 8, 8},    {76, 0, 8, 8},  {76, 82, 8, 8}};
    for (int handle = 0; handle < 8; ++handle) {
        EXPECT_EQ(liveHandleRect(handle, r, h), want[handle]) << handle;
        // At this size no two handles overlap, so each centre must lead back to its own number
        // whatever the order of the search.
        EXPECT_EQ(liveHitHandle(r, want[handle].center(), h), handle);
    }
    // The middle of the item belongs to no handle.
    EXPECT_EQ(liveHitHandle(r, QPointF(80, 45), h), -1);
    // Where corner and edge handles overlap, the corner wins.
    EXPECT_EQ(liveHitHandle(QRectF(0, 0, 10, 10), QPointF(9, 9), h), 0);
    // Grouped by the corner that stays: top-left for 0, 1 and 7, bottom-right for 4, 5 and 6, and
    // one row each for the other two.
    const std::pair<int, QPointF> anchors[] = {{0, {0, 0}},   {1, {0, 0}},    {7, {0, 0}},    {2, {0, 90}},
                                               {3, {160, 0}}, {4, {160, 90}}, {5, {160, 90}}, {6, {160, 90}}};
    for (const auto& [handle, anchor] : anchors)
        EXPECT_EQ(liveResizeAnchor(handle, r), anchor) << handle;
}

TEST(LiveLayoutRules, ResizingFollowsTheHandle) {
    const double video = 16.0 / 9;
    // The anchors are those liveResizeAnchor would give for the handle: 0,0 when dragging right or
    // down, the far corner when dragging left or up. In the left-edge row 540 wide at 16:9 is
    // 303.75 high, cut to 303, so the top is 360 - 303 = 57. In the bottom-left row the point's y
    // of 500 has no effect, because the aspect sets the height.
    struct {
        const char* what;
        int handle;
        QPointF point;
        QPointF anchor;
        double aspect;
        QRectF want;
    } const cases[] = {
        {"right edge to 320 keeps 16:9", 1, {320, 50}, {0, 0}, video, {0, 0, 320, 180}},
        {"right edge without aspect keeps height", 1, {320, 50}, {0, 0}, 0, {0, 0, 320, 90}},
        {"right edge past the anchor keeps one", 1, {-50, 50}, {0, 0}, 0, {0, 0, 1, 90}},
        {"left edge", 4, {100, 0}, {640, 360}, video, {100, 57, 540, 303}},
        {"bottom edge", 7, {0, 180}, {0, 0}, video, {0, 0, 320, 180}},
        {"top edge without aspect keeps width", 6, {0, 200}, {640, 360}, 0, {480, 200, 160, 160}},
        {"corner past the anchor keeps one each way", 0, {-20, -30}, {0, 0}, 0, {0, 0, 1, 1}},
        {"corner with aspect", 0, {320, 5}, {0, 0}, video, {0, 0, 320, 180}},
        {"top-right corner", 2, {320, 0}, {0, 360}, video, {0, 180, 320, 180}},
        {"bottom-left corner", 3, {320, 500}, {640, 0}, video, {320, 0, 320, 180}},
        {"top-left corner", 5, {320, 0}, {640, 360}, video, {320, 180, 320, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixed sides 160 and 90 matter only for edge handles without an aspect. The top-edge
        // row shows it: the width stays 160, so the left is 640 - 160 = 480.
        EXPECT_EQ(LiveRectText(liveResizeRect(c.handle, c.point, c.anchor, c.aspect, 160, 90)),
                  LiveRectText(c.want));
    }
}

TEST(LiveLayoutRules, SnappingAndDroppingOff) {
    const QRectF scene(0, 0, 1920, 1080);
    // The canvas scale of an 802x452 parent, where 10 screen pixels span 24 output pixels.
    const float zoom = 800.0f / 1920;
    const int d = liveScreenToScene(10, zoom);
    EXPECT_EQ(d, 24);
    EXPECT_EQ(liveScreenToScene(8, 0.5f), 16);
    // Offsets divided by zoom are screen pixels turned into scene units: 5 becomes 12, inside the
    // limit of 24, while 10 becomes 24 and must not snap. In the "top and bottom" row the item
    // ends at 1090, past the scene's 1080, and is pulled back by 10.
    struct {
        const char* what;
        QRectF item;
        QPointF shift;
    } const cases[] = {
        {"left edge 5 screen px off snaps", {5 / zoom, 300, 100, 100}, {-5 / zoom, 0}},
        {"left edge 10 screen px off stays", {10 / zoom, 300, 100, 100}, {0, 0}},
        {"left edge outside snaps back", {-5 / zoom, 300, 100, 100}, {5 / zoom, 0}},
        {"right edge snaps", {1810, 300, 100, 100}, {10, 0}},
        {"top and bottom", {600, 1070, 100, 20}, {0, -10}},
        {"corner", {3, 3, 100, 100}, {-3, -3}},
        {"middle stays", {600, 300, 100, 100}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QPointF shift = liveSnapShift(scene, c.item, d);
        // A tolerance is needed because zoom is a float and can't hold 800/1920 exactly.
        EXPECT_NEAR(shift.x(), c.shift.x(), 1e-3);
        EXPECT_NEAR(shift.y(), c.shift.y(), 1e-3);
    }
    // The first two items only touch the scene, at an edge and at a corner. The next two reach one
    // unit into it and so still count as on the canvas.
    EXPECT_TRUE(liveDroppedOutside(scene, QRectF(1920, 0, 100, 100)));
    EXPECT_TRUE(liveDroppedOutside(scene, QRectF(-100, -100, 100, 100)));
    EXPECT_FALSE(liveDroppedOutside(scene, QRectF(1919, 0, 100, 100)));
    EXPECT_FALSE(liveDroppedOutside(scene, QRectF(-99, 1079, 100, 100)));
}

TEST(LiveLayoutRules, Stacking) {
    EXPECT_DOUBLE_EQ(liveRaisedZ({0.5, -1}), 0.6);
    EXPECT_DOUBLE_EQ(liveRaisedZ({}), 0);
    // Items below 0 don't pull the result down; 0 is already above them.
    EXPECT_DOUBLE_EQ(liveRaisedZ({-1, -2}), 0);
    // The running value matters here: 0 lifts z to 0.1, then 0.2 is still at or above that and
    // lifts it again. The long literal is what 0.2 + 0.1 gives in double.
    EXPECT_DOUBLE_EQ(liveRaisedZ({0, 0.1 + 0.1}), 0.30000000000000004);
    EXPECT_DOUBLE_EQ(liveLoweredZ({-0.5, 1}), -0.6);
    EXPECT_DOUBLE_EQ(liveLoweredZ({}), 0);
    // An item at 2 needs no lowering below 0, the mirror of the raised case.
    EXPECT_DOUBLE_EQ(liveLoweredZ({2}), 0);
}

TEST(LiveLayoutRules, WhatTheLayoutCarries) {
    const QRectF full(0, 0, 1920, 1080);
    const QRectF small(100, 100, 640, 360);
    // The wanted lists hold indexes into entries, in input order and not sorted by z. Two equal
    // videos at equal z cover each other, so neither is carried. In the media row only the small
    // video goes, since it can't hold the full rectangle in return. In the last row the upper item
    // ends at x 700 and the lower at 750, so the cover is not whole.
    struct {
        const char* what;
        std::vector<LiveLayoutEntry> entries;
        std::vector<size_t> visible;
    } const cases[] = {
        {"empty canvas", {}, {}},
        {"caption over a full video", {{LiveTextKind, small, 0.1}, {LiveVideoKind, full, 0}}, {0, 1}},
        {"caption under a full video", {{LiveVideoKind, full, 0.1}, {LiveTextKind, small, 0}}, {0}},
        {"small video inside a full screen at lower z",
         {{LiveScreenKind, full, 0.1}, {LiveVideoKind, small, 0}},
         {0}},
        {"small video inside a full screen at higher z",
         {{LiveVideoKind, small, 0.1}, {LiveScreenKind, full, 0}},
         {0, 1}},
        {"equal videos at equal z hide each other",
         {{LiveVideoKind, small, 0}, {LiveVideoKind, small, 0}},
         {}},
        {"a picture hides nothing", {{LivePicKind, full, 1}, {LiveVideoKind, small, 0}}, {0, 1}},
        {"media covers at equal z", {{LiveMediaKind, full, 0}, {LiveVideoKind, small, 0}}, {0}},
        {"partly covered stays",
         {{LiveVideoKind, {0, 0, 700, 400}, 1}, {LiveVideoKind, {50, 50, 700, 400}, 0}},
         {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(liveVisibleEntries(c.entries), c.visible);
    }
}

TEST(LiveLayoutRules, CaptionSizeAndFrames) {
    EXPECT_EQ(liveResizedPointSize(20, 40, 60), 30);
    // 20 * 40 / 60 is 13.33, cut to 13.
    EXPECT_EQ(liveResizedPointSize(20, 60, 40), 13);
    // An old height of 0 gives no ratio, so the size stays.
    EXPECT_EQ(liveResizedPointSize(20, 0, 40), 20);
    // A 1920x1080 frame takes 8,294,400 bytes, and a longer buffer is accepted. The last two rows
    // need the sign checks: a width of 0 would ask for no bytes at all, and -2 by -2 would ask for
    // exactly the 16 given.
    struct {
        const char* what;
        qsizetype bytes;
        int width;
        int height;
        bool fits;
    } const cases[] = {
        {"exact", 1920 * 1080 * 4, 1920, 1080, true},
        {"longer", 1920 * 1080 * 4 + 8, 1920, 1080, true},
        {"one short", 1920 * 1080 * 4 - 1, 1920, 1080, false},
        {"empty", 0, 2, 2, false},
        {"no width", 16, 0, 2, false},
        {"negative", 16, -2, -2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(liveFrameFits(c.bytes, c.width, c.height), c.fits) << c.what;
}

}  // namespace
