// The avatar chooser's decisions: tile images, the picture fitted into the area, the cut kept inside
// the picture, and what a confirm sends.
#include <gtest/gtest.h>

#include "ProfileLogic/AvatarChooser.h"

namespace {

// The flag alone decides between the two pictures: with false even a usable path gives the loading
// picture. The dest rectangle is the same either way, so a tile keeps its layout when its file
// arrives.
TEST(AvatarChooser, ATileShowsItsFileOrTheLoadingPicture) {
    EXPECT_EQ(DefaultAvatarTileImage("/a/b.png", true), "file='/a/b.png' dest='3,3,53,53'");
    EXPECT_EQ(DefaultAvatarTileImage("/a/b.png", false), "file='imgloading.png' dest='3,3,53,53'");
    EXPECT_EQ(DefaultAvatarTileImage("", false), "file='imgloading.png' dest='3,3,53,53'");
}

TEST(AvatarChooser, APictureIsScaledToTheAreaAndCentred) {
    // The area does not start at 0,0, so the expected rectangles show that its offset is added: a
    // picture filling the width starts at 9, which is 10 minus 1.
    const RECT home{10, 20, 470, 310};  // 460 × 290
    // The smaller of the two scale factors wins. For 920 × 290 that is 460 / 920, giving 460 ×
    // 145. The padding is never negative: where the height is filled the picture's top is 19, one
    // above the area, yet topPadding is 0. With an odd free space the rectangle is one pixel
    // shorter than the fitted side, as 92 to 236 is 144 for a height of 145.
    struct Case {
        int w, h;
        int width, height, topPadding;
        RECT picture;
    } cases[] = {
        {920, 290, 460, 145, 72, {9, 92, 469, 236}},  // the free 145 rounded up to 146, halved, minus 1
        {100, 100, 290, 290, 0, {94, 19, 384, 309}},  // enlarged
        {460, 290, 460, 290, 0, {9, 19, 469, 309}},
        {300, 600, 145, 290, 0, {167, 19, 311, 309}},
    };
    for (const Case& c : cases) {
        const PictureFit fit = FitPicture(c.w, c.h, home);
        EXPECT_EQ(fit.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(fit.height, c.height) << c.w << "x" << c.h;
        EXPECT_EQ(fit.topPadding, c.topPadding) << c.w << "x" << c.h;
        EXPECT_EQ(fit.picture.left, c.picture.left) << c.w << "x" << c.h;
        EXPECT_EQ(fit.picture.top, c.picture.top) << c.w << "x" << c.h;
        EXPECT_EQ(fit.picture.right, c.picture.right) << c.w << "x" << c.h;
        EXPECT_EQ(fit.picture.bottom, c.picture.bottom) << c.w << "x" << c.h;
    }
    // A picture without width has no scale factor, so the fit is empty.
    EXPECT_EQ(FitPicture(0, 10, home).width, 0);
}

TEST(AvatarChooser, TheCutStaysInsideThePicture) {
    // The frame is in area pixels and the cut in picture pixels. In the first row 920 / 460
    // doubles the frame's 100 to 200. In the third, 201 × 899 / 300 gives 602, and the side of 299
    // is cut to 899 - 602 = 297. A frame starting left of or above the area loses that part, and
    // one wholly outside gives an empty cut.
    struct Case {
        RECT frame;
        int areaW, areaH, w, h;
        CutRect cut;
    } cases[] = {
        {{0, 0, 100, 100}, 460, 145, 920, 290, {0, 0, 200, 200}},
        {{360, 45, 460, 145}, 460, 145, 920, 290, {720, 90, 200, 200}},
        // a frame one pixel past the area's edge reaches past the picture's, and is cut back
        {{201, 201, 301, 301}, 300, 300, 899, 899, {602, 602, 297, 297}},
        {{250, 250, 350, 350}, 300, 300, 900, 900, {750, 750, 150, 150}},
        {{-10, -10, 90, 90}, 290, 290, 100, 100, {0, 0, 31, 31}},
        {{300, 300, 400, 400}, 290, 290, 100, 100, {}},
    };
    for (const Case& c : cases) {
        const CutRect cut = CutOnPicture(c.frame, c.areaW, c.areaH, c.w, c.h);
        EXPECT_EQ(cut.x, c.cut.x) << c.frame.left;
        EXPECT_EQ(cut.y, c.cut.y) << c.frame.left;
        EXPECT_EQ(cut.width, c.cut.width) << c.frame.left;
        EXPECT_EQ(cut.height, c.cut.height) << c.frame.left;
        // Holds for each row, whatever the rounding: a cut reaching past the picture could not be
        // taken from it.
        EXPECT_LE(cut.x + cut.width, c.w);
        EXPECT_LE(cut.y + cut.height, c.h);
    }
}

TEST(AvatarChooser, TheCutFrameMovesAndResizesAsASquareInsideItsRange) {
    const RECT range{0, 0, 460, 290};
    const RECT frame{100, 100, 200, 200};
    // One pixel inside a corner already counts as that corner, while a point near one edge only
    // gives that edge.
    EXPECT_EQ(DragZoneAt(frame, {150, 150}), DragZone::Middle);
    EXPECT_EQ(DragZoneAt(frame, {101, 101}), DragZone::TopLeft);
    EXPECT_EQ(DragZoneAt(frame, {199, 150}), DragZone::Right);
    EXPECT_EQ(DragZoneAt(frame, {101, 199}), DragZone::BottomLeft);
    // Each row starts from the same 100 × 100 frame. When a corner is pulled the larger movement
    // sets the side, so 10,50 gives 150, and the opposite corner stays put. Pulling the left edge
    // by 300 stops at a side of 20, hence left 180 and bottom 120. Pulling the top up by 500 stops
    // at 0, which makes the side 200 and moves the right edge to 300.
    struct Case {
        DragZone zone;
        int dx, dy;
        RECT expected;
    } cases[] = {
        {DragZone::Middle, 30, -20, {130, 80, 230, 180}},
        {DragZone::Middle, 400, 400, {360, 190, 460, 290}},  // stopped at the range
        {DragZone::Middle, -400, 0, {0, 100, 100, 200}},
        {DragZone::Right, 40, 0, {100, 100, 240, 240}},
        {DragZone::BottomRight, 10, 50, {100, 100, 250, 250}},
        {DragZone::BottomRight, 500, 500, {100, 100, 290, 290}},  // the range's bottom stops it
        {DragZone::TopLeft, -30, -10, {70, 70, 200, 200}},
        {DragZone::Left, 300, 0, {180, 100, 200, 120}},  // never below the smallest cut
        {DragZone::Top, 0, -500, {100, 0, 300, 200}},    // grows to the right as it grows up
    };
    for (const Case& c : cases) {
        const RECT r = DragFrame(frame, c.zone, c.dx, c.dy, range);
        EXPECT_EQ(r.left, c.expected.left) << int(c.zone) << " " << c.dx << "," << c.dy;
        EXPECT_EQ(r.top, c.expected.top) << int(c.zone) << " " << c.dx << "," << c.dy;
        EXPECT_EQ(r.right, c.expected.right) << int(c.zone) << " " << c.dx << "," << c.dy;
        EXPECT_EQ(r.bottom, c.expected.bottom) << int(c.zone) << " " << c.dx << "," << c.dy;
        // The cut must stay square even where the range stops only one of its sides.
        EXPECT_EQ(r.right - r.left, r.bottom - r.top);
    }
}

TEST(AvatarChooser, AConfirmWithNothingChosenSendsNothing) {
    // The kind picks between the own and the room avatar, but a chosen picture counts only on page
    // 0. A cut on page 1 is uploaded for both kinds, with no chosen address needed.
    struct Case {
        int kind;
        bool cut;
        const char* chosen;
        int page;
        AvatarConfirm action;
    } cases[] = {
        {0, false, "", 0, AvatarConfirm::Nothing},
        {1, false, "", 0, AvatarConfirm::Nothing},
        {0, false, "http://f/a.png", 0, AvatarConfirm::OwnAvatar},
        {0, false, "http://f/a.png", 1, AvatarConfirm::Nothing},
        {1, false, "http://f/a.png", 0, AvatarConfirm::RoomAvatar},
        {0, true, "", 1, AvatarConfirm::Upload},
        {1, true, "", 1, AvatarConfirm::Upload},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideAvatarConfirm(c.kind, c.cut, c.chosen, c.page), c.action)
            << c.kind << c.cut << c.chosen;
}

}  // namespace
