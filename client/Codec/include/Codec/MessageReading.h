// A delivered chat message, as a stanza or as a history reply's text, read into its message record
// (Bodies/ServerMessage.h), and that record into its session record. ownBareJid is the signed-in
// account's bare JID ("" for none): a chat message it sent belongs to the recipient's
// conversation, and a mention of it marks the session.
#pragma once

#include <memory>
#include <string>

#include "Bodies/ServerMessage.h"

namespace gloox {
class Message;
}

// A received stanza; reading the body attributes and the operator needs the readers of
// Codec/MessageExtensions.h registered with the client.
CServerMessage ReadServerMessage(const gloox::Message& msg, const std::string& ownBareJid);

// How a message element given as text is read: the plain form the service writes without gloox's
// parser and every other form with it (kAny), each form with gloox's parser (kGloox), or the plain
// form only (kPlain: no message for any other form).
enum class MessageTextReader { kAny, kGloox, kPlain };
// A message element as text (a history reply); no message when the text holds none.
CServerMessage ReadServerMessage(const std::string& xml, const std::string& ownBareJid,
                                 MessageTextReader reader = MessageTextReader::kAny);

// The session of the message's conversation; null when there is no message. A mention of
// ownBareJid (or of everyone) marks the session.
std::shared_ptr<CSessionStruct> SessionOfMessage(const CServerMessage& msg, const std::string& ownBareJid);
