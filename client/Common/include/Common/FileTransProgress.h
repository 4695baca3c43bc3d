// Progress of one upload or download. A copy is posted as MSG_TRANS_PROGRESS (0x9017) to the
// target window, which takes it.
#pragma once

#include <cstdint>
#include <string>

#include "win/WinDef.h"

struct stFileTransProgress {
    HWND hwnd = nullptr;       // receives the progress messages
    std::string key;           // the caller's identifier (uploads of chat files: the peer's bare JID)
    std::string path;          // the local file; also the cancel key
    int32_t resumeOffset = 0;  // bytes present before this transfer
    int64_t done = 0;          // bytes moved by this transfer
    int64_t total = 0;         // bytes this transfer will move, as far as known
    uint32_t tick = 0;         // tick count of the last report
};
