/*
 * Passes session reads and changes through to the stores held by m_core, and keeps two things of
 * its own: the open conversation and the set of ignored ones. Switching conversations is the one
 * call with several steps: the message manager publishes the change, m_active takes the new
 * address, and the conversation is marked read. m_active is read and written under m_activeLock,
 * and ForgetSignIn empties both pieces of state. Preview texts come from free functions of the
 * same names, which are given the organisation cache.
 */
#include "Logic/CoreServices.h"

#include "Data/DataMgr.h"
#include "Logic/MessageTexts.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/SessionManager.h"
#include "Logic/StoredMessages.h"
#include "Logic/TavloMgr.h"

std::unique_ptr<SessionList> CCoreSessionService::GetSessions(int offset, int count) {
    return m_core.Store().Sessions().GetSessions(offset, count);
}

std::shared_ptr<CSessionStruct> CCoreSessionService::GetSession(const std::string& jid) {
    return m_core.Store().GetSession(jid);
}

void CCoreSessionService::SetPinned(const std::string& jid, bool pinned) {
    m_core.Store().Sessions().UpdateSessionColumns(jid, pinned);
}

int64_t CCoreSessionService::GetSessionTime(const std::string& jid) {
    return m_core.Store().Sessions().GetSessionTime(jid);
}

std::string CCoreSessionService::GetActiveConversation() {
    CAutoLock lock(m_activeLock);
    // m_active is kept as the caller gave it, and the resource is cut off here: "a@x/pc" is
    // returned as "a@x".
    return gloox::JID(m_active).bare();
}

// The service hears of each switch: in one request, but in two around the notices' conversation.
void CCoreSessionService::SetActiveConversation(const std::string& jid) {
    std::string current;
    {
        // The lock covers just the comparison and the copy, so it is free again while the switch
        // is published.
        CAutoLock lock(m_activeLock);
        if (jid == m_active)
            return;
        current = m_active;
    }
    if (std::shared_ptr<CMessageMgr> messages = m_core.Managers().GetMessageMgr()) {
        const bool notice =
            jid.find("relnotice.") != std::string::npos || current.find("relnotice.") != std::string::npos;
        if (current.empty() || !notice) {
            // Going from a@x to b@x sends {b@x: 1, a@x: 0} at once. An empty address on either
            // side is left out, and the early return above ensures that the two keys differ.
            std::map<std::string, int32_t> items;
            if (!jid.empty())
                items[jid] = 1;
            if (!current.empty())
                items[current] = 0;
            if (!items.empty())
                messages->PublishActiveConversation(items);
        } else {
            messages->PublishActiveConversation({{current, 0}});
            if (!jid.empty())
                messages->PublishActiveConversation({{jid, 1}});
        }
    }
    {
        // The new address is recorded even when there was no message manager to publish it.
        CAutoLock lock(m_activeLock);
        m_active = jid;
    }
    MarkConversationRead(jid);
}

bool CCoreSessionService::MarkConversationRead(const std::string& jid) {
    return ::MarkConversationRead(m_core.Store(), jid);
}

void CCoreSessionService::SaveDrafts(const std::map<std::string, std::string>& drafts) {
    m_core.Store().SaveDraft(drafts);
}

bool CCoreSessionService::DeleteSession(const std::string& jid) {
    return m_core.Store().Sessions().DeleteSession(jid);
}

void CCoreSessionService::SetIgnored(const std::string& jid, bool ignored) {
    if (ignored)
        m_ignored.insert(jid);
    else
        m_ignored.erase(jid);
}

void CCoreSessionService::ForgetSignIn() {
    m_ignored.clear();
    CAutoLock lock(m_activeLock);
    m_active.clear();
}

bool CCoreSessionService::IsIgnored(const std::string& jid) { return m_ignored.count(jid) != 0; }

void CCoreSessionService::QuerySessions() {
    if (std::shared_ptr<CSessionManager> sessions = m_core.Managers().GetSessionManager())
        sessions->QuerySessions();
}

std::string CCoreSessionService::SessionPreviewText(const CSessionStruct& session) {
    return ::SessionPreviewText(session, m_core.OrgCache());
}

std::string CCoreSessionService::DraftPreviewText(const CSessionStruct& session) {
    return ::DraftPreviewText(session, m_core.OrgCache());
}
