// Process-wide values set at start: the primary screen's size, the hot-key identifiers and the
// picture clipboard format.
#pragma once

#include <string>

#include "win/WinDef.h"

struct stProcessValues {
    int screenWidth = 0;
    int screenHeight = 0;
    WORD screenShotHotKeyId = 0;
    WORD readMsgHotKeyId = 0;
    std::string oleImageMime;  // the clipboard format of pictures in the rich-edit input
    RECT ScreenRect() const { return RECT{0, 0, screenWidth, screenHeight}; }
};

// Fills the values once (the screen from the running GUI application, when there is one).
const stProcessValues& GetProcessValues();
// The identifier of a global hot-key name: the same number for the same name within the process,
// in the range the system's atoms use after taking away 0xC000.
WORD HotKeyIdOf(const std::string& name);
