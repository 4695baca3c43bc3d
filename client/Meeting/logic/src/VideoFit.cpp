/*
 * Works out where a video frame is drawn inside its area and whether its buffer is large enough to
 * draw. FrameRect applies the display mode, takes the scaled size from FitSize and centres it.
 */
#include "MeetingLogic/VideoFit.h"

#include <cstdint>

namespace meeting {

VideoDisplayMode DisplayModeFromText(const std::string& value) {
    if (value == "normal")
        return VideoDisplayMode::Fill;
    if (value == "nostretching")
        return VideoDisplayMode::NoEnlarging;
    // Text that is not recognised, an empty one included, falls back to Fit.
    return VideoDisplayMode::Fit;
}

VideoSize FitSize(int areaWidth, int areaHeight, int frameWidth, int frameHeight, bool noEnlarging) {
    if (areaWidth < 1 || areaHeight < 1 || frameWidth < 1 || frameHeight < 1)
        return {};
    const float frameRatio = static_cast<float>(frameWidth) / static_cast<float>(frameHeight);
    const float areaRatio = static_cast<float>(areaWidth) / static_cast<float>(areaHeight);
    // Small frames keep their size only if both sides fit; a frame too large in one direction is
    // still scaled down as a whole.
    if (noEnlarging && frameWidth <= areaWidth && frameHeight <= areaHeight)
        return {frameWidth, frameHeight};
    // the float ratio, the product or quotient kept wider before it is truncated (400 / 1.7777778
    // stays below 225)
    if (areaRatio < frameRatio)
        return {areaWidth,
                static_cast<int>(static_cast<double>(areaWidth) / static_cast<double>(frameRatio))};
    // Here the area is at least as wide in proportion as the frame, so the height is filled: 1920
    // by 1080 in 800 by 400 gives 711 by 400.
    return {static_cast<int>(static_cast<double>(areaHeight) * static_cast<double>(frameRatio)), areaHeight};
}

VideoRect FrameRect(const VideoRect& inner, int frameWidth, int frameHeight, VideoDisplayMode mode) {
    if (mode == VideoDisplayMode::Fill)
        return inner;
    const VideoSize fitted = FitSize(inner.Width(), inner.Height(), frameWidth, frameHeight,
                                     mode == VideoDisplayMode::NoEnlarging);
    VideoRect rect{inner.left, inner.top, inner.left + fitted.width, inner.top + fitted.height};
    if (fitted.width < inner.Width()) {
        // An odd remainder goes to the right: 711 in 800 leaves 89, so 44 on the left and 45 on
        // the right. The right edge is taken from the new left to keep the fitted width exact.
        rect.left = inner.left + (inner.Width() - fitted.width) / 2;
        rect.right = rect.left + fitted.width;
    }
    if (fitted.height < inner.Height()) {
        rect.top = inner.top + (inner.Height() - fitted.height) / 2;
        rect.bottom = rect.top + fitted.height;
    }
    return rect;
}

bool IsUsableFrame(size_t bytes, int width, int height) {
    // Must precede the casts below, which would turn a negative size into a huge one.
    if (width < 1 || height < 1)
        return false;
    // Needs four bytes a pixel and accepts a larger buffer. The product is 64-bit because 40000 by
    // 40000 already needs 6400000000 bytes, more than 32 bits hold.
    return static_cast<uint64_t>(bytes) >= static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4u;
}

std::string FpsText(int painted, int received) {
    return std::to_string(painted) + "fps:" + std::to_string(received) + "fps";
}

}  // namespace meeting
