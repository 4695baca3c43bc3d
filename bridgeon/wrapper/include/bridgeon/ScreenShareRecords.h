// The records of the screen-share interface (IScreenShare, IScreenShareCallback).
#pragma once

#include <cstdint>

#include "bridgeon/BridgeonRecords.h"

namespace Bridgeon {

// Who shares what, as the engine announces it.
struct ScreenShareInfo {
    ZString s1;
    ZString s2;
    uint8_t b1 = 0;
    uint8_t b2 = 0;
    short v1 = 0;
    short v2 = 0;
    uint8_t b3 = 0;
};

// One mark drawn over the shared screen; data holds any bytes (zeros too), by its length.
struct MarkData {
    short id1 = 0;
    short id2 = 0;
    int value = 0;
    ZString data;
};

// The mark to remove, by its two ids.
struct RemoveMarkData {
    short id1 = 0;
    short id2 = 0;
};

// A screen position.
struct Point {
    int x = 0;
    int y = 0;
};

typedef uint16_t KeyCode;

// The capture configuration. Rectangles are one past their last pixel; the two sets come back
// ascending without repeats. value8, value9 and profile stay on this side.
struct SSCFG {
    int first = -1;
    int encodeType = 0;
    ZArray<ZRect> rects;
    ZArray<int> set1;
    ZArray<int> set2;
    int value5 = 0;
    int value6 = 8;
    int value7 = 800;
    int value8 = -1;
    int value9 = -1;
    ZString profile = "high444";
    int value11 = 29;
};

}  // namespace Bridgeon
