// Messages that hand an owned heap object to their receiver.
//
// A program's message table declares every such message number once, with its payload type:
//     VT_MESSAGE_PAYLOAD(MSG_TRANS_PROGRESS, stFileTransProgress);
// PostPayloadMessage<Msg> hands the object over; the receiver takes it back, while it handles the
// message, with TakeMessagePayload<Msg>(wParam); one that only reads it before handing the message
// on looks at it with PeekMessagePayload<Msg>(wParam). A payload that never reaches its receiver
// (the handle ended, the queue was dropped) or that no receiver took is freed by the queue, exactly
// once. A number without a table row does not compile with these functions.
#pragma once

#include <memory>

#include "win/WinUser.h"

template <UINT Msg>
struct MessagePayload;  // specialised by a message table only

#define VT_MESSAGE_PAYLOAD(msg, Type) \
    template <>                       \
    struct MessagePayload<msg> {      \
        using type = Type;            \
    }

template <UINT Msg>
using MessagePayloadType = typename MessagePayload<Msg>::type;

// Posts msg to hwnd with payload in wParam. The payload belongs to the message from the call on:
// when the post fails it is freed before this returns (FALSE). Any thread.
template <UINT Msg>
BOOL PostPayloadMessage(HWND hwnd, std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM lParam = 0) {
    using T = MessagePayloadType<Msg>;
    return PostOwnedMessage(
        hwnd, Msg, payload.release(), [](void* p) { delete static_cast<T*>(p); }, lParam);
}

// On the receiver's thread, while it handles the posted message Msg: the payload that came with
// it, now owned by the caller. nullptr for a message that carried none (or was already taken).
template <UINT Msg>
std::unique_ptr<MessagePayloadType<Msg>> TakeMessagePayload(WPARAM wParam) {
    return std::unique_ptr<MessagePayloadType<Msg>>(
        static_cast<MessagePayloadType<Msg>*>(TakePostedPayload(Msg, wParam)));
}

// Beside TakePostedPayload (win/WinUser.h): the same payload left with the message, for a receiver
// that only reads it before handing the message on; nullptr otherwise.
VTWIN_API const void* PeekPostedPayload(UINT msg, WPARAM wParam);

// On the receiver's thread, while it handles the posted message Msg: the payload that came with
// it, still owned by the message (valid until it is taken or the handling ends). nullptr as above.
template <UINT Msg>
const MessagePayloadType<Msg>* PeekMessagePayload(WPARAM wParam) {
    return static_cast<const MessagePayloadType<Msg>*>(PeekPostedPayload(Msg, wParam));
}
