// Opening a chat with a person on request (a member menu, a personal card): which session it is,
// of which kind, and whether the session list already holds it. Any thread.
#pragma once

#include <string>

struct stOpenChatPlan {
    std::string sessionId;    // bare JID; empty: nothing to open
    unsigned kind = 1;        // 1 person, 64 text messages
    bool addSession = false;  // the session list has no element for it yet
};

// target: a member id ("3003"), a JID ("3003@z", "sec.z", with or without resource); mode 1 asks
// for the text-message chat. existingKind: the kind of the list's element for the session, -1
// when it has none; an existing session is reused with its kind. Oneself is never opened.
stOpenChatPlan PlanOpenChat(const std::string& target, long mode, int existingKind,
                            const std::string& ownBareJid);
// The session id of a target (see PlanOpenChat), "" for an empty one.
std::string OpenChatSessionId(const std::string& target);
