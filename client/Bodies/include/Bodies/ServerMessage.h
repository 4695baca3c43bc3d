// A delivered chat message turned into a message record, and that record into a session record.
// The XMPP client, the history reader and the windows that show messages build on it. The storing
// of both is the logic's (Logic/SaveMessage.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gloox/taghandler.h>

#include "Records/MessageStruct.h"
#include "Records/SessionStruct.h"

namespace gloox {
class DataForm;
class Message;
}  // namespace gloox

class CServerMessage : public gloox::TagHandler {
public:
    // A received stanza; reading the body attributes and the operator needs the readers of
    // Bodies/MessageExtensions.h registered with the client. ownBareJid is the signed-in
    // account's bare JID ("" for none): a chat message it sent belongs to the recipient's
    // conversation.
    CServerMessage(const gloox::Message& msg, const std::string& ownBareJid);
    // How a message element given as text is read: the plain form the service writes without
    // gloox's parser and every other form with it (kAny), each form with gloox's parser (kGloox),
    // or the plain form only (kPlain: no message for any other form).
    enum class TextReader { kAny, kGloox, kPlain };
    // A message element as text (a history reply); no message when the text holds none.
    CServerMessage(const std::string& xml, const std::string& ownBareJid,
                   TextReader reader = TextReader::kAny);
    // Takes the record over.
    explicit CServerMessage(CMessageStruct* own);
    ~CServerMessage() override = default;
    // A copy holds a record of its own (each window of a broadcast gets one).
    CServerMessage(const CServerMessage& other);
    CServerMessage& operator=(const CServerMessage&) = delete;

    void handleTag(gloox::Tag* tag) override;
    void ReadDataForm(const gloox::DataForm* form);
    // The session of the message's conversation; null when there is no message. A mention of
    // ownBareJid (or of everyone) marks the session.
    std::shared_ptr<CSessionStruct> ToSession(const std::string& ownBareJid) const;

    std::shared_ptr<CMessageStruct> message;
    // The session of the message's conversation as the logic worked it out (ToSession) before it
    // hands the message to the windows, which take it as it is.
    std::shared_ptr<const CSessionStruct> session;
    int32_t status = 0;  // the server's unread count of the conversation
    int32_t notify = 1;

private:
    bool ReadPlainText(const std::string& text);

    std::string m_ownBareJid;  // for the text form, which handleTag reads
};
