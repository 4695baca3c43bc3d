/*
 * Holds the notice page's decisions as plain functions over values, with no control, service or
 * clock, so tests can call them directly. The page passes in what its lists show or a message
 * brings and applies the result itself. The guard's TryStart, declared in the same header, is
 * defined in a source of its own.
 */
#include "NoticesLogic/NoticePageRules.h"

#include <algorithm>

#include "Common/ClientText.h"

ReliableNoticeList NoticesToAdd(const std::set<std::string>& listed, const ReliableNoticeList& loaded) {
    // Listed ids and ids taken from this load share one set, so a single insert both tests and
    // records an id. With b listed, a load of a, b, null, a, c gives a, c.
    std::set<std::string> seen = listed;
    ReliableNoticeList out;
    for (const auto& n : loaded)
        if (n && seen.insert(n->id).second)
            out.push_back(n);
    return out;
}

stReceiverLists SplitReceivers(const std::map<std::string, int>* states) {
    stReceiverLists lists;
    if (!states)
        return lists;
    // The map iterates by key, which gives both lists their id order.
    for (const auto& [id, state] : *states)
        (state == stReliableNotice::kRead ? lists.read : lists.unread).push_back(id);
    return lists;
}

void MoveReader(stReceiverLists& lists, const std::string& reader) {
    lists.read.push_back(reader);
    // A reader missing from the unread list still joins the read one; just the first match is
    // erased.
    auto it = std::find(lists.unread.begin(), lists.unread.end(), reader);
    if (it != lists.unread.end())
        lists.unread.erase(it);
}

int MemberListHeight(size_t rows) { return rows ? static_cast<int>(rows) * 27 : 1; }

int ResultListHeight(size_t rows) { return rows ? static_cast<int>(rows) * 70 : 1; }

std::string PeopleCount(size_t people) { return std::to_string(people) + " 人"; }

// The bounds make it a toggle: 20 opens to 180, and 21 or more folds to 20.
int ToggledReceiverAreaWidth(int width) { return width < 21 ? 180 : 20; }

bool AnswerApplies(const std::string& shownId, const std::string& noticeId) {
    return !noticeId.empty() && shownId == noticeId;
}

std::optional<int64_t> OlderNoticesBelow(int64_t oldestSequence) {
    if (oldestSequence <= 1)
        return std::nullopt;
    return oldestSequence;
}

stLiveNoticeEffects LiveNoticeEffects(int status, bool soundOn, bool mainWindowActive) {
    stLiveNoticeEffects e;
    e.unread = status;
    e.moveToTop = status > 0;
    e.blink = status > 0;
    e.sound = status > 0 && soundOn;
    e.flash = !mainWindowActive;
    return e;
}

std::string NoticeCentreId(const std::string& domain) { return MakeReliableNoticeName(domain); }

bool IsNoticeCentre(const std::string& sessionId) {
    return sessionId.find(kNoticeCentrePrefix) != std::string::npos;
}
