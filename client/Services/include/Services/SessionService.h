// The recent sessions as the session list and the chat pages work with them: the stored sessions,
// their pins and times, the conversation shown, drafts and the previews of a session. UI thread.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Records/SessionStruct.h"

class ISessionService {
public:
    virtual ~ISessionService() = default;
    // The stored sessions, newest first; null when there is no store.
    virtual std::unique_ptr<SessionList> GetSessions(int offset, int count) = 0;
    // The stored session of a conversation (bare JID); null when none is stored.
    virtual std::shared_ptr<CSessionStruct> GetSession(const std::string& jid) = 0;
    // Stores whether the session is pinned.
    virtual void SetPinned(const std::string& jid, bool pinned) = 0;
    // The time of the session's last message (0 when none is stored).
    virtual int64_t GetSessionTime(const std::string& jid) = 0;
    // The conversation the chat page shows (bare JID, "" when none).
    virtual std::string GetActiveConversation() = 0;
    virtual void SetActiveConversation(const std::string& jid) = 0;
    // Marks every message of the conversation read; false when nothing was stored.
    virtual bool MarkConversationRead(const std::string& jid) = 0;
    // Stores the drafts (conversation -> draft; an empty draft removes the stored one).
    virtual void SaveDrafts(const std::map<std::string, std::string>& drafts) = 0;
    // Removes the stored session of the conversation (its messages stay); false when none.
    virtual bool DeleteSession(const std::string& jid) = 0;
    // A session whose messages alert no more (no tray blink, no sound) while it is ignored.
    virtual void SetIgnored(const std::string& jid, bool ignored) = 0;
    virtual bool IsIgnored(const std::string& jid) = 0;
    // Asks the service for the session list.
    virtual void QuerySessions() = 0;
    // The preview of the session's last message, with the sender's name in rooms and notices.
    virtual std::string SessionPreviewText(const CSessionStruct& session) = 0;
    // The preview of the session's draft.
    virtual std::string DraftPreviewText(const CSessionStruct& session) = 0;
};
