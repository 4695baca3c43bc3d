// A delivered chat message turned into a message record, and that record into a session record,
// and both stored. The XMPP client and the history reader build on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gloox/taghandler.h>

#include "Records/MessageStruct.h"
#include "Records/SessionStruct.h"

class CDataMgr;

namespace gloox {
class DataForm;
class Message;
}  // namespace gloox

class CServerMessage : public gloox::TagHandler {
public:
    // A received stanza; reading the body attributes and the operator needs the readers of
    // Logic/MessageExtensions.h registered with the client.
    explicit CServerMessage(const gloox::Message& msg);
    // A message element as text (a history reply); no message when the text holds none.
    explicit CServerMessage(const std::string& xml);
    // Takes the record over. A file offer (content type 64) not yet answered (state 0) takes the
    // unread count of its stored session as status.
    explicit CServerMessage(CMessageStruct* own);
    ~CServerMessage() override = default;
    // A copy holds a record of its own (each window of a broadcast gets one).
    CServerMessage(const CServerMessage& other);
    CServerMessage& operator=(const CServerMessage&) = delete;

    void handleTag(gloox::Tag* tag) override;
    void ReadDataForm(const gloox::DataForm* form);
    // The session of the message's conversation; null when there is no message.
    std::shared_ptr<CSessionStruct> ToSession() const;

    std::shared_ptr<CMessageStruct> message;
    int32_t status = 0;  // the server's unread count of the conversation
    int32_t notify = 1;
};

// Stores the parser's message with its search key (CDataMgr::AddMessage) and the session of its
// conversation (CDataMgr::AddOrUpdateSession). Nothing for a parser without a message.
void SaveMessageAndSession(CDataMgr& store, const CServerMessage* msg);
