// Capture settings handed to the transfer controller.
#pragma once

#include <string>
#include <vector>

namespace CARVOSDK {

struct CatchRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct SSCFG {
    int monitorIndex = -1;                           // below 0: the primary monitor
    int encodeType = 0;                              // 1: H.264 only; otherwise block coding
    std::vector<CatchRect> catchRects;               // shared rectangles of the monitor image
    std::vector<unsigned long> catchWindows;         // X11 window ids
    std::vector<unsigned long> catchProcessWindows;  // windows whose processes are shared
    int spare = 0;
    int fps = 8;
    int kbps = 800;
    int outputWidth = -1;
    int outputHeight = -1;
    std::string profile = "high444";
    int crf = 29;
};

}  // namespace CARVOSDK
