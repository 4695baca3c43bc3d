// The member strip of a group page.
#include "ChatUI/ChatArrivalRules.h"
#include "ChatUI/ChatLayout.h"
#include "Common/AvatarAttr.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/OrgCache.h"
#include "Logic/PresenceMgr.h"
#include "Logic/PresenceStatus.h"

using namespace DuiLib;

namespace {

CControlUI* RowSub(CControlUI* row, const char* name) {
    auto* box = static_cast<CContainerUI*>(row->GetInterface("Container"));
    return box ? box->FindSubControl(name) : nullptr;
}

std::string SortKey(CControlUI* row) {
    CControlUI* name = RowSub(row, "groupMemberName");
    return name ? name->GetText() : std::string();
}

int CompareRows(UINT_PTR first, UINT_PTR second, UINT_PTR) {
    auto* a = reinterpret_cast<CControlUI*>(first);
    auto* b = reinterpret_cast<CControlUI*>(second);
    return CompareMemberRows(int(a->GetTag()), SortKey(a), int(b->GetTag()), SortKey(b));
}

}  // namespace

void CChatLayout::FillGroupMemberList() {
    auto* list = dynamic_cast<CListUI*>(Find("listGroupMembers"));
    if (!list)
        return;
    CNimbrelPCClient* core = CNimbrelPCClient::GetInstance();
    std::shared_ptr<CPresenceMgr> presences = core ? core->GetPresenceMgr() : nullptr;
    for (int i = 0; i < list->GetCount(); ++i) {
        CControlUI* row = list->GetItemAt(i);
        const std::string jid = row->GetUserData();
        const std::string user = jid.substr(0, jid.find('@'));
        if (CControlUI* icon = RowSub(row, "groupMemberIcon")) {
            if (std::shared_ptr<stMemberSummary> m = COrgCache::FindMember(user)) {
                stAvatarMember a;
                a.profileId = m->profileid;
                a.jid = m->jid;
                a.avatarUrl = m->avatar;
                a.gender = m->gender;
                a.type = m->type;
                icon->SetBkImage(GetAvatarImageAttr(&a, true));
            }
        }
        PresenceMap presence;
        bool available = false;
        if (presences && presences->GetPresence(user, presence)) {
            if (auto* tab = dynamic_cast<CTabLayoutUI*>(RowSub(row, "MsgItemPresTab")))
                tab->SelectItem(GetPresenceStatusOfResources(presence));
            available = IsAnyResourceAvailable(presence);
        }
        CControlUI* flag = RowSub(row, "groupMemberOwnerFlag");
        row->SetTag(UINT_PTR(MemberRowRank(available, flag ? int(flag->GetTag()) : 0)));
    }
    if (CControlUI* info = Find("groupMemberInfo"))
        info->SetText("     成员 : " + std::to_string(list->GetCount()) + " 人");
    list->SortItems(&CompareRows, 0);
}
