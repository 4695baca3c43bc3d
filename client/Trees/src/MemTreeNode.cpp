/*
 * Shows one member of a department as a row with avatar, presence overlay and name. The mode given
 * at creation splits its behaviour: when picking, the ext button is a selection box; when
 * browsing, it can be a mark shown under the pointer. m_online remembers the block the row belongs
 * to, so presence changes move it only when that state flips. A move to another department also
 * has to update the child lists of both departments.
 */
#include "Trees/MemTreeNode.h"

#include <algorithm>

#include "MemberRow.h"
#include "Trees/DeptTreeNode.h"
#include "TreesLogic/OrgTreeRows.h"
#include "Services/PresenceStatus.h"
#include "Records/MemberRecords.h"
#include "Records/OrgRecords.h"

using namespace DuiLib;

namespace {

// The ext button of a browsed member row while its organisation lets members be called: the call
// mark, which the pointer passes through to the row.
constexpr char kHoverButtonAttr[] = R"(width="18" height="18" padding="0,8,0,0" mouse="false" )"
                                    R"(normalimage="file='member_call.png'")";

// Gives null for no node and for a row of another class, so callers can pass GetParentNode()
// unchecked.
CreatTreeHelper::CDeptTreeNode* AsDept(CTreeNodeUI* node) {
    return node && std::string_view(node->GetClass()) == CreatTreeHelper::CDeptTreeNode::kClass
               ? static_cast<CreatTreeHelper::CDeptTreeNode*>(node)
               : nullptr;
}

}  // namespace

CreatTreeHelper::CMemTreeNode::CMemTreeNode(CreatTreeHelper* owner, const stMemberInfo& member, int mode)
    : m_row(new CMemberRow(this, [this](bool over) { OnRowHover(over); })),
      m_member(std::make_shared<stMemberInfo>(member)),
      m_owner(owner) {
    SetButtonsFixed(true);
    InitMemberInfo(m_member.get());
    InitSelectMode(mode);
}

CreatTreeHelper::CMemTreeNode::~CMemTreeNode() = default;

int64_t CreatTreeHelper::CMemTreeNode::GetProfileId() const { return m_member ? m_member->profileid : 0; }

// The name the organisation service shows for this member wins over the given one, which is used
// only when the service has none.
void CreatTreeHelper::CMemTreeNode::ShowName(const std::string& name) {
    const std::string shown = m_owner ? m_owner->OrgDisplayName(m_member->profileid) : std::string();
    SetMemberNodeName(this, shown.empty() ? name : shown);
}

void CreatTreeHelper::CMemTreeNode::InitMemberInfo(const stMemberInfo* member) {
    if (!member)
        return;
    SetFixedHeight(34);
    CCheckBoxUI* folder = GetFolderButton();
    folder->SetVisible(true);
    folder->SetEnabled(false);
    SetAttribute("itemattr", "padding=\"10,9,0,0\" align=\"left\"");
    SetAttribute("folderattr", MemberFolderAttr(m_owner ? m_owner->FadedAvatarAttr(*member) : std::string()));
    folder->SetEnabled(false);
    ShowName(member->name);
    SetName(std::to_string(member->profileid));
    SetUserData(member->jid);
    // Type "1" gets the watch overlay and tag 2, type "3" gets tag 3. Only the remaining members
    // are asked for presence at creation; the others start as offline.
    if (member->type == "1") {
        folder->SetForeImage(kWatchOverlayImage);
        SetTag(2);
    } else if (member->type == "3") {
        SetTag(3);
    } else {
        SetTag(1);
        Presence presence;
        if (m_owner && m_owner->GetPresence(member->profileid, presence)) {
            folder->SetForeImage(PresenceOverlayImage(GetPresenceStatusOfResources(presence)));
            // Only notes the state and does not move the row, which has no parent yet; the
            // reordering after the merge places it.
            m_online = IsAnyResourceAvailable(presence);
        }
    }
}

void CreatTreeHelper::CMemTreeNode::InitSelectMode(int mode) {
    if (!m_member)
        return;
    // Any mode that is not one of the two picking modes counts as browsing.
    m_browse = mode != kSelectMembers && mode != kSelectAll;
    // browsing, the row is one place for the pointer: it enters and leaves the row as a whole
    m_row->SetMouseChildEnabled(!m_browse);
    if (!m_browse) {
        if (m_member->type == "1")
            return;  // watch accounts are never picked
        ShowSelectionBox(GetCheckBox(), "groupTree_MemSelect");
        auto* gap = new CControlUI;
        gap->SetFixedWidth(10);
        m_row->Add(gap);
    } else if (m_member->actived == "0") {
        // The width of the dotted line shifts the badge left by the row's indent: a width of 16
        // moves its left edge from 90 to 74.
        GetItemButton()->SetBkImage(InactiveBadgeImage(GetDottedLine()->GetFixedWidth()));
    }
}

void CreatTreeHelper::CMemTreeNode::SetHoverButton(bool hover) {
    m_hover = hover;
    if (!m_browse)
        return;  // there the ext button is the selection box
    CCheckBoxUI* box = GetCheckBox();
    if (hover)
        box->ApplyAttributeList(kHoverButtonAttr);
    // Hidden whether the mark is turned on or off; once on, OnRowHover shows it while the pointer
    // is over the row.
    box->SetVisible(false);
}

void CreatTreeHelper::CMemTreeNode::OnRowHover(bool over) {
    if (m_hover && m_browse)
        GetCheckBox()->SetVisible(over);
}

// The stored record is replaced only when the name differs. The row follows its membership to
// another department only if that department has a row in the same tree; otherwise it stays where
// it is.
void CreatTreeHelper::CMemTreeNode::UpdateMember(const std::shared_ptr<stMemberInfo>& member,
                                                 const stMemberDept* membership) {
    if (member && m_member && member->name != m_member->name) {
        m_member = std::make_shared<stMemberInfo>(*member);
        ShowName(m_member->name);
    }
    CDeptTreeNode* from = AsDept(GetParentNode());
    if (!membership || !from || !m_owner || from->GetDeptId() == membership->deptid)
        return;
    CDeptTreeNode* to = m_owner->FindDeptNode(membership->deptid);
    if (!to || !GetTreeView() || to->GetTreeView() != GetTreeView())
        return;
    // the row and its parent link move together: later moves and the old department's removal
    // then see the member where it is shown
    from->UntrackChild(this);
    GetTreeView()->MoveNode(this, to, 0);
    to->TrackChild(this);
}

void CreatTreeHelper::CMemTreeNode::SetChecked(bool checked) { SetCheckBoxSelected(checked); }

// The flag is the guard: a second device coming online finds it set and leaves the row in place.
void CreatTreeHelper::CMemTreeNode::MoveToOnlineBlock(int offset) {
    if (m_online)
        return;
    m_online = true;
    if (GetParentNode() && GetTreeView())
        GetTreeView()->MoveNode(this, GetParentNode(), offset);
}

void CreatTreeHelper::CMemTreeNode::MoveToOfflineBlock() {
    if (!m_online)
        return;
    m_online = false;
    CDeptTreeNode* dept = AsDept(GetParentNode());
    // Members stand before sub-departments, so the last member place is the count less one: index
    // 3 for four members. The row thus stays above the departments, and max keeps the index from
    // going below 0.
    if (dept && GetTreeView())
        GetTreeView()->MoveNode(this, dept, std::max(0, dept->GetMemberCount() - 1));
}
