// One progress report of an upload or download.
#pragma once

#include <cstdint>

#include "folvane/FileDetail.h"
#include "win/WinDef.h"

struct CFileTransmittingData {
    int64_t total = 0;  // bytes to transfer, as the transfer reports them
    int64_t done = 0;
    DWORD tick = 0;  // GetTickCount() when the progress was taken
    CFileDetail detail;
};
