/*
 * Shows a department as a tree row and keeps its own index of the rows directly below it. m_depts
 * and m_members list the children, and m_memberRows leads from a profile id to the member's first
 * row and the number of its rows. Adding and removing go through the overrides here, which keep
 * the index in step with the tree; ReorderChildren then turns the lists and the members' presence
 * into the shown order. An update that changes the parent replaces the row by a clone, so callers
 * have to look it up again through the owner.
 */
#include "Trees/DeptTreeNode.h"

#include <algorithm>

#include "NodeClass.h"
#include "Trees/MemTreeNode.h"
#include "TreesLogic/OrgTreeRows.h"
#include "Services/PresenceStatus.h"
#include "Records/OrgRecords.h"

using namespace DuiLib;

namespace {

constexpr char kDeptFolderAttr[] =
    "padding=\"10,10,0,0\" width=\"11\" height=\"11\" "
    "normalimage=\"file='expand_arrow.png' source='0,0,6,11' dest='2,0,8,11'\" "
    "hotimage=\"file='expand_arrow.png' source='6,0,12,11' dest='2,0,8,11'\" "
    "selectedimage=\"file='expand_arrow.png' source='12,2,20,10' dest='2,2,10,10'\" "
    "selectedhotimage=\"file='expand_arrow.png' source='20,2,28,10' dest='2,2,10,10'\"";

// The owner gets the count even where the text leaves it out, for example an update to 0.
void ShowDeptText(CTreeNodeUI* node, const CreatTreeHelper* owner, const stDepartment& dept, bool updated) {
    node->SetToolTip(dept.deptname);
    node->SetItemText(DeptRowText(dept.deptname, dept.nCount, updated));
    if (owner)
        owner->SetDeptMemberCount(dept.deptid, dept.nCount);
}

}  // namespace

using CDeptTreeNode = CreatTreeHelper::CDeptTreeNode;
using CMemTreeNode = CreatTreeHelper::CMemTreeNode;

// The record is copied, so that UpdateDept can compare the old values with the new even if the
// caller changes its own record.
CDeptTreeNode::CDeptTreeNode(CreatTreeHelper* owner, const stDepartment& dept, int mode)
    : m_dept(std::make_shared<stDepartment>(dept)), m_owner(owner), m_treeMode(mode) {
    SetButtonsFixed(true);
    InitDeptInfo(m_dept.get());
    InitSelectMode(mode);
}

CDeptTreeNode::~CDeptTreeNode() = default;

void CDeptTreeNode::InitDeptInfo(const stDepartment* dept) {
    if (!dept)
        return;
    GetFolderButton()->SetVisible(true);
    SetAttribute("folderattr", kDeptFolderAttr);
    SetFixedHeight(34);
    ShowDeptText(this, m_owner, *dept, false);
    SetAttribute("itemattr", "padding=\"10,9,0,0\" align=\"left\"");
    // Tag 0 sets department rows apart from member rows, which carry 1, 2 or 3.
    SetTag(0);
    SetUserData(std::to_string(dept->deptid));
    GetFolderButton()->SetName("DeptNodeFB");
}

void CDeptTreeNode::InitSelectMode(int mode) {
    CCheckBoxUI* box = GetCheckBox();
    if (mode != kSelectAll) {
        // A disabled box also tells AddDeptMembers that departments cannot be picked in this mode.
        box->SetEnabled(false);
        return;
    }
    ShowSelectionBox(box, "groupTree_DeptSelect");
}

bool CDeptTreeNode::Add(CControlUI* control) { return AddAt(control, -1); }

// The child is tracked only once the tree has accepted it, so a failed add leaves the lists as
// they were. The index concerns the tree alone: the lists always grow at the end.
bool CDeptTreeNode::AddAt(CControlUI* control, int index) {
    if (!control)
        return false;
    auto* node = static_cast<CTreeNodeUI*>(control->GetInterface("TreeNode"));
    if (!node)
        return CTreeNodeUI::AddAt(control, index);
    if (!AddChildAt(node, index))
        return false;
    TrackChild(control);
    return true;
}

bool CDeptTreeNode::Remove(CControlUI* control, bool doNotDestroy) {
    if (!control)
        return false;
    auto* node = static_cast<CTreeNodeUI*>(control->GetInterface("TreeNode"));
    if (!node)
        return CTreeNodeUI::Remove(control, doNotDestroy);
    // Everything that reads the child comes before RemoveChildNode, which may destroy it.
    UntrackChild(control);
    if (IsClass(control, kClass) && m_owner)
        m_owner->ForgetDeptBranch(static_cast<CDeptTreeNode*>(control));
    return RemoveChildNode(node, doNotDestroy);
}

void CDeptTreeNode::ReserveMembers(size_t more) {
    // grown at least twofold, so that many small merges stay linear
    const size_t rows = m_members.size() + more;
    if (rows > m_members.capacity())
        m_members.reserve(std::max(rows, 2 * m_members.capacity()));
    const size_t members = m_memberRows.size() + more;
    if (members > m_memberRows.bucket_count() * m_memberRows.max_load_factor())
        m_memberRows.reserve(std::max(members, 2 * m_memberRows.size()));
}

void CDeptTreeNode::TrackChild(CControlUI* control) {
    if (IsClass(control, kClass)) {
        m_depts.push_back(static_cast<CDeptTreeNode*>(control));
    } else if (IsClass(control, CMemTreeNode::kClass)) {
        auto* member = static_cast<CMemTreeNode*>(control);
        m_members.push_back(member);
        // A new entry starts with no row and a count of 0, so the first row is remembered and
        // later rows of the same member only raise the count.
        auto& [first, rows] = m_memberRows[member->GetProfileId()];
        if (rows++ == 0)
            first = member;
    }
}

// Undoes TrackChild; a member row that is not in the list changes nothing. The entry is found by
// profile id, so that id must not change while the row is tracked.
void CDeptTreeNode::UntrackChild(CControlUI* control) {
    std::erase(m_depts, control);
    if (!IsClass(control, CMemTreeNode::kClass) || std::erase(m_members, control) == 0)
        return;
    auto* member = static_cast<CMemTreeNode*>(control);
    auto it = m_memberRows.find(member->GetProfileId());
    if (it == m_memberRows.end())
        return;
    auto& [first, rows] = it->second;
    if (--rows == 0) {
        m_memberRows.erase(it);
    } else if (first == member) {
        const int64_t id = member->GetProfileId();
        // The list no longer holds the removed row, and the count says that another one is left,
        // so the search always finds a match.
        first = *std::find_if(m_members.begin(), m_members.end(),
                              [id](const CMemTreeNode* m) { return m->GetProfileId() == id; });
    }
}

// Each Remove shortens m_depts through UntrackChild; taking the front anew each time avoids
// iterators that the removal would break.
void CDeptTreeNode::RemoveAllDepts() {
    while (!m_depts.empty())
        Remove(m_depts.front());
}

void CDeptTreeNode::RemoveAllMembers() {
    while (!m_members.empty())
        Remove(m_members.front());
}

int64_t CDeptTreeNode::GetDeptId() const { return m_dept ? m_dept->deptid : 0; }
int64_t CDeptTreeNode::GetParentDeptId() const { return m_dept ? m_dept->parentid : 0; }
int CDeptTreeNode::GetWeight() const { return m_dept ? m_dept->weight : 0; }

// The record's own type comes first, then the tag of the tree; a row outside any tree without a
// known type gives -1.
int CDeptTreeNode::GetRootType() const {
    if (m_dept && m_dept->roottype != DeptRootType::Unknown)
        return m_dept->roottype;
    return GetTreeView() ? int(GetTreeView()->GetTag()) : -1;
}

// Counts rows, not people: departments count too, and a member shown in two departments below
// counts twice.
int CDeptTreeNode::GetDescendantCount() const {
    int count = int(m_depts.size() + m_members.size());
    for (const CDeptTreeNode* d : m_depts)
        count += d->GetDescendantCount();
    return count;
}

CMemTreeNode* CDeptTreeNode::FindMemberNode(int64_t profileId) const {
    auto it = m_memberRows.find(profileId);
    return it == m_memberRows.end() ? nullptr : it->second.first;
}

void CDeptTreeNode::CollectMemberIds(std::vector<std::string>& ids) const {
    for (const CMemTreeNode* m : m_members)
        ids.push_back(std::to_string(m->GetProfileId()));
}

// Copies the row alone, with record, owner and mode; the rows below it are not cloned.
CDeptTreeNode* CDeptTreeNode::Clone() const {
    return m_dept ? new CDeptTreeNode(m_owner, *m_dept, m_treeMode) : nullptr;
}

// Takes over a new record. Text and movement are judged against the old record, so both
// comparisons must come before m_dept is replaced. A department whose old parentid is 0 is a root
// and is never moved or reordered here.
void CDeptTreeNode::UpdateDept(const std::shared_ptr<stDepartment>& dept) {
    if (!dept || !m_dept)
        return;
    if (dept->deptname != m_dept->deptname || dept->nCount != m_dept->nCount)
        ShowDeptText(this, m_owner, *dept, true);
    const bool moved = m_dept->parentid != 0 && m_dept->parentid != dept->parentid;
    const bool reorder = !moved && m_dept->parentid != 0 && m_dept->weight != dept->weight;
    const int rootType = m_dept->roottype;
    m_dept = std::make_shared<stDepartment>(*dept);
    // An unknown type in the update does not wipe out a known one.
    if (m_dept->roottype == DeptRootType::Unknown)
        m_dept->roottype = rootType;

    auto* parent = static_cast<CDeptTreeNode*>(IsClass(GetParentNode(), kClass) ? GetParentNode() : nullptr);
    if (moved) {
        // this row ends with its removal: the clone is made first, and the owner kept
        CreatTreeHelper* owner = m_owner;
        CDeptTreeNode* clone = Clone();
        if (parent)
            parent->Remove(this);
        else if (owner)
            owner->ForgetDeptBranch(this);
        CDeptTreeNode* target = owner ? owner->FindDeptNode(dept->parentid) : nullptr;
        // Place 0 is provisional; ReorderChildren below sorts the clone in by weight.
        if (!target || !target->GetTreeView() || !target->AddAt(clone, 0)) {
            delete clone;  // the department leaves the view
            return;
        }
        if (!target->IsVisible() || !target->GetFolderButton()->IsSelected())
            clone->SetVisible(false);
        // Registered after the old row is gone: its removal cleared the table entry. When 7 moves
        // from 3 to 5, id 7 is first forgotten and then leads to the clone.
        owner->SetDeptNode(clone->GetDeptId(), clone);
        target->ReorderChildren();
        return;
    }
    if (reorder && parent)
        parent->ReorderChildren();
}

// Puts members before departments: online members first, each group from last to first, then
// departments by rising weight. A row that is not in a tree yet is left as it is.
void CDeptTreeNode::ReorderChildren() {
    CTreeViewUI* tree = GetTreeView();
    if (!tree)
        return;
    std::vector<bool> online;
    online.reserve(m_members.size());
    for (CMemTreeNode* m : m_members) {
        Presence presence;
        online.push_back(m_owner && m_owner->GetPresence(m->GetProfileId(), presence) &&
                         IsAnyResourceAvailable(presence));
    }
    std::vector<CTreeNodeUI*> order;
    order.reserve(m_members.size() + m_depts.size());
    // m_members keeps its own order and only the result is reversed, so calling this again gives
    // the same order instead of turning it round.
    for (size_t i : OnlineFirstOrder(online))
        order.push_back(m_members[i]);
    // Stable, so departments of equal weight keep their order: weights 5, 2, 5 become 2, 5, 5 with
    // the fives as they were.
    std::stable_sort(m_depts.begin(), m_depts.end(), [](const CDeptTreeNode* a, const CDeptTreeNode* b) {
        return a->GetWeight() < b->GetWeight();
    });
    order.insert(order.end(), m_depts.begin(), m_depts.end());
    // in one pass; a row tracked here but standing elsewhere is moved here, one by one
    if (!tree->SetChildOrder(this, order)) {
        int place = 0;
        for (CTreeNodeUI* node : order)
            tree->MoveNode(node, this, place++);
    }
    for (CDeptTreeNode* d : m_depts)
        d->ReorderChildren();
}
