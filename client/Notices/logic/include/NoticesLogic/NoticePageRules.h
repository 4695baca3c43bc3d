// The notice page's decisions: which notices a list takes, the receivers of a sent notice split by
// their read state, the sizes of the lists, the receiver area's toggle, the wheel's guard over the
// notice centre's older notices and what a live notice sets off.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Records/ReliableNotice.h"

inline constexpr char kNoticeCentrePrefix[] = "relnotice.";

// The notices of a load that a list without them takes, in their order: none whose id the list
// (listed) or an earlier notice of the load holds.
ReliableNoticeList NoticesToAdd(const std::set<std::string>& listed, const ReliableNoticeList& loaded);

// The receivers of a sent notice in id order: state 4 has read, every other state has not.
struct stReceiverLists {
    std::vector<std::string> read, unread;
};
stReceiverLists SplitReceivers(const std::map<std::string, int>* states);
// A reader's report: the reader joins the read list (again, when reported twice) and leaves the
// unread list.
void MoveReader(stReceiverLists& lists, const std::string& reader);

// Fixed heights: member lists 27 px a row, result lists 70 px a row; an empty list 1 px.
int MemberListHeight(size_t rows);
int ResultListHeight(size_t rows);
// "%d 人".
std::string PeopleCount(size_t people);
// The receiver area's width after its toggle.
int ToggledReceiverAreaWidth(int width);

// Whether an answer about noticeId applies: only while that notice is the one shown.
bool AnswerApplies(const std::string& shownId, const std::string& noticeId);

// The sequence below which older notices are asked for, from the oldest bubble's; none at 1 or below.
std::optional<int64_t> OlderNoticesBelow(int64_t oldestSequence);
inline constexpr int32_t kOlderNoticesPage = 20;

// One history load at a time: a turn of the wheel within 500 ms of the last accepted one waits.
class CNoticeWheelGuard {
public:
    static constexpr int64_t kGuardMs = 500;
    // True (and the guard set) when a load may start at nowMs.
    bool TryStart(int64_t nowMs);
    // The guard's timer expired: the next turn may load.
    void Clear() { m_since.reset(); }

private:
    std::optional<int64_t> m_since;
};

// What a notice received live sets off; status is the notice centre's unread count as the service
// reports it.
struct stLiveNoticeEffects {
    int unread = 0;          // the centre's badge, not added to the previous count
    bool moveToTop = false;  // an existing element moves up
    bool blink = false;      // the tray blinks
    bool sound = false;      // the message sound, when the settings allow it
    bool flash = false;      // the main window flashes
};
stLiveNoticeEffects LiveNoticeEffects(int status, bool soundOn, bool mainWindowActive);

// The notice centre's id for the domain, and whether a session id names it.
std::string NoticeCentreId(const std::string& domain);
bool IsNoticeCentre(const std::string& sessionId);
