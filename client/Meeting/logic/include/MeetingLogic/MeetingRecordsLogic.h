// The meeting records pages' decisions: the records held (ended ones by meeting id and by group
// tag, running ones by meeting id), the paging, the batches of changed records, the texts of the
// list rows and of the details page, the member tiles. Times are local. UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kernova_records/MeetingRecords.h"

namespace meeting_records {

constexpr int kPageSize = 20;
constexpr int kWantedGroups = 20;
inline constexpr const char* kPendingName = "名称加载中...";
// A running meeting's row in the session list: its user data names the meeting ("<id>@meeting.z"),
// so the list, which finds its rows by user data, finds each one.
inline constexpr const char* kRunningUserData = "meeting.z";
inline std::string RunningUserData(const std::string& meetingId) {
    return meetingId + "@" + kRunningUserData;
}
inline bool IsRunningUserData(const std::string& userData) {
    return userData.find(kRunningUserData) != std::string::npos;
}
inline constexpr const char* kMeetingIcon = "Meeting/MsgVideoIcon.png";

// A group of the record list: the records of one tag, named by its newest.
struct stRecordGroup {
    std::string tag;
    std::string newestId;
    int64_t newestStart = 0;
    int count = 0;
};

class CRecordBook {
public:
    enum class Added {
        Duplicate,    // the meeting is held already: nothing changes
        NewGroup,     // the first record of its tag
        Joined,       // one more in its group
        JoinedNewer,  // one more, and the newest of its group
    };

    // An ended record (status 0), held once by its meeting id.
    Added AddEnded(const CVT::MeetingRecord& record);
    // A running meeting (status 1); a later record of it replaces the earlier.
    void SetRunning(const CVT::MeetingRecord& record);
    // False when it was not running.
    bool RemoveRunning(const std::string& meetingId);

    const CVT::MeetingRecord* Ended(const std::string& meetingId) const;
    const CVT::MeetingRecord* Running(const std::string& meetingId) const;
    // The meeting's record, running or ended; null when neither holds it.
    const CVT::MeetingRecord* Find(const std::string& meetingId) const;
    const stRecordGroup* Group(const std::string& tag) const;
    // The group's records, latest first.
    std::vector<CVT::MeetingRecord> GroupRecords(const std::string& tag) const;
    // Groups newest first (equal times: in the order made).
    std::vector<stRecordGroup> SortedGroups() const;
    size_t GroupCount() const { return m_groups.size(); }
    size_t EndedCount() const { return m_ended.size(); }
    size_t RunningCount() const { return m_running.size(); }
    // The paging offset of a status: the running meetings held for 1, the ended records otherwise.
    int Offset(int status) const;

    // Records shown with the placeholder name until their creator's profile is known.
    void AddPending(const CVT::MeetingRecord& record);
    // The pending records whose creator known() now names; they leave the list.
    std::vector<CVT::MeetingRecord> TakeResolved(const std::function<bool(const CVT::MeetingRecord&)>& known);
    size_t PendingCount() const { return m_pending.size(); }

private:
    std::map<std::string, CVT::MeetingRecord> m_ended;
    std::map<std::string, CVT::MeetingRecord> m_running;
    std::map<std::string, std::vector<CVT::MeetingRecord>> m_byTag;
    std::vector<stRecordGroup> m_groups;  // in the order made
    std::vector<CVT::MeetingRecord> m_pending;
};

// After a page of pageSize records the list showing groups asks the next page of ended records.
bool AsksNextPage(size_t groups, size_t pageSize);

// What one record of a changed-records batch does.
enum class BatchStep {
    RemoveDeleted,  // a running meeting deleted on the service: removed, its invitations told
    ShowRunning,
    EndAndAdd,  // no longer running: removed from the running ones, added to the records
};
BatchStep StepOf(const CVT::MeetingRecord& record);

// The bare form of a JID: without its resource; a JID without a domain gets the service's "z".
std::string BareJid(const std::string& jid);
std::string UserPart(const std::string& jid);

// "[视频呼出] 发起人：" when the creator is the user, else "[视频呼入] 发起人：".
std::string DirectionText(const std::string& creatorJid, const std::string& ownJid);
// "title (count)" from two records on.
std::string TitleWithCount(const std::string& title, int count);
// The text up to the first blank (all of it without a blank or when it begins with one).
std::string TitleBeforeBlank(const std::string& text);

struct stRowColors {
    const char* name;
    const char* message;
};
// A missed call (relevance 2) in red.
stRowColors RowColors(int relevance);

// "%D天%H时%M分%S秒", "%H时%M分%S秒", "%M分%S秒" or "%S秒" (two-digit fields but the days').
std::string FormatDuration(int64_t seconds);
// "%H:%M" on the day of now, "%m-%d" in its year, else "%Y-%m".
std::string ShortDate(int64_t time, int64_t now);
// The header of a day in the details: "今天" or ShortDate.
std::string DayHeader(int64_t time, int64_t now);
bool IsSameDay(int64_t a, int64_t b);

// One line of the details page, or a day header before it.
struct stDetailLine {
    bool header = false;
    std::string text;
};
// The group's records latest first, each day behind its header; lines are HTML for the label.
std::vector<stDetailLine> DetailLines(std::vector<CVT::MeetingRecord> records, const std::string& ownJid,
                                      int64_t now);

// A running meeting's terminal: the button page of the details (1 join, 2 move to this computer),
// the terminal text and whether the user is in it on another terminal.
struct stTerminal {
    int buttonPage = 1;
    std::string text;
    bool elsewhere = false;
};
stTerminal TerminalOf(const CVT::MeetingRecord& record);
// The row text of a running meeting (HTML).
std::string RunningMessage(const std::string& creatorName);
// The offer to enter again after the client left a meeting it was in here.
bool OffersReentry(const CVT::MeetingRecord& record, bool meetingWndOpen);
inline constexpr const char* kReentryText = "上次会议异常退出，可重新进入";

// The details page's member tiles: the host first, each user and each telephone number once.
struct stMemberTile {
    bool phone = false;
    std::string key;  // the bare JID, or the number
    bool host = false;
};
std::vector<stMemberTile> MemberTiles(const std::vector<CVT::MeetingMember>& members);
// A member tile as the details page keeps it: tag 1 a user (name the bare JID), 2 a telephone member
// (user data the number).
struct stMemberTileKey {
    int tag = 0;
    std::string name;
    std::string userData;
};
// The members a new meeting of the page calls: users by their JID (kind 0, value 0), telephone
// members by their number (kind 3, value 1); other tiles none.
std::map<CVT::Account, int> MembersOfTiles(const std::vector<stMemberTileKey>& tiles);
// The other party of a two-party call (a record of memberCount 2): the bare JID of the member who
// is not the user; empty for a meeting (another count), whatever members its answer holds, and
// unless there are exactly two members.
std::string OtherParty(int memberCount, const std::vector<CVT::MeetingMember>& members,
                       const std::string& ownJid);
// The tile list's height for count tiles.
int TileListHeight(int width, int itemWidth, int itemHeight, int padding, int count);

// The members a new meeting like this one starts with: users (kind 0, value 0) and numbers (kind
// 3, value 1).
std::map<CVT::Account, int> StartMembers(const std::vector<stMemberTile>& tiles);

}  // namespace meeting_records
