// Messages that hand an owned heap object to their receiver.
//
// A module's message table declares every such message number once, with its payload type:
//     VT_MESSAGE_PAYLOAD(MSG_TRANS_PROGRESS, stFileTransProgress);
// PostPayloadMessage<Msg> hands the object over; the receiver takes it back, while it handles the
// message, with TakeMessagePayload<Msg>(wParam); one that only reads it before handing the message
// on looks at it with PeekMessagePayload<Msg>(wParam). A message sent, not posted, lends its object
// for the call: SendPayloadMessage<Msg>, read with SentMessagePayload<Msg>(wParam). A number
// without a table row does not compile with these functions.
//
// Every payload travels in a MessagePayloadBase that knows the type of the object inside, so a
// receiver gets an object only of the type it expects: any other is reported on stderr and freed
// there, never cast. A payload that never reaches its receiver (the handle ended, the queue was
// dropped) or that no receiver took is freed through the same base by the queue, exactly once.
#pragma once

#include <functional>
#include <memory>
#include <typeinfo>

#include "win/WinUser.h"

// An owned object on its way to a receiver, with its type.
class VTWIN_API MessagePayloadBase {
public:
    virtual ~MessagePayloadBase();
    virtual const std::type_info& Type() const = 0;
    // The object inside; it names the payload in the message's wParam.
    virtual const void* Object() const = 0;
};

template <class T>
class MessagePayloadOf final : public MessagePayloadBase {
public:
    explicit MessagePayloadOf(std::unique_ptr<T> object) : m_object(std::move(object)) {}
    const std::type_info& Type() const override { return typeid(T); }
    const void* Object() const override { return m_object.get(); }
    const T* Get() const { return m_object.get(); }
    std::unique_ptr<T> Release() { return std::move(m_object); }

private:
    std::unique_ptr<T> m_object;
};

using OwnedMessagePayload = std::unique_ptr<MessagePayloadBase>;

// nullptr for no object.
template <class T>
OwnedMessagePayload MakeMessagePayload(std::unique_ptr<T> object) {
    if (!object)
        return nullptr;
    return std::make_unique<MessagePayloadOf<T>>(std::move(object));
}

// One line on stderr: the message, the type that came and the type its receiver expected.
VTWIN_API void ReportPayloadMismatch(UINT msg, const std::type_info& actual, const std::type_info& expected);

// The object of payload when it is a T, now the caller's. Of any other type it is reported (msg
// names the message it came with) and freed here; nullptr then, and for no payload.
template <class T>
std::unique_ptr<T> TakePayloadAs(OwnedMessagePayload payload, UINT msg = 0) {
    if (!payload)
        return nullptr;
    auto* typed = dynamic_cast<MessagePayloadOf<T>*>(payload.get());
    if (!typed) {
        ReportPayloadMismatch(msg, payload->Type(), typeid(T));
        return nullptr;
    }
    return typed->Release();
}

// The object of payload when it is a T, still the payload's; any other type is reported, nullptr.
template <class T>
const T* PeekPayloadAs(const MessagePayloadBase* payload, UINT msg = 0) {
    if (!payload)
        return nullptr;
    const auto* typed = dynamic_cast<const MessagePayloadOf<T>*>(payload);
    if (!typed) {
        ReportPayloadMismatch(msg, payload->Type(), typeid(T));
        return nullptr;
    }
    return typed->Get();
}

template <UINT Msg>
struct MessagePayload;  // specialised by a message table only

#define VT_MESSAGE_PAYLOAD(msg, Type) \
    template <>                       \
    struct MessagePayload<msg> {      \
        using type = Type;            \
    }

template <UINT Msg>
using MessagePayloadType = typename MessagePayload<Msg>::type;

// The post under PostPayloadMessage: the payload's object travels in wParam (0 for none); the
// payload is freed unless the receiver takes it while handling the message, and a failed post
// (FALSE) frees it before returning. hwnd must be a window handle. Any thread.
VTWIN_API BOOL PostOwnedMessage(HWND hwnd, UINT msg, OwnedMessagePayload payload, LPARAM lParam);
// Under TakeMessagePayload: releases the payload of the posted message msg now being handled on the
// calling thread when wParam names it; nullptr otherwise.
VTWIN_API OwnedMessagePayload TakePostedPayload(UINT msg, WPARAM wParam);
// The same payload left with the message, for a receiver that only reads it; nullptr otherwise.
VTWIN_API const MessagePayloadBase* PeekPostedPayload(UINT msg, WPARAM wParam);

// Posts msg to hwnd with payload in wParam. The payload belongs to the message from the call on:
// when the post fails it is freed before this returns (FALSE). Any thread.
template <UINT Msg>
BOOL PostPayloadMessage(HWND hwnd, std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM lParam = 0) {
    return PostOwnedMessage(hwnd, Msg, MakeMessagePayload(std::move(payload)), lParam);
}

// On the receiver's thread, while it handles the posted message Msg: the payload that came with
// it, now owned by the caller. nullptr for a message that carried none (or was already taken), and
// for a payload of another type than the table's row, which is reported and freed.
template <UINT Msg>
std::unique_ptr<MessagePayloadType<Msg>> TakeMessagePayload(WPARAM wParam) {
    return TakePayloadAs<MessagePayloadType<Msg>>(TakePostedPayload(Msg, wParam), Msg);
}

// On the receiver's thread, while it handles the posted message Msg: the payload that came with
// it, still owned by the message (valid until it is taken or the handling ends). nullptr as above;
// a payload of another type is reported and left to the queue.
template <UINT Msg>
const MessagePayloadType<Msg>* PeekMessagePayload(WPARAM wParam) {
    return PeekPayloadAs<MessagePayloadType<Msg>>(PeekPostedPayload(Msg, wParam), Msg);
}

// Under SendPayloadMessage: sends msg with payload's object in wParam, the payload readable through
// SentPayload for the time of the call; the caller keeps it.
VTWIN_API LRESULT SendWithPayload(HWND hwnd, UINT msg, const MessagePayloadBase& payload, LPARAM lParam);
// The payload a call of SendWithPayload for msg now lends when wParam names it; nullptr otherwise.
VTWIN_API const MessagePayloadBase* SentPayload(UINT msg, WPARAM wParam);

// Sends msg to hwnd with a copy of object, which the receiver reads during the call only.
template <UINT Msg>
LRESULT SendPayloadMessage(HWND hwnd, const MessagePayloadType<Msg>& object, LPARAM lParam = 0) {
    const MessagePayloadOf<MessagePayloadType<Msg>> payload(
        std::make_unique<MessagePayloadType<Msg>>(object));
    return SendWithPayload(hwnd, Msg, payload, lParam);
}

// While the receiver handles the sent message Msg: the object it lends; nullptr for none, and for
// one of another type than the table's row, which is reported.
template <UINT Msg>
const MessagePayloadType<Msg>* SentMessagePayload(WPARAM wParam) {
    return PeekPayloadAs<MessagePayloadType<Msg>>(SentPayload(Msg, wParam), Msg);
}

// As PostOwnedMessage, but on the receiver's thread, just before the message would be handled,
// wanted() says whether it still is: when false the message is dropped and its payload freed.
VTWIN_API BOOL PostOwnedMessageIf(HWND hwnd, UINT msg, OwnedMessagePayload payload, LPARAM lParam,
                                  std::function<bool()> wanted);

// PostPayloadMessage for a receiver that may stop wanting the message while it is on its way.
template <UINT Msg>
BOOL PostPayloadMessageIf(HWND hwnd, std::unique_ptr<MessagePayloadType<Msg>> payload,
                          std::function<bool()> wanted, LPARAM lParam = 0) {
    return PostOwnedMessageIf(hwnd, Msg, MakeMessagePayload(std::move(payload)), lParam, std::move(wanted));
}
