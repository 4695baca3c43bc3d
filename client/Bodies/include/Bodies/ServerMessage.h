// A chat message as the windows get it to show: its message record and the session of its
// conversation. Read from a delivered stanza or a history reply's text by Codec/MessageReading.h;
// the storing of both is the logic's (Logic/SaveMessage.h).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "Records/MessageStruct.h"
#include "Records/SessionStruct.h"

class CServerMessage {
public:
    CServerMessage() = default;
    // Takes the record over.
    explicit CServerMessage(CMessageStruct* own) : message(own) {}
    // A copy holds a record of its own (each window of a broadcast gets one).
    CServerMessage(const CServerMessage& other)
        : message(other.message ? std::make_shared<CMessageStruct>(*other.message) : nullptr),
          session(other.session),
          status(other.status),
          notify(other.notify) {}
    CServerMessage(CServerMessage&& other) = default;
    CServerMessage& operator=(const CServerMessage&) = delete;
    ~CServerMessage() = default;

    std::shared_ptr<CMessageStruct> message;  // null when there is no message
    // The session of the message's conversation as the logic worked it out (SessionOfMessage)
    // before it hands the message to the windows, which take it as it is.
    std::shared_ptr<const CSessionStruct> session;
    int32_t status = 0;  // the server's unread count of the conversation
    int32_t notify = 1;
};
