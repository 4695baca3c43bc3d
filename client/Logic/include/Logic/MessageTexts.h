// What the windows and the store show of message and session records: previews, file states and the
// text the local search finds a message by. Each reads the record's body (Logic/Body.h).
#pragma once

#include <string>

#include "Records/MessageStruct.h"
#include "Records/SessionStruct.h"
#include "Records/MessageKinds.h"

class COrgCache;
class IAvatarFiles;
class IOwnAccount;

// Sent by the signed-in account (any of its resources); false without an account.
bool IsFromSelf(IOwnAccount* account, const CMessageStruct& msg);
// The one-line preview of the message's body; a mentioned member is named as names names it.
std::string MessagePreviewText(const CMessageStruct& msg, COrgCache& names);
// The state of a file message as the chat window words it; "" for states without a text. A received
// offline file counts as received while files holds its local file.
std::string FileStatusText(IAvatarFiles* files, const CMessageStruct& msg);
// The plain text of a body, which the store keeps as the message's search key.
std::string MessageSearchKey(ContentType contentType, const std::string& content);

// The preview of the session's last message, with the sender's name in rooms and notices.
std::string SessionPreviewText(const CSessionStruct& session, COrgCache& names);
// The preview of the session's draft.
std::string DraftPreviewText(const CSessionStruct& session, COrgCache& names);
