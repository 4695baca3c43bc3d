// Where the program's window factory keeps the local user's screen-share bar: one open at a time.
// UI thread only.
#pragma once

#include "Meeting/ScreenShareWnds.h"

class CScreenShareBar {
public:
    // Shows the bar (an open one stays: null); stopping asks through ask. Null when none was made.
    CScreenShareCtrlWnd* Show(IScreenShareManager* shares, CScreenShareCtrlWnd::Ask ask);
    // Posts WM_CLOSE to the open bar.
    void Close();
    // The open bar, or null.
    HWND Open() const;

private:
    HWND m_bar = nullptr;  // the last bar shown; handles are never used twice
};
