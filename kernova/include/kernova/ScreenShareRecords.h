// The screen-share values of the core: marks drawn over a shared screen, their ids, the share's
// description and the capture configuration. Member ids stand where the SDK has terminal ids.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zutils/ZGeometry.h"

namespace CVT {

struct ScreenMarkData {
    std::string memberId;  // the mark's owner
    int16_t number = 0;
    int value = 0;
    std::string data;  // any bytes, zeros included
};

struct ScreenMarkID {
    std::string memberId;
    int16_t number = 0;
};

struct ScreenShareInfo {
    std::string text1;
    std::string text2;
    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
    std::string sharerId;
    std::string secondId;
    uint8_t byte3 = 0;
};

struct ScreenShareCfg {
    int first = -1;
    int encodeType = 0;
    std::vector<ZRect> rects;
    std::vector<int> set1;
    std::vector<int> set2;
    int value5 = 0;
    int value6 = 8;
    int value7 = 800;
    int value8 = -1;
    int value9 = -1;
    std::string profile = "high444";
    int value11 = 29;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

}  // namespace CVT
