// Where the second-screen display goes: the screen other than the meeting window's, among the
// first two (with three or more screens it never goes beyond them).
#pragma once

namespace confera {

inline int dualDisplayTargetScreen(int mainWindowScreen) { return mainWindowScreen == 0 ? 1 : 0; }

}  // namespace confera
