// The member panel's two lists: the members in the meeting ("已接入") and the invited ones who are
// not ("未接入"), kept in step with the meeting core's member events; the item texts, the counts,
// the switches and the host's member menu. UTF-8 texts.
#pragma once

#include <string>
#include <vector>

#include "kernova_records/MeetingRecords.h"

namespace meeting_wnd {

// Call state of an item: in the meeting, being called, unanswered (rejected, timed out, left).
enum CallState { kInMeeting = 0, kCalling = 1, kUnanswered = 2 };

struct stMemberItem {
    std::string name;      // bare JID, or the number of a telephone member
    std::string userData;  // full JID, or the number
    bool phone = false;
    bool host = false;
    int state = kInMeeting;
};

class CMemberLists {
public:
    using Items = std::vector<stMemberItem>;
    // Every member the core holds, in its order; items that exist are updated, not doubled.
    // Invitees are being called when the local user hosts a meeting he started, else unanswered.
    void Load(const CVT::MeetingMemberVector& members, bool localHost, bool entering);
    // The core's list of the meeting's members: deleted ones (flag "2") leave the invitees, those
    // not in the meeting leave the joined list for the invitees (being called when the local user
    // hosts), those in it join.
    void Update(const CVT::MeetingMemberVector& members, bool localHost);
    void Enter(const CVT::MeetingMember& member);
    void Left(const CVT::MeetingMember& member);
    // Only the joined item goes.
    void Kickout(const CVT::MeetingMember& member);
    void Replaced(const CVT::MeetingMember& before, const CVT::MeetingMember& after);
    // The new host's joined item goes to the top, the old top to its place; false when it is not
    // in the list or already on top.
    bool HostMoved(const std::string& bareJid);
    // A called invitee who rejected, or whose minute ran out: unanswered.
    bool CallEnded(const std::string& name);
    // Called again: being called.
    bool Recalled(const std::string& name);

    const Items& Joined() const { return m_joined; }
    const Items& NotJoined() const { return m_notJoined; }
    const stMemberItem* FindJoinedItem(const std::string& name) const;
    const stMemberItem* FindNotJoinedItem(const std::string& name) const;

private:
    stMemberItem& UpdateJoinedItem(const CVT::MeetingMember& member);
    stMemberItem& UpdateNotJoinedItem(const CVT::MeetingMember& member, int state);
    Items m_joined;
    Items m_notJoined;
};

// The name text of an application member's item: "名称加载中..." until the profile is known, "我"
// for the local user, "主持人:" before the host's; a called member's " (接听中)" (first set up) or
// " (接通中)".
std::string AppItemText(const std::string& profileName, bool self, bool host, int state, bool firstSetUp);
// A telephone member's: the number without a leading "0086" (its 0, 8, 6 characters), masked.
std::string PhoneItemText(const std::string& number, int state);
// "已接入（%d人）" / "已接入", "未接入（%d人）" / "未接入".
std::string JoinedCountText(size_t count);
std::string NotJoinedCountText(size_t count);

// A member's camera or microphone switch: selected when open (3); usable unless the device cannot
// be switched (0, 1), and only by that member or the host.
struct stSwitchState {
    bool selected = false;
    bool enabled = false;
};
stSwitchState SwitchState(int status, bool mayChange);

// The host's member menu: commands 0 main video, 1 make host, 2 remove.
enum MemberCommand { kShowAsMainVideo = 0, kMakeHost = 1, kRemoveMember = 2 };
// Kind 1 only the main video, 2 host and remove, 3 all three, 4 only remove; kNoMemberMenu: none.
constexpr int kNoMemberMenu = 0;
int MemberMenuKind(bool clickedIsHost, bool clickedIsMainVideo, bool phone, bool videoOn);
std::vector<int> MemberMenuCommands(int kind);
inline constexpr int kMemberMenuWidth = 100;
inline constexpr int kMemberMenuRowHeight = 24;

}  // namespace meeting_wnd
