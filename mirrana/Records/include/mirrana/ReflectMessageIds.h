// The numbers of the messages the projection manager posts to the projection window that leads the
// flow (the block 0xB200-0xB2FF, win/MessageBlocks.h). Only MSG_REFLECT_BOX_JOIN carries an owned
// object (its row is in mirrana/ReflectMessages.h); the others carry an event code or 0 in wParam.
#pragma once

#include "win/MessageBlocks.h"

enum : UINT {
    MSG_REFLECT_SOCKET = 0xB201,          // the broadcast socket is readable (UdpSender::NotifyReadable)
    MSG_REFLECT_BOX_JOIN = 0xB202,        // a box answered the search
    MSG_REFLECT_CONNECTED = 0xB203,       // event 9
    MSG_REFLECT_CONNECT_FAILED = 0xB204,  // events 3, 4, 7, 8, 15 and a failed update (2)
    MSG_REFLECT_SHARE_STARTED = 0xB205,   // event 10
    MSG_REFLECT_SHARE_STOPPED = 0xB206,   // event 12
    MSG_REFLECT_SHARE_FAILED = 0xB207,    // events 5 and 11
    MSG_REFLECT_BOX_STOPPED = 0xB208,     // event 13: the box stopped the sharing
    MSG_REFLECT_DISCONNECTED = 0xB209,    // event 14
    MSG_REFLECT_ERROR = 0xB210,           // event 6 and every unknown code
};
static_assert(InMessageBlock(MSG_REFLECT_SOCKET, kMirranaMessages) &&
              InMessageBlock(MSG_REFLECT_ERROR, kMirranaMessages));
