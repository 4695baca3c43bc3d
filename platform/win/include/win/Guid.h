// GUIDs and their 32-hex-digit text form.
#pragma once

#include <string>

#include "win/WinDef.h"

struct GUID {
    DWORD Data1 = 0;
    WORD Data2 = 0;
    WORD Data3 = 0;
    BYTE Data4[8] = {};
    bool operator==(const GUID&) const = default;
};

// A new random (version 4) GUID.
VTWIN_API GUID NewGuid();
// 32 upper-case hex digits, "%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X".
VTWIN_API std::string GuidToText(const GUID& g);
VTWIN_API std::string NewGuidText();
