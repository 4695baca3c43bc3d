// The member strip of a group page.
#include "ChatUILogic/ChatArrivalRules.h"
#include "ChatUI/ChatLayout.h"
#include "Common/AvatarAttr.h"
#include "Records/RoomRecords.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"
#include "Services/PresenceStatus.h"

using namespace DuiLib;

namespace {

// The name's phonetic key; its text while no key is known.
std::string SortKey(CControlUI* row) {
    // The same label that ShowGroupMembers fills, so a row's sort key is found again from the row
    // alone; a row whose skin has no such label sorts by an empty key.
    CControlUI* name = SubControlOf(row, "groupMemberName");
    if (!name)
        return std::string();
    return name->GetUserData().empty() ? name->GetText() : name->GetUserData();
}

// The skin decides whether an icon is a button or a plain control. A button takes the picture as
// its normal-state image, other controls as their background.
void SetIconImage(CControlUI* icon, const std::string& attr) {
    if (auto* button = dynamic_cast<CButtonUI*>(icon))
        button->SetNormalImage(attr);
    else
        icon->SetBkImage(attr);
}

// Called by SortItems, which passes rows as integers. Both rows must already carry the rank that
// FillGroupMemberList stores as their tag.
int CompareRows(UINT_PTR first, UINT_PTR second, UINT_PTR) {
    auto* a = reinterpret_cast<CControlUI*>(first);
    auto* b = reinterpret_cast<CControlUI*>(second);
    return CompareMemberRows(int(a->GetTag()), SortKey(a), int(b->GetTag()), SortKey(b));
}

}  // namespace

// Completes the rows ShowGroupMembers made: picture, presence and rank, then the order. It may run
// again on the same rows, because it reads each member's JID from the row's user data and the
// affiliation from the flag's tag, and changes neither.
void CChatLayout::FillGroupMemberList() {
    auto* list = dynamic_cast<CListUI*>(Find("listGroupMembers"));
    if (!list)
        return;
    IOrgService* org = m_services.org;
    IPresenceService* presences = m_services.presence;
    for (int i = 0; i < list->GetCount(); ++i) {
        CControlUI* row = list->GetItemAt(i);
        const std::string jid = row->GetUserData();
        // "ann@host" gives "ann"; a JID without '@' is taken whole, since find then returns npos.
        const std::string user = jid.substr(0, jid.find('@'));
        if (CControlUI* icon = SubControlOf(row, "groupMemberIcon"))
            if (std::shared_ptr<stMemberSummary> m = org ? org->FindMember(user) : nullptr)
                SetIconImage(icon, org->MemberAvatarAttr(*m, true));
        PresenceMap presence;
        // A member whose presence is not known is ranked as unavailable.
        bool available = false;
        if (presences && presences->GetPresence(user, presence)) {
            if (auto* tab = dynamic_cast<CTabLayoutUI*>(SubControlOf(row, "MsgItemPresTab")))
                tab->SelectItem(GetPresenceStatusOfResources(presence));
            available = IsAnyResourceAvailable(presence);
        }
        CControlUI* flag = SubControlOf(row, "groupMemberOwnerFlag");
        // The rank goes on the row's tag and the affiliation stays on the flag's, so a later run
        // can compute the rank afresh. A row without a flag counts as affiliation 0.
        row->SetTag(UINT_PTR(MemberRowRank(available, flag ? int(flag->GetTag()) : 0)));
    }
    if (CControlUI* info = Find("groupMemberInfo"))
        info->SetText("     成员 : " + std::to_string(list->GetCount()) + " 人");
    // Sorting comes last because CompareRows reads the tags set in the loop.
    list->SortItems(&CompareRows, 0);
}

// Rebuilds the strip and returns how many members have affiliation 4; those with 3 get a flag too
// but are not counted. An empty member list returns 0 and leaves the old rows in place.
int CChatLayout::ShowGroupMembers(const stMUCRoomMembers& members, int roomType) {
    auto* list = dynamic_cast<CListUI*>(Find("listGroupMembers"));
    if (!list || members.members.empty())
        return 0;
    list->RemoveAll();
    IOrgService* org = m_services.org;
    int admins = 0;
    for (const auto& member : members.members) {
        if (!member)
            continue;
        CDialogBuilder builder;
        CControlUI* row = builder.Create("skin\\group_member_item.xml", nullptr, nullptr, GetManager());
        if (!row)
            return admins;
        // Drops the resource: "ann@host/pc" becomes "ann@host", and the user below "ann".
        const std::string jid = member->jid.substr(0, member->jid.find('/'));
        const std::string user = jid.substr(0, jid.find('@'));
        row->SetUserData(jid);
        std::shared_ptr<stMemberSummary> cached = org ? org->FindMember(user) : nullptr;
        std::string name = org ? org->OrgDisplayName(user) : std::string();
        if (name.empty() && cached)
            name = cached->name;
        if (CControlUI* label = SubControlOf(row, "groupMemberName"); label && !name.empty()) {
            label->SetText(name);
            label->SetUserData(cached ? cached->phoneticize : std::string());
        }
        CControlUI* flag = SubControlOf(row, "groupMemberOwnerFlag");
        if (flag && (member->affiliation == 3 || member->affiliation == 4)) {
            flag->SetVisible(true);
            admins += member->affiliation == 4;
            if (roomType == 2) {
                flag->SetBkImage(member->affiliation == 3 ? "SelfGroup_Owner.png" : "SelfGroup_Admin.png");
                flag->SetAttribute("width", "14");
                flag->SetAttribute("height", "14");
            }
            if (CControlUI* spacer = SubControlOf(row, "tempCtrl"))
                spacer->SetVisible(false);
        }
        // Plain members get the tag as well, since FillGroupMemberList ranks each row by it.
        if (flag)
            flag->SetTag(static_cast<UINT_PTR>(member->affiliation));
        // A cached member can only have come from org, so org is not null where it is used here.
        if (CControlUI* icon = SubControlOf(row, "groupMemberIcon"))
            SetIconImage(icon, cached ? org->MemberAvatarAttr(*cached, true)
                                      : GetAvatarImageAttr(nullptr, nullptr, true));
        list->Add(row);
    }
    return admins;
}
