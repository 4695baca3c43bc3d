// Where a frame is shown in a video control, and which frames the control takes.
#include <gtest/gtest.h>

#include <vector>

#include "MeetingLogic/VideoFit.h"
#include "MeetingLogic/VideoFrames.h"

using namespace meeting;

TEST(VideoFit, FramesFitTheAreaByTheModes) {
    const VideoRect inner{10, 20, 410, 420};  // 400 x 400
    const struct {
        int width, height;
        VideoDisplayMode mode;
        VideoRect expected;
    } cases[] = {
        // 16:9 into a square: the single-precision ratio makes 224, not 225; 88 px below the top
        {1280, 720, VideoDisplayMode::Fit, {10, 108, 410, 332}},
        {1280, 720, VideoDisplayMode::NoEnlarging, {10, 108, 410, 332}},
        {1280, 720, VideoDisplayMode::Fill, inner},
        // a small frame: enlarged, at its own size centred, stretched
        {200, 100, VideoDisplayMode::Fit, {10, 120, 410, 320}},
        {200, 100, VideoDisplayMode::NoEnlarging, {110, 170, 310, 270}},
        {200, 100, VideoDisplayMode::Fill, inner},
        // taller than the area but not wider: height-limited
        {300, 800, VideoDisplayMode::Fit, {135, 20, 285, 420}},
        // a 0 x 0 frame: nothing shown but in Fill
        {0, 0, VideoDisplayMode::Fit, {210, 220, 210, 220}},
        {0, 0, VideoDisplayMode::NoEnlarging, {210, 220, 210, 220}},
        {0, 0, VideoDisplayMode::Fill, inner},
    };
    for (const auto& c : cases) {
        const VideoRect got = FrameRect(inner, c.width, c.height, c.mode);
        EXPECT_EQ(got, c.expected) << c.width << "x" << c.height << " mode " << static_cast<int>(c.mode)
                                   << ": " << got.left << "," << got.top << "," << got.right << ","
                                   << got.bottom;
    }
    EXPECT_EQ(FitSize(400, 400, 1280, 720, false), (VideoSize{400, 224}));
    EXPECT_EQ(FitSize(0, 400, 1280, 720, false), (VideoSize{0, 0}));
    EXPECT_EQ(FitSize(640, 360, 1920, 1080, false), (VideoSize{640, 360}));
}

TEST(VideoFit, TheSkinsDisplayModeTexts) {
    EXPECT_EQ(DisplayModeFromText("normal"), VideoDisplayMode::Fill);
    EXPECT_EQ(DisplayModeFromText("nostretching"), VideoDisplayMode::NoEnlarging);
    EXPECT_EQ(DisplayModeFromText("Normal"), VideoDisplayMode::Fit);
    EXPECT_EQ(DisplayModeFromText(""), VideoDisplayMode::Fit);
}

// A side below 1 or fewer bytes than width x height x 4 is refused but still counted.
TEST(VideoFrames, UnusableFramesAreRefusedButCountedAndTheLastFrameStays) {
    const std::vector<uint8_t> two(2 * 2 * 4, 0x40);
    CVideoFrames frames;
    EXPECT_FALSE(frames.TakePending());
    ASSERT_TRUE(frames.Hand(two.data(), two.size(), 2, 2));
    EXPECT_TRUE(frames.TakePending());
    EXPECT_FALSE(frames.TakePending());  // once a hand-over

    const struct {
        const uint8_t* pixels;
        size_t bytes;
        int width, height;
    } refused[] = {
        {two.data(), 0, 2, 2},           // no bytes
        {two.data(), 15, 2, 2},          // one byte short
        {two.data(), two.size(), 0, 2},  // a side of 0
        {two.data(), two.size(), 2, -1},
        {nullptr, 16, 2, 2},
        {two.data(), two.size(), 1 << 16, 1 << 16},  // far more than given (no overflow)
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(frames.Hand(r.pixels, r.bytes, r.width, r.height))
            << r.bytes << " " << r.width << "x" << r.height;
        EXPECT_FALSE(frames.TakePending());
    }
    EXPECT_EQ(frames.Width(), 2);
    EXPECT_EQ(frames.Height(), 2);
    EXPECT_EQ(frames.Pixels(), two);
    EXPECT_EQ(frames.Received(), 1 + static_cast<int>(std::size(refused)));

    // more bytes than needed: only the frame's are kept
    std::vector<uint8_t> padded(1 * 1 * 4 + 8, 0x10);
    ASSERT_TRUE(frames.Hand(padded.data(), padded.size(), 1, 1));
    EXPECT_EQ(frames.Pixels().size(), 4u);

    frames.Clear();
    EXPECT_FALSE(frames.HasFrame());
    EXPECT_TRUE(frames.TakePending());

    frames.CountPaint();
    frames.CountPaint();
    EXPECT_EQ(frames.TakeFpsText(), "2fps:" + std::to_string(2 + std::size(refused)) + "fps");
    EXPECT_EQ(frames.TakeFpsText(), "0fps:0fps");
}
