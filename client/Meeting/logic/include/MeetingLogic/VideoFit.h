// Where a video frame is shown inside a video control, and what a frame handed in must hold.
#pragma once

#include <cstddef>
#include <string>

namespace meeting {

// How a frame fills the control's inner area.
enum class VideoDisplayMode : int {
    Fit = 0,          // keeps the aspect ratio, enlarges small frames
    Fill = 1,         // the whole inner area, the aspect ratio not kept
    NoEnlarging = 2,  // keeps the aspect ratio, never enlarges
};

// The skin's "displaymode" value: "normal" Fill, "nostretching" NoEnlarging, anything else Fit.
VideoDisplayMode DisplayModeFromText(const std::string& value);

struct VideoSize {
    int width = 0;
    int height = 0;
    bool operator==(const VideoSize&) const = default;
};

struct VideoRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const VideoRect&) const = default;
};

// The frame's size fitted into the area: 0 x 0 when a side is below 1; the frame's own size when it
// fits and noEnlarging; else limited by the width or the height (the ratios as single-precision
// floats, products and quotients truncated).
VideoSize FitSize(int areaWidth, int areaHeight, int frameWidth, int frameHeight, bool noEnlarging);

// The rectangle a frame of that size takes in the inner area: the whole area in Fill, else the
// fitted size centred (integer halves).
VideoRect FrameRect(const VideoRect& inner, int frameWidth, int frameHeight, VideoDisplayMode mode);

// A frame of 32-bit pixels (blue, green, red, unused; rows top-down without gaps) is usable when
// both sides are at least 1 and it holds at least width x height x 4 bytes.
bool IsUsableFrame(size_t bytes, int width, int height);

// The frame-rate label: paints first, frames handed in second.
std::string FpsText(int painted, int received);

}  // namespace meeting
