/*
 * Table-driven checks of the pure functions behind the video window: watch state, definition
 * label, frame completeness and background placement. No widget or registry is created, so a
 * failure points at a rule and not at event order. Each loop labels its row, by a trace or a
 * streamed value, because the assertions share one source line.
 */
#include "confera_video_logic/VideoWindowRules.h"

#include <gtest/gtest.h>

using namespace confera;

namespace {

TEST(VideoWindowRules, WatchStateFollowsCameraAndVisibility) {
    struct {
        // A negative termID still counts as a camera, while termID 0 or a camID below 1 gives
        // state 0 whether shown or hidden.
        Plenova::UsrCamID cam;
        bool visible;
        int state;
    } const cases[] = {
        {{0, 0}, true, 0},  {{0, 1}, true, 0}, {{4, 0}, true, 0},  {{4, -2}, true, 0},
        {{4, 1}, false, 1}, {{4, 1}, true, 2}, {{-4, 3}, true, 2}, {{0, 1}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cam.termID) + "." + std::to_string(c.cam.camID) +
                     (c.visible ? " shown" : " hidden"));
        EXPECT_EQ(videoWatchState(c.cam, c.visible), c.state);
    }
}

TEST(VideoWindowRules, DefinitionLabelText) {
    const std::pair<int, const char*> cases[] = {{-1, ""},  {0, ""},   {1, "HD"},
                                                 {2, "UD"}, {3, "UD"}, {99, "UD"}};
    for (const auto& [definition, text] : cases)
        EXPECT_EQ(videoDefinitionText(definition), QString::fromLatin1(text)) << definition;
}

// A pixel takes four bytes, so 4 x 3 needs 48. Surplus bytes are accepted. 65536 x 65536 wraps to
// 0 in 32 bits, which would let 64 bytes pass a check done in int.
TEST(VideoWindowRules, OnlyAWholePictureCountsAsAFrame) {
    struct {
        const char* what;
        int width;
        int height;
        int bytes;
        bool picture;
    } const cases[] = {
        {"exact", 4, 3, 48, true},
        {"longer", 4, 3, 64, true},
        {"one byte short", 4, 3, 47, false},
        {"one row short", 4, 3, 32, false},
        {"empty", 4, 3, 0, false},
        {"no width", 0, 3, 48, false},
        {"negative height", 4, -3, 48, false},
        {"sizes whose product overflows an int", 65536, 65536, 64, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Plenova::VideoImg frame;
        frame.width = c.width;
        frame.height = c.height;
        frame.data = QByteArray(c.bytes, '\x7f');
        EXPECT_EQ(videoFrameHasPicture(frame), c.picture);
    }
}

// The scale is the widget width over 1920. For 166 x 93, 400 becomes 34.58 and 300 becomes 25.9,
// cut to 34 x 25, and the left edge is (166 - 34) / 2 = 66.
TEST(VideoWindowRules, BackgroundScalesWithTheWidthAndIsCentred) {
    struct {
        QSize widget;
        QSize picture;
        QRect rect;
    } const cases[] = {
        {{960, 540}, {400, 300}, {380, 195, 200, 150}},    // half size
        {{1920, 1080}, {400, 300}, {760, 390, 400, 300}},  // full size
        {{166, 93}, {400, 300}, {66, 34, 34, 25}},         // truncated sides
        {{100, 10}, {1920, 1080}, {0, -23, 100, 56}},      // taller than the widget
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget.width());
        EXPECT_EQ(videoBackgroundRect(c.widget, c.picture), c.rect);
    }
}

}  // namespace
