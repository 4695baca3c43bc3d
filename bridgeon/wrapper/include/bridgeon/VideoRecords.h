// The records of the video interface (IVideo, IVideoCallback).
#pragma once

#include <memory>

#include "bridgeon/BridgeonRecords.h"

namespace Bridgeon {

// Enumerations carry the engine's values unchanged.
typedef int DefinitionType;
typedef int VIDEO_SIZE_TYPE;
typedef int VIDEO_SHOW_SIZE;  // 0 small .. 3 full
typedef int WINDOW_MODE;
typedef int VIDEOLAYOUTMODE;
typedef int MAIN_VIDEO_SHOW_MODE;
typedef int CLOSEHD_REASON;
typedef int IPCamera_STATE;

// One camera of a member.
struct CameraInfo {
    int cameraId = 0;
    ZString name;
    int width = 0;
    int height = 0;
};

// The camera settings of a member.
struct VideoSetting {
    unsigned char b1 = 0;
    ZArray<short> values;
    unsigned char b2 = 0;
    unsigned char b3 = 0;
    int i1 = 0;
    int i2 = 0;
};

// One picture of a camera: top-down rows of 32-bit pixels, width * height of them. The pixel bytes
// are shared with the engine, not copied; they stay valid as long as this record or a copy of it
// lives, whatever is fetched meanwhile.
struct RawFrame {
    int bitsPerPixel = 0;
    int seq = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    long long time = 0;
    const char* data = nullptr;
    int size = 0;
    std::shared_ptr<const void> pixels;  // keeps data alive
};

}  // namespace Bridgeon
