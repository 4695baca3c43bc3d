// Dialvane, the telephone-meeting plug-in. The launcher loads it for the meeting type "PSTN" and
// calls Init with its module handle and the URL command (the protocol, a colon and the Base64 of
// lines "-KEY=value"). Init shows the telephone meeting of the command's "-MEET" in a window and
// returns 0 when the window closes. Main thread only.
#pragma once

#include "dialvane_export.h"

extern "C" DIALVANE_API int Init(void* module, const wchar_t* command);
