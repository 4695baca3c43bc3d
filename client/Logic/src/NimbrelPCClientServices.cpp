// The client core's small services for the windows and managers: IQ requestors, self information,
// the active conversation, history from the local store with gap detection, local searches and the
// plain accessors of the store.
#include <cstdio>
#include <ctime>

#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/GroupMgr.h"
#include "Logic/LoginMutex.h"
#include "Logic/MessageMgr.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/OrgCache.h"
#include "utilix/TimeUtil.h"

namespace {

// The user part of an id or JID; a bare id is a user of the service domain.
std::string UserPartOf(const std::string& idOrJid) {
    gloox::JID jid(idOrJid);
    return jid.username().empty() ? idOrJid : jid.username();
}

int64_t LocalMidnight(const std::string& date) {
    int y = 0, m = 0, d = 0;
    if (std::sscanf(date.c_str(), "%d-%d-%d", &y, &m, &d) != 3)
        return 0;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

}  // namespace

void CNimbrelPCClient::AddIqRequestor(const std::string& iqId, HWND hwnd) {
    CAutoLock lock(m_iqLock);
    m_iqRequestors[iqId] = hwnd;
}

HWND CNimbrelPCClient::TakeIqRequestor(const std::string& iqId) {
    CAutoLock lock(m_iqLock);
    auto it = m_iqRequestors.find(iqId);
    if (it == m_iqRequestors.end())
        return nullptr;
    HWND hwnd = it->second;
    m_iqRequestors.erase(it);
    return hwnd;
}

gloox::JID CNimbrelPCClient::GetSelfJid() {
    CAutoLock lock(m_selfLock);
    return m_selfJid;
}

void CNimbrelPCClient::SetLoginUser(const std::string& userName) {
    bool existed = false;
    std::unique_ptr<CLoginMutex> mutex = CLoginMutex::Create(userName, &existed);
    CAutoLock lock(m_selfLock);
    m_strCurName = userName;
    if (!existed)
        m_loginMutex = std::move(mutex);
}

// The settings are read from config.ini at each use; nothing to load ahead.
void CNimbrelPCClient::LoadUserConfig(const std::string& userName) {
    CAutoLock lock(m_selfLock);
    m_strCurName = userName;
}

bool CNimbrelPCClient::IsAccountLoggedIn(const std::string& userName) {
    return CLoginMutex::IsHeld(userName);
}

void CNimbrelPCClient::SetActiveConversation(const std::string& jid) {
    std::string current;
    {
        CAutoLock lock(m_activeLock);
        if (jid == m_activeConversation)
            return;
        current = m_activeConversation;
    }
    if (m_messageMgr) {
        const bool notice =
            jid.find("relnotice.") != std::string::npos || current.find("relnotice.") != std::string::npos;
        if (current.empty() || !notice) {
            std::map<std::string, int32_t> items;
            if (!jid.empty())
                items[jid] = 1;
            if (!current.empty())
                items[current] = 0;
            if (!items.empty())
                m_messageMgr->PublishActiveConversation(items);
        } else {
            m_messageMgr->PublishActiveConversation({{current, 0}});
            if (!jid.empty())
                m_messageMgr->PublishActiveConversation({{jid, 1}});
        }
    }
    {
        CAutoLock lock(m_activeLock);
        m_activeConversation = jid;
    }
    MarkConversationRead(jid);
}

std::string CNimbrelPCClient::GetActiveConversationBareJid() {
    CAutoLock lock(m_activeLock);
    return gloox::JID(m_activeConversation).bare();
}

MessageList CNimbrelPCClient::LoadMessagePage(const std::string& jid, int offset, int count, int* sequence,
                                              bool query) {
    std::unique_ptr<MessageList> loaded(Store().Messages().LoadMessage(jid, offset, count));
    MessageList page = loaded ? std::move(*loaded) : MessageList();
    if (page.size() < 2)
        return page;
    const CMessageStruct* newer = nullptr;
    for (size_t i = 0; i < page.size(); ++i) {
        const CMessageStruct& m = *page[i];
        if (!m.PassesChatFilter())
            continue;
        if (!newer || newer->sequence - m.sequence == 1) {
            newer = &m;
            continue;
        }
        if (sequence)
            *sequence = static_cast<int>(newer->sequence);
        if (newer->sequence != 1 && query) {
            if (m_messageMgr)
                m_messageMgr->QueryHistoryMessage(jid, newer->sequence - 1,
                                                  static_cast<int32_t>(newer->sequence - m.sequence),
                                                  CMessageMgr::kFirstPageGap);
            return MessageList();
        }
        if (newer->sequence == 1)
            Store().Messages().DeleteMessagesBefore(jid, newer->datetime);
        page.resize(i);
        break;
    }
    return page;
}

MessageList CNimbrelPCClient::LoadMessages(const std::string& jid, uint32_t anchorTime, int topSequence,
                                           int count, bool replace) {
    std::unique_ptr<MessageList> loaded(
        Store().Messages().LoadContinuousMessage(jid, anchorTime, topSequence, count));
    MessageList list = loaded ? std::move(*loaded) : MessageList();
    int64_t expected = 1;
    int64_t maxSequence = int64_t(topSequence) - 1;
    int64_t missing = count;
    if (!list.empty()) {
        size_t i = 0;
        for (; i < list.size(); ++i) {
            const CMessageStruct& m = *list[i];
            if (!m.PassesChatFilter())
                continue;
            if (topSequence - m.sequence != expected) {
                maxSequence = topSequence - expected;
                break;
            }
            ++expected;
        }
        if (i == list.size()) {
            missing = 0;
        } else {
            missing = (replace ? topSequence : maxSequence) - list[i]->sequence;
            MessageList kept(list.begin(), list.begin() + static_cast<long>(i));
            for (size_t j = i; j < list.size(); ++j) {
                const CMessageStruct& m = *list[j];
                if (!m.PassesChatFilter()) {
                    kept.push_back(list[j]);
                    continue;
                }
                if (topSequence - m.sequence == expected)
                    kept.push_back(list[j]);
                ++expected;
            }
            list = std::move(kept);
        }
    }
    int64_t n = std::min<int64_t>({missing, int64_t(topSequence) - 1, count});
    if (n <= 0)
        return list;
    int kind = CMessageMgr::kAround;
    if (replace) {
        list.clear();
        maxSequence = int64_t(topSequence) - 1;
        kind = CMessageMgr::kReplace;
    }
    if (m_messageMgr)
        m_messageMgr->QueryHistoryMessage(jid, maxSequence, static_cast<int32_t>(n), kind);
    return list;
}

void CNimbrelPCClient::RunSearch(void* arg, int which) {
    std::unique_ptr<stSearchRequest> request(static_cast<stSearchRequest*>(arg));
    CNimbrelPCClient* self = GetInstance();
    auto notify = self ? self->Notify() : CNotifyUI::GetInstance();
    if (!request || !self || !notify)
        return;
    HWND target = request->hwnd && IsWindow(request->hwnd) ? request->hwnd : notify->GetMainWnd();
    CDataMgr& store = self->Store();
    switch (which) {
    case 0: {
        std::unique_ptr<std::vector<std::shared_ptr<stMemberSummary>>> r(
            store.Search().SearchSessionMembers(request->keyword, request->count));
        notify->PostTo<MSG_SEARCH_SESSIONS_RESULT>(
            target, r ? std::move(r) : std::make_unique<decltype(r)::element_type>());
        break;
    }
    case 1: {
        std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> r(
            store.Search().SearchMucRooms(request->keyword, request->count));
        notify->PostTo<MSG_SEARCH_ROOMS_RESULT>(
            target, r ? std::move(r) : std::make_unique<decltype(r)::element_type>());
        break;
    }
    case 2: {
        std::unique_ptr<std::vector<std::shared_ptr<stPhoneContactStruct>>> r(
            store.Search().SearchPhoneContacts(request->keyword, request->count));
        notify->PostTo<MSG_SEARCH_PHONE_CONTACTS_RESULT>(
            target, r ? std::move(r) : std::make_unique<decltype(r)::element_type>());
        break;
    }
    default: {
        std::unique_ptr<std::vector<std::shared_ptr<stMemberSummary>>> r(
            store.Search().SearchMembers(request->keyword, request->count));
        notify->PostTo<MSG_SEARCH_MEMBERS_RESULT>(
            target, r ? std::move(r) : std::make_unique<decltype(r)::element_type>());
        break;
    }
    }
}

void CNimbrelPCClient::SearchSessionMembersTask(void* request) { RunSearch(request, 0); }
void CNimbrelPCClient::SearchMucRoomsTask(void* request) { RunSearch(request, 1); }
void CNimbrelPCClient::SearchPhoneContactsTask(void* request) { RunSearch(request, 2); }
void CNimbrelPCClient::SearchMembersTask(void* request) { RunSearch(request, 3); }

std::shared_ptr<stMemberSummary> CNimbrelPCClient::FindMemberByIdOrJid(const std::string& idOrJid) {
    if (idOrJid.empty())
        return nullptr;
    return COrgCache::FindMember(UserPartOf(idOrJid));
}

std::unique_ptr<stDetailMembers> CNimbrelPCClient::GetMemberByProfileId(const std::string& idOrJid,
                                                                        HWND hwnd) {
    if (idOrJid.empty())
        return nullptr;
    const std::string user = UserPartOf(idOrJid);
    std::unique_ptr<stDetailMembers> member(Store().GetMemberInfo(user, "profileid"));
    if (member && member->member)
        return member;
    // the window gets the profile when the organisation service answers
    if (hwnd && IsWindow(hwnd))
        if (std::shared_ptr<CGroupMgr> groups = GetGroupMgr())
            groups->GetMemberProfileAsync(hwnd, "profileid", user);
    return nullptr;
}

bool CNimbrelPCClient::LoadMemberProfilesAsync() {
    return PostTask(
               [this](void*) {
                   std::unique_ptr<std::vector<std::shared_ptr<stMemberInfo>>> list(
                       Store().Members().GetAllMemberProfiles());
                   if (list)
                       if (auto notify = Notify())
                           notify->PostToMainWnd<MSG_CLIENT_RESULT>(std::move(list));
               },
               nullptr) == 0;
}

std::unique_ptr<SessionList> CNimbrelPCClient::GetSessions(int offset, int count) {
    return std::unique_ptr<SessionList>(Store().Sessions().GetSessions(offset, count));
}

std::shared_ptr<CSessionStruct> CNimbrelPCClient::GetSession(const std::string& jid) {
    return Store().GetSession(jid);
}

int CNimbrelPCClient::UpdateSessionField(const std::string& jid, bool pin) {
    return Store().Sessions().UpdateSessionColumns(jid, pin) ? 1 : 0;
}

int64_t CNimbrelPCClient::GetSessionTime(const std::string& jid) {
    return Store().Sessions().GetSessionTime(jid);
}

bool CNimbrelPCClient::MarkConversationRead(const std::string& jid) {
    const std::string bare = gloox::JID(jid).bare();
    return Store().Sessions().ClearSessionUnread(bare) && Store().Messages().MarkMessagesRead(bare);
}

bool CNimbrelPCClient::DeleteSession(const std::string& jid) { return Store().Sessions().DeleteSession(jid); }

std::unique_ptr<CMessageStruct> CNimbrelPCClient::GetMessageById(const std::string& id) {
    return std::unique_ptr<CMessageStruct>(Store().Messages().GetMessageByStanzaId(id));
}

std::unique_ptr<CMessageStruct> CNimbrelPCClient::FindStoredMessage(const std::string& jid,
                                                                    int64_t sequence) {
    return std::unique_ptr<CMessageStruct>(Store().Messages().FindMessage(jid, sequence));
}

void CNimbrelPCClient::SaveDrafts(const std::map<std::string, std::string>& drafts) {
    Store().SaveDraft(drafts);
}

std::unique_ptr<CMessageStruct> CNimbrelPCClient::GetMessageBySequence(const std::string& jid,
                                                                       int64_t sequence) {
    return std::unique_ptr<CMessageStruct>(Store().Messages().FindMessage(jid, sequence));
}

bool CNimbrelPCClient::DeleteMessage(const std::string& id, const std::string& conversation,
                                     const std::string& sender) {
    return Store().Messages().DeleteMessageByStanzaId(id, conversation, sender);
}

int CNimbrelPCClient::MarkVoicePlayed(const std::string& id) {
    std::unique_ptr<CMessageStruct> m(Store().Messages().GetMessageByStanzaId(id));
    if (!m)
        return 0;
    m->state = 32;
    Store().Messages().UpdateMessage(m.get());
    return 1;
}

std::unique_ptr<MessageList> CNimbrelPCClient::SearchMessages(const std::string& jid, int page, int pageSize,
                                                              int* total, int contentType,
                                                              const std::string& keyword) {
    return std::unique_ptr<MessageList>(
        Store().Search().SearchMessage(jid, page + 1, pageSize, total, contentType, keyword));
}

int CNimbrelPCClient::GetHistoryPageOfDate(const std::string& jid, const std::string& date, int pageSize,
                                           int contentType, const std::string& keyword) {
    if (pageSize <= 0)
        return -1;
    const int32_t count = Store().Search().GetCountAfterDatetime(
        jid, static_cast<uint32_t>(LocalMidnight(date)), contentType, keyword);
    return count / pageSize - (count % pageSize == 0 ? 1 : 0);
}

void CNimbrelPCClient::GetMessageCountsByDay(const std::string& jid, const std::string& first,
                                             const std::string& last, std::map<int64_t, int32_t>& counts,
                                             int contentType, const std::string& keyword) {
    constexpr int64_t kDay = 86400;
    const int64_t start = LocalMidnight(first);
    // keyed by the time of one message of each day: the day is the section that time lies in
    std::map<int64_t, int32_t> sections;
    if (!Store().Search().GetSectionRecordCount(jid, start, LocalMidnight(last), kDay, sections, contentType,
                                                keyword))
        return;
    for (const auto& [time, n] : sections)
        if (n > 0)
            counts[start + (time - start) / kDay * kDay] = n;
}

void CNimbrelPCClient::GetOrganizationName(const std::string& orgId, stOrgSummary& summary) {
    Store().Organization().GetOrganizationName(orgId, summary);
}
