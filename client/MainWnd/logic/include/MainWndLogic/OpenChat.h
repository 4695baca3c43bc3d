// Opening a conversation on request (a member menu, a personal card, a search result, the room
// page): which session it is, of which kind, and whether the session list already holds it. Any
// thread.
#pragma once

#include <optional>
#include <string>

#include "Records/MessageKinds.h"

struct stOpenChatPlan {
    std::string sessionId;  // bare JID; empty: nothing to open
    ConversationKind kind = ConversationKind::Chat;
    bool addSession = false;  // the session list has no element for it yet
};

// target: a member id ("3003"), a JID ("3003@z", "sec.z", with or without resource) or a room's
// JID; mode (OpenChatMode of Common/MsgPayloads.h) kOpenSmsChat asks for the text-message chat,
// kOpenRoomChat for the room's conversation. existingKind: the kind of the list's element for the session,
// none when it has none; an existing session is reused with its kind. Oneself is never opened.
stOpenChatPlan PlanOpenChat(const std::string& target, long mode,
                            std::optional<ConversationKind> existingKind, const std::string& ownBareJid);
// The session id of a target (see PlanOpenChat), "" for an empty one.
std::string OpenChatSessionId(const std::string& target);
