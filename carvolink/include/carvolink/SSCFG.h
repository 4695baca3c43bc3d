// The capture settings of a share as they cross between the projection module and Carvolink.
// Plain integers and ZUtils containers only, all inline (see BoxMeetingInfo.h).
#pragma once

#include <cstdint>

#include "zutils/ZArray.h"
#include "zutils/ZString.h"

namespace CARVOLINK {

// Screen coordinates; right and bottom are exclusive.
struct SSRECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct SSCFG {
    int32_t monitor = -1;    // -1: the default monitor
    int32_t encodeType = 0;  // 1: H.264 with fps, kbps, crf and profile; else block coding
    ZArray<SSRECT> regions;  // empty: the whole monitor
    ZArray<uint32_t> filterWindows;
    ZArray<uint32_t> programWindows;  // the processes owning these windows are shared
    int32_t option = 0;               // passed through unchanged
    int32_t fps = 8;
    int32_t kbps = 800;
    int32_t width = -1;  // output size; -1 leaves it to the SDK
    int32_t height = -1;
    ZString profile{"high444"};
    int32_t crf = 29;
};

}  // namespace CARVOLINK
