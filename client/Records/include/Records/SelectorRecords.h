// What the contact selector is asked and hands back, and a page shared to another window.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Records/MessageKinds.h"
#include "Records/OrgRecords.h"

// Contact kind -> id, ordered by kind; entries of one kind in the order they were added.
using stSelection = std::multimap<int, std::string>;
// Chosen id -> its full display name, or the tree it came from.
using stChosenMap = std::map<std::string, std::string>;

// The kinds of a chosen entry (and of the rows that offer one).
namespace SelectKind {
constexpr int Department = 0;  // id: the department id in decimal
constexpr int Person = 1;      // id: the bare JID
constexpr int Room = 4;        // id: the room JID
constexpr int Phone = 128;     // id: the mobile number
}  // namespace SelectKind

// The conversation a chosen person or room is written to, and the other way round.
inline ConversationKind ConversationKindOfSelected(int kind) {
    return kind == SelectKind::Room ? ConversationKind::GroupChat : ConversationKind::Chat;
}
inline int SelectKindOfConversation(ConversationKind kind) {
    return kind == ConversationKind::GroupChat ? SelectKind::Room : SelectKind::Person;
}

// The selector's option bits.
namespace SelectOption {
constexpr int Rooms = 0x1;         // the rooms tab
constexpr int Sessions = 0x8;      // the recent-sessions tab, opened first
constexpr int Departments = 0x10;  // departments may be chosen as a whole
constexpr int SearchRooms = 0x20;
constexpr int AskGroupName = 0x40;
constexpr int CreateButton = 0x80;
constexpr int Meeting = 0x100;
constexpr int PhoneContacts = 0x200;
constexpr int RoomMembers = 0x400;  // with a room JID: only the room's members
}  // namespace SelectOption

// The contact selector's options and its choice. The chosen list, names and trees are shared with
// the caller, which reads them once the selector closed.
struct stSelectUserParam {
    // A department's member count as the organisation cache knows it; none when not cached.
    using DeptCount = std::function<std::optional<int>(const std::string& deptId)>;

    std::string title = "请选择联系人";
    int minPeople = 1;
    int maxPeople = 1;  // negative: no limit
    // The order the organisation trees are put in once they arrived; null: as they come.
    std::shared_ptr<const std::vector<std::shared_ptr<stOrganization>>> orgOrder;
    int optionBits = 15;
    std::string groupNameLabel = "群组名称";  // receives the group name confirmed
    std::string meetingTitle = "视频会议";    // receives the meeting title typed
    int meetingTitleSwitch = 1;
    std::vector<std::string> filterNames;      // bare JIDs (or mobile numbers) never offered
    std::shared_ptr<stSelection> selection;    // preselected on entry, the choice on exit
    std::shared_ptr<stChosenMap> chosenNames;  // may be null
    std::shared_ptr<stChosenMap> chosenTrees;  // may be null
    int chosen = 0;                            // the people the selection stands for
    std::string roomJid;                       // with RoomMembers

    bool HasOption(int bit) const { return (optionBits & bit) != 0; }
    // 0 when added or already chosen, -1 without a selection, 1 when the count would pass a
    // maximum that is not negative (nothing changes then).
    int AddSelected(int kind, const std::string& id, const DeptCount& deptCount);
    // Takes the id out of the names, the trees and the selection; false when it was not chosen.
    bool RemoveSelected(const std::string& id, const DeptCount& deptCount);
    void ClearSelected();
    bool IsSelected(const std::string& id) const;
    bool IsExcluded(const std::string& jid) const;
};

// The people a selection stands for: 1 per person, room and phone number, a department's cached
// member count (none when not cached).
int CountChosenPeople(const stSelection& selection, const stSelectUserParam::DeptCount& deptCount);

struct stShareInfo {
    std::string title, abstract, iconUrl, url, fromUrl, from, extra;
};
