// Where this instance puts its login and main windows when several run side by side on one
// screen ("-place i/n" on the command line): centred in the i-th of n equal columns of the work
// area, so the windows of one instance do not cover another's. Set once at start, read on the UI
// thread.
#pragma once

#include <string>

#include "win/WinDef.h"

struct stWindowColumn {
    int index = 0;  // from 0
    int count = 0;  // 0: no column, windows are centred as usual
};

// "i/n" with 1 <= i <= n <= 16; false (column unchanged) for anything else.
bool ParseWindowColumn(const std::string& text, stWindowColumn* column);
void SetWindowColumn(const stWindowColumn& column);
const stWindowColumn& GetWindowColumn();
// The top-left corner of a window of the frame's size centred in the column, kept on the work
// area; false when no column is set (count below 2).
bool PlaceInWindowColumn(const stWindowColumn& column, const RECT& work, const RECT& frame, POINT* topLeft);
// The right edge a window of this instance may grow to: its column's, or the work area's when no
// column is set.
LONG WindowColumnRight(const stWindowColumn& column, const RECT& work);
