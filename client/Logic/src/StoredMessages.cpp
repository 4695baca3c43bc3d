#include "Logic/StoredMessages.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#include <gloox/jid.h>

#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "Logic/MessageMgr.h"

namespace {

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

MessageList LoadMessagePage(CDataMgr& store, CMessageMgr* messages, const std::string& jid, int offset,
                            int count, int* sequence, bool query) {
    std::unique_ptr<MessageList> loaded(store.Messages().LoadMessage(jid, offset, count));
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
            if (messages)
                messages->QueryHistoryMessage(jid, newer->sequence - 1,
                                              static_cast<int32_t>(newer->sequence - m.sequence),
                                              CMessageMgr::kFirstPageGap);
            return MessageList();
        }
        if (newer->sequence == 1)
            store.Messages().DeleteMessagesBefore(jid, newer->datetime);
        page.resize(i);
        break;
    }
    return page;
}

MessageList LoadMessages(CDataMgr& store, CMessageMgr* messages, const std::string& jid, uint32_t anchorTime,
                         int topSequence, int count, bool replace) {
    std::unique_ptr<MessageList> loaded(
        store.Messages().LoadContinuousMessage(jid, anchorTime, topSequence, count));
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
    if (messages)
        messages->QueryHistoryMessage(jid, maxSequence, static_cast<int32_t>(n), kind);
    return list;
}

bool MarkConversationRead(CDataMgr& store, const std::string& jid) {
    const std::string bare = gloox::JID(jid).bare();
    return store.Sessions().ClearSessionUnread(bare) && store.Messages().MarkMessagesRead(bare);
}

int MarkVoicePlayed(CDataMgr& store, const std::string& id) {
    std::unique_ptr<CMessageStruct> m(store.Messages().GetMessageByStanzaId(id));
    if (!m)
        return 0;
    m->state = MessageState::Played;
    store.Messages().UpdateMessage(m.get());
    return 1;
}

int GetHistoryPageOfDate(CDataMgr& store, const std::string& jid, const std::string& date, int pageSize,
                         int contentType, const std::string& keyword) {
    if (pageSize <= 0)
        return -1;
    const int32_t count = store.Search().GetCountAfterDatetime(
        jid, static_cast<uint32_t>(LocalMidnight(date)), contentType, keyword);
    return count / pageSize - (count % pageSize == 0 ? 1 : 0);
}

void GetMessageCountsByDay(CDataMgr& store, const std::string& jid, const std::string& first,
                           const std::string& last, std::map<int64_t, int32_t>& counts, int contentType,
                           const std::string& keyword) {
    constexpr int64_t kDay = 86400;
    const int64_t start = LocalMidnight(first);
    // keyed by the time of one message of each day: the day is the section that time lies in
    std::map<int64_t, int32_t> sections;
    if (!store.Search().GetSectionRecordCount(jid, start, LocalMidnight(last), kDay, sections, contentType,
                                              keyword))
        return;
    for (const auto& [time, n] : sections)
        if (n > 0)
            counts[start + (time - start) / kDay * kDay] = n;
}

void AnswerLocalSearch(CDataMgr& store, CNotifyUI& notify, const stSearchRequest& request,
                       LocalSearch which) {
    HWND target = request.hwnd && IsWindow(request.hwnd) ? request.hwnd : notify.GetMainWnd();
    switch (which) {
    case LocalSearch::SessionMembers: {
        std::unique_ptr<std::vector<std::shared_ptr<stMemberSummary>>> r(
            store.Search().SearchSessionMembers(request.keyword, request.count));
        notify.PostTo<MSG_SEARCH_SESSIONS_RESULT>(
            target, r ? std::move(r) : std::make_unique<decltype(r)::element_type>());
        break;
    }
    case LocalSearch::Rooms: {
        std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> r(
            store.Search().SearchMucRooms(request.keyword, request.count));
        notify.PostTo<MSG_SEARCH_ROOMS_RESULT>(
            target, r ? std::move(r) : std::make_unique<decltype(r)::element_type>());
        break;
    }
    case LocalSearch::PhoneContacts: {
        std::unique_ptr<std::vector<std::shared_ptr<stPhoneContactStruct>>> r(
            store.Search().SearchPhoneContacts(request.keyword, request.count));
        notify.PostTo<MSG_SEARCH_PHONE_CONTACTS_RESULT>(
            target, r ? std::move(r) : std::make_unique<decltype(r)::element_type>());
        break;
    }
    case LocalSearch::Members: {
        std::unique_ptr<std::vector<std::shared_ptr<stMemberSummary>>> r(
            store.Search().SearchMembers(request.keyword, request.count));
        notify.PostTo<MSG_SEARCH_MEMBERS_RESULT>(
            target, r ? std::move(r) : std::make_unique<decltype(r)::element_type>());
        break;
    }
    }
}
