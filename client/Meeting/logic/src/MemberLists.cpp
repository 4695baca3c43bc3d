/*
 * Keeps the joined and not-joined member lists of a meeting in step with member events, and builds
 * the texts, switch states and menus shown for them. An item is known by one name, the phone
 * number for a member who came by phone and the jid otherwise, so the same person can appear under
 * two names. Enter, Left and Update therefore erase both names from one list before writing to the
 * other. The free functions at the end only format or decide and do not touch the lists.
 */
#include "MeetingLogic/MemberLists.h"

#include <algorithm>

#include "MeetingLogic/MeetingWndLogic.h"

namespace meeting_wnd {

namespace {

bool IsPhone(const CVT::MeetingMember& m) { return m.is_phone_entered != 0; }
std::string NameOf(const CVT::MeetingMember& m) { return IsPhone(m) ? m.phone : m.jid; }

void Remove(CMemberLists::Items& items, const std::string& name) {
    // Members often have no phone or no jid, and callers pass both without checking. An empty name
    // must match nothing here.
    if (name.empty())
        return;
    items.erase(
        std::remove_if(items.begin(), items.end(), [&](const stMemberItem& i) { return i.name == name; }),
        items.end());
}

stMemberItem* Find(CMemberLists::Items& items, const std::string& name) {
    for (stMemberItem& i : items)
        if (i.name == name)
            return &i;
    return nullptr;
}

void Fill(stMemberItem& item, const CVT::MeetingMember& m, int state) {
    item.phone = IsPhone(m);
    item.name = NameOf(m);
    // An app member's userData carries the resource after a slash when there is one, while name
    // stays the bare jid that lookups compare.
    item.userData = item.phone ? m.phone : m.resource.empty() ? m.jid : m.jid + "/" + m.resource;
    item.host = (m.role & 1) != 0;
    item.state = state;
}

}  // namespace

// Finds the member's item or creates one, then overwrites its contents. A new host item goes to
// the front and others to the end, but an item already listed keeps its place even if the role
// changed; HostMoved does the reordering. Use the returned reference before the list changes
// again, since inserting or erasing can move items.
stMemberItem& CMemberLists::UpdateJoinedItem(const CVT::MeetingMember& m) {
    // the member's other way of joining goes
    Remove(m_joined, IsPhone(m) ? m.jid : m.phone);
    stMemberItem* item = Find(m_joined, NameOf(m));
    if (!item) {
        const bool host = (m.role & 1) != 0;
        item = &*m_joined.insert(host ? m_joined.begin() : m_joined.end(), stMemberItem{});
    }
    Fill(*item, m, kInMeeting);
    return *item;
}

stMemberItem& CMemberLists::UpdateNotJoinedItem(const CVT::MeetingMember& m, int state) {
    Remove(m_notJoined, IsPhone(m) ? m.jid : m.phone);
    stMemberItem* item = Find(m_notJoined, NameOf(m));
    if (!item)
        item = &m_notJoined.emplace_back();
    Fill(*item, m, state);
    return *item;
}

// Adds to whatever the lists already hold, without clearing them. A relevance of 0 means joined.
// Invitees count as being called only for a host who is not just entering; for others they start
// as unanswered.
void CMemberLists::Load(const CVT::MeetingMemberVector& members, bool localHost, bool entering) {
    for (const CVT::MeetingMember& m : members) {
        if (m.relevance == 0)
            UpdateJoinedItem(m);
        else
            UpdateNotJoinedItem(m, localHost && !entering ? kCalling : kUnanswered);
    }
}

void CMemberLists::Update(const CVT::MeetingMemberVector& members, bool localHost) {
    for (const CVT::MeetingMember& m : members) {
        if (m.flag == CVT::kRemovedFlag) {
            Remove(m_notJoined, m.jid);
            Remove(m_notJoined, m.phone);
        } else if (m.relevance != 0) {
            Remove(m_joined, m.jid);
            Remove(m_joined, m.phone);
            // the item of the member's other way of joining goes; an invitee already listed stays
            Remove(m_notJoined, IsPhone(m) ? m.jid : m.phone);
            // Refilling a listed invitee would reset its state, for example from kUnanswered back
            // to kCalling after the call had ended.
            if (!Find(m_notJoined, NameOf(m)))
                UpdateNotJoinedItem(m, localHost ? kCalling : kUnanswered);
        } else {
            Remove(m_notJoined, m.jid);
            Remove(m_notJoined, m.phone);
            UpdateJoinedItem(m);
        }
    }
}

void CMemberLists::Enter(const CVT::MeetingMember& m) {
    // The invitation may have been under the other name, such as a phone number for someone who
    // then joins by app, so both go.
    Remove(m_notJoined, m.jid);
    Remove(m_notJoined, m.phone);
    UpdateJoinedItem(m);
}

void CMemberLists::Left(const CVT::MeetingMember& m) {
    Remove(m_joined, m.jid);
    Remove(m_joined, m.phone);
    UpdateNotJoinedItem(m, kUnanswered);
}

// Unlike Left, this erases just the name the member joined under and does not list the member as
// an invitee afterwards.
void CMemberLists::Kickout(const CVT::MeetingMember& m) { Remove(m_joined, NameOf(m)); }

void CMemberLists::Replaced(const CVT::MeetingMember& before, const CVT::MeetingMember& after) {
    Remove(m_notJoined, before.jid);
    Remove(m_notJoined, before.phone);
    Remove(m_notJoined, after.phone);
    UpdateJoinedItem(after);
}

// Returns true only when the order of the items changed. An unknown jid leaves the flags as they
// were, while a host already in front has its flag refreshed and still gives false.
bool CMemberLists::HostMoved(const std::string& bareJid) {
    auto it = std::find_if(m_joined.begin(), m_joined.end(),
                           [&](const stMemberItem& i) { return i.name == bareJid; });
    if (it == m_joined.end())
        return false;
    for (stMemberItem& i : m_joined)
        i.host = false;
    it->host = true;
    if (it == m_joined.begin())
        return false;
    // The two items trade places, so with A, B, C and C as the new host the list becomes C, B, A.
    // The flags were set before the swap and travel with the items.
    std::iter_swap(m_joined.begin(), it);
    return true;
}

bool CMemberLists::CallEnded(const std::string& name) {
    stMemberItem* item = Find(m_notJoined, name);
    // Only a call in progress can end, so a repeated or late notice returns false and changes
    // nothing. Recalled, in contrast, returns true for a listed invitee in either state.
    if (!item || item->state != kCalling)
        return false;
    item->state = kUnanswered;
    return true;
}

bool CMemberLists::Recalled(const std::string& name) {
    stMemberItem* item = Find(m_notJoined, name);
    if (!item)
        return false;
    item->state = kCalling;
    return true;
}

const stMemberItem* CMemberLists::FindJoinedItem(const std::string& name) const {
    // The cast only lets the const method share Find, which does not modify the list; the result
    // is const again for the caller.
    return Find(const_cast<Items&>(m_joined), name);
}

const stMemberItem* CMemberLists::FindNotJoinedItem(const std::string& name) const {
    return Find(const_cast<Items&>(m_notJoined), name);
}

std::string AppItemText(const std::string& profileName, bool self, bool host, int state, bool firstSetUp) {
    // The user's own item shows "我" even before a profile has loaded; the placeholder is for
    // others with an empty name.
    std::string text = self ? "我" : profileName.empty() ? "名称加载中..." : profileName;
    if (host)
        text = "主持人:" + text;
    if (state == kCalling)
        text += firstSetUp ? " (接听中)" : " (接通中)";
    return text;
}

std::string PhoneItemText(const std::string& number, int state) {
    std::string shown = number;
    if (shown.rfind("0086", 0) == 0)
        shown.erase(0, shown.find_first_not_of("086"));
    // Masking comes after the country prefix is gone, because it counts from the first character:
    // "008613812345678" becomes "13812345678" and then "138****5678".
    shown = MaskPhoneNumber(shown);
    if (state == kCalling)
        shown += " (接通中)";
    return shown;
}

std::string JoinedCountText(size_t count) {
    return count ? "已接入（" + std::to_string(count) + "人）" : std::string("已接入");
}

std::string NotJoinedCountText(size_t count) {
    return count ? "未接入（" + std::to_string(count) + "人）" : std::string("未接入");
}

stSwitchState SwitchState(int status, bool mayChange) {
    // The first value, whether the switch is on, follows the device alone; mayChange affects only
    // the second, whether it can be operated.
    return {status == CVT::DeviceStatus::Opened,
            mayChange && status != CVT::DeviceStatus::NoDevice && status != CVT::DeviceStatus::Unavailable};
}

// The result is a kind for MemberMenuCommands. Kind 0, a host already in the main video, yields no
// commands, and a phone member can only be removed.
int MemberMenuKind(bool clickedIsHost, bool clickedIsMainVideo, bool phone, bool videoOn) {
    if (clickedIsHost)
        return clickedIsMainVideo ? 0 : 1;
    if (phone)
        return 4;
    return videoOn && !clickedIsMainVideo ? 3 : 2;
}

std::vector<int> MemberMenuCommands(int kind) {
    switch (kind) {
    case 1: return {kShowAsMainVideo};
    case 2: return {kMakeHost, kRemoveMember};
    case 3: return {kShowAsMainVideo, kMakeHost, kRemoveMember};
    case 4: return {kRemoveMember};
    default: return {};
    }
}

}  // namespace meeting_wnd
