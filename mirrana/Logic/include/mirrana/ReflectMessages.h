// The messages the projection manager posts to the projection window that leads the flow. Only
// MSG_REFLECT_BOX_JOIN carries an owned object (take it with TakeMessagePayload); the others carry
// values: an event code or 0 in wParam.
#pragma once

#include "carvolink/BoxMeetingInfo.h"
#include "win/MessagePayload.h"

enum : UINT {
    MSG_REFLECT_SOCKET = 0x9001,          // the broadcast socket is readable (UdpSender::NotifyReadable)
    MSG_REFLECT_BOX_JOIN = 0x9002,        // a box answered the search
    MSG_REFLECT_CONNECTED = 0x9003,       // event 9
    MSG_REFLECT_CONNECT_FAILED = 0x9004,  // events 3, 4, 7, 8, 15 and a failed update (2)
    MSG_REFLECT_SHARE_STARTED = 0x9005,   // event 10
    MSG_REFLECT_SHARE_STOPPED = 0x9006,   // event 12
    MSG_REFLECT_SHARE_FAILED = 0x9007,    // events 5 and 11
    MSG_REFLECT_BOX_STOPPED = 0x9008,     // event 13: the box stopped the sharing
    MSG_REFLECT_DISCONNECTED = 0x9009,    // event 14
    MSG_REFLECT_ERROR = 0x9010,           // event 6 and every unknown code
};

VT_MESSAGE_PAYLOAD(MSG_REFLECT_BOX_JOIN, CARVOLINK::BOX_MEETING_INFO);
