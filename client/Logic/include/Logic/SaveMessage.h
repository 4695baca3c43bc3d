// The storing of a parsed message (Bodies/ServerMessage.h) with the session of its conversation.
#pragma once

#include <string>

#include "Bodies/ServerMessage.h"

class CDataMgr;

// A file offer (content type 64) not yet answered (state 0) takes the unread count of its stored
// session as status; any other message keeps its own. Nothing without a store.
void TakeStoredUnreadCount(CServerMessage& msg);

// Works out the session of the message's conversation for the windows (msg.session, from
// SessionOfMessage); ownBareJid is the signed-in account's bare JID, whose mentions mark the session.
void WorkOutSession(CServerMessage& msg, const std::string& ownBareJid);

// Stores the parser's message with its search key (CDataMgr::AddMessage) and the session of its
// conversation (CDataMgr::AddOrUpdateSession), which it keeps for the windows as WorkOutSession
// does. Nothing for a parser without a message.
void SaveMessageAndSession(CDataMgr& store, CServerMessage* msg, const std::string& ownBareJid);
