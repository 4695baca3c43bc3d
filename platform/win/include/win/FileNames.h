// File names as Windows' file systems take them.
#pragma once

#include <string>

#include "win/WinDef.h"

// True for a name Windows takes for a device wherever the file would stand: CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, COM0 to COM9 and LPT0 to LPT9 (also with a superscript 1, 2 or 3), in any case,
// alone or before an extension, spaces before the extension ignored ("nul .txt").
VTWIN_API bool IsDeviceFileName(const std::string& name);
