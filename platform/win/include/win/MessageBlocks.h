// The blocks of private message numbers, one per module. A module declares its numbers, and the
// payload each carries, inside its own block only, so one number names one payload type in the
// whole process. Numbers that reach another process are not among them.
#pragma once

#include "win/WinDef.h"

struct MessageBlock {
    UINT first;
    UINT last;
};

constexpr bool InMessageBlock(UINT msg, MessageBlock block) {
    return msg >= block.first && msg <= block.last;
}

inline constexpr MessageBlock kFolvaneMessages{0x1400, 0x14FF};  // the document module's reports
inline constexpr MessageBlock kClientMessages{0x9000, 0xB0FF};   // the client's core and windows
inline constexpr MessageBlock kTallyraMessages{0xB100, 0xB1FF};  // the account module's windows
inline constexpr MessageBlock kMirranaMessages{0xB200, 0xB2FF};  // the projection module's windows

static_assert(kFolvaneMessages.last < kClientMessages.first &&
              kClientMessages.last < kTallyraMessages.first &&
              kTallyraMessages.last < kMirranaMessages.first);
