/*
 * Builds the organisation trees inside one container and keeps them in step with department,
 * member and presence changes. Two tables lead to the controls: m_trees from an organisation id to
 * its tree, m_depts from a department id to its row. Both hold plain pointers, so an entry has to
 * go whenever its control does. AddOrgTree makes a tree with its root row; AddDeptMembers then
 * merges results below a known department, first its sub-departments, then its members, then
 * names, order, heights and ticks. Presence and avatar changes arrive by key and reach the rows
 * through a scan of the trees.
 */
#include "Trees/CreatTreeHelper.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "NodeClass.h"
#include "Trees/DeptTreeNode.h"
#include "Trees/MemTreeNode.h"
#include "TreesLogic/OrgTreeRows.h"
#include "Records/MemberRecords.h"
#include "Records/OrgRecords.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"

using namespace DuiLib;

namespace {

// Every row of the tree of the class.
template <class Node>
void ForEachRowOf(CTreeViewUI* tree, const std::function<void(Node*)>& f) {
    // The index runs over the live list, so the callback must not add, remove or move rows, or
    // some would be skipped or met twice. Callers that move rows collect them first.
    for (int i = 0; i < tree->GetCount(); ++i) {
        CControlUI* row = tree->GetItemAt(i);
        // The class name is compared exactly, and the static_cast relies on it; a row of a class
        // derived from Node under its own name is not met.
        if (row && std::string_view(row->GetClass()) == Node::kClass)
            f(static_cast<Node*>(row));
    }
}

// One id can stand in the selection several times, because departments and members number
// separately: kind 0 is a member, kind 1 a department. With only {"7", 1} selected, department 7
// is ticked and member 7 is not.
bool IsSelected(const CreatTreeHelper::Selection* selection, const std::string& id, int kind) {
    if (!selection)
        return false;
    auto [from, to] = selection->equal_range(id);
    return std::any_of(from, to, [kind](const auto& entry) { return entry.second == kind; });
}

// A new row is shown only while its parent is shown expanded in its tree (whether the page that
// holds the tree is shown does not matter).
bool ShowsChildren(const CTreeNodeUI* parent) {
    return parent->IsBranchShown() && parent->GetFolderButton()->IsSelected();
}

}  // namespace

CreatTreeHelper::CreatTreeHelper() = default;
CreatTreeHelper::~CreatTreeHelper() = default;
// Copies are shallow: both helpers point at the same trees and rows, and each row keeps the helper
// it was created with as its owner.
CreatTreeHelper::CreatTreeHelper(const CreatTreeHelper& other) = default;
CreatTreeHelper& CreatTreeHelper::operator=(const CreatTreeHelper& other) = default;

void CreatTreeHelper::Bind(CContainerUI* container, CPaintManagerUI* manager) {
    m_container = container;
    m_manager = manager;
}

// Without a presence service the answer is false and out is left as it was.
bool CreatTreeHelper::GetPresence(int64_t profileId, Presence& out) const {
    return m_services.presence && m_services.presence->GetPresence(std::to_string(profileId), out);
}

std::string CreatTreeHelper::OrgDisplayName(int64_t profileId) const {
    return m_services.org ? m_services.org->OrgDisplayName(std::to_string(profileId)) : std::string();
}

std::string CreatTreeHelper::FadedAvatarAttr(const stMemberSummary& member) const {
    return m_services.org ? m_services.org->MemberAvatarAttr(member, true) : std::string();
}

void CreatTreeHelper::SetDeptMemberCount(int64_t deptId, int count) const {
    if (m_services.org)
        m_services.org->SetDeptMemberCount(std::to_string(deptId), count);
}

// A second tree for the same organisation replaces the entry only; the earlier tree is not taken
// out of the container here.
void CreatTreeHelper::AddTree(const std::string& orgId, CTreeViewUI* tree) {
    if (tree)
        m_trees[orgId] = tree;
}

CTreeViewUI* CreatTreeHelper::FindTree(const std::string& orgId) const {
    auto it = m_trees.find(orgId);
    return it == m_trees.end() ? nullptr : it->second;
}

CreatTreeHelper::CDeptTreeNode* CreatTreeHelper::FindDeptNode(int64_t deptId) const {
    auto it = m_depts.find(deptId);
    return it == m_depts.end() ? nullptr : it->second;
}

// Overwrites the entry, which is how the clone of a moved department takes over its id. Null is
// ignored; entries are dropped through ForgetDeptBranch.
void CreatTreeHelper::SetDeptNode(int64_t deptId, CDeptTreeNode* node) {
    if (node)
        m_depts[deptId] = node;
}

// Takes the row and all department rows below it out of m_depts, children first, without touching
// the controls. It walks the rows themselves, so it has to run before they are destroyed.
void CreatTreeHelper::ForgetDeptBranch(CDeptTreeNode* node) {
    if (!node)
        return;
    for (CDeptTreeNode* child : node->GetChildDepts())
        ForgetDeptBranch(child);
    // The entry is erased only while it still points at this very row; another row registered for
    // the same department keeps its place in the table.
    auto it = m_depts.find(node->GetDeptId());
    if (it != m_depts.end() && it->second == node)
        m_depts.erase(it);
}

// With a null keep, every tree loses its selection.
void CreatTreeHelper::ClearOtherListSelections(CListUI* keep) {
    for (auto& [id, tree] : m_trees)
        if (tree != keep)
            tree->resetList();
}

// If several trees have a selection, the last one in table order wins. The keys are texts, so "10"
// comes before "9" and the row in tree "9" would be returned.
CTreeNodeUI* CreatTreeHelper::GetSelectedTreeNode() const {
    CTreeNodeUI* found = nullptr;
    for (const auto& [id, tree] : m_trees)
        if (tree->GetCurSel() != -1)
            if (CControlUI* row = tree->GetItemAt(tree->GetCurSel()))
                found = static_cast<CTreeNodeUI*>(row->GetInterface("TreeNode"));
    return found;
}

// Selects the current row again in the first tree that has a selection; later trees are left
// alone. The index is read before the reset, which would otherwise lose it.
void CreatTreeHelper::ReselectCurrent() {
    for (auto& [id, tree] : m_trees) {
        const int index = tree->GetCurSel();
        if (index != -1) {
            tree->resetList();
            tree->SelectItem(index, false);
            return;
        }
    }
}

// A member has one row for each department that shows it, possibly in several organisations, so
// the result can hold many rows. It is a snapshot: the rows may be moved while it is walked, but
// not destroyed.
std::vector<CreatTreeHelper::CMemTreeNode*> CreatTreeHelper::MemberNodesOf(int64_t profileId) const {
    std::vector<CMemTreeNode*> nodes;
    for (const auto& [id, tree] : m_trees)
        ForEachRowOf<CMemTreeNode>(tree, [&](CMemTreeNode* node) {
            if (node->GetProfileId() == profileId)
                nodes.push_back(node);
        });
    return nodes;
}

// The key may be a bare id or a full jid: "1002" and "1002@z/pc_win" both reach the rows of member
// 1002.
void CreatTreeHelper::ForEachMemberNode(const std::string& key,
                                        const std::function<void(CMemTreeNode*)>& callback) const {
    for (CMemTreeNode* node : MemberNodesOf(ProfileIdOfKey(key)))
        callback(node);
}

void CreatTreeHelper::UpdatePresence(const std::string& jid, const Presence& presence) {
    const bool available = IsAnyResourceAvailable(presence);
    const std::string overlay = PresenceOverlayImage(GetPresenceStatusOfResources(presence));
    // the rows move while they are updated: found first
    ForEachMemberNode(jid, [&](CMemTreeNode* node) {
        CCheckBoxUI* folder = node->GetFolderButton();
        // Empty means that the picture already has the right fading, and the image is then left
        // alone.
        const std::string image = FadedImageChange(folder->GetDisabledImage(), available);
        if (!image.empty())
            folder->SetDisabledImage(image);
        // Set even when empty, so that an overlay from an earlier status disappears.
        folder->SetForeImage(overlay);
        // Both moves do nothing when the row is already in the wanted block, so repeated presence
        // of the same kind does not shuffle the rows.
        if (available)
            node->MoveToOnlineBlock(0);
        else
            node->MoveToOfflineBlock();
    });
}

// The folder button of a member row is disabled, which makes the disabled image the one that is
// drawn. Setting the normal image would change nothing on screen.
void CreatTreeHelper::UpdateMemberAvatar(const std::string& jid, const std::string& image) {
    const std::string attr = MemberAvatarImage(image);
    ForEachMemberNode(jid, [&](CMemTreeNode* node) { node->GetFolderButton()->SetDisabledImage(attr); });
}

// The hot image repeats the empty box and the pushed image the ticked one, so the pointer alone
// never changes the look. The top padding of 8 centres the 18 high box in a 34 high row: 8 + 18 +
// 8.
void CreatTreeHelper::ShowSelectionBox(CCheckBoxUI* box, const std::string& name) {
    constexpr char kBox[] = "file='select.png' source='0,0,18,18'";
    constexpr char kTicked[] = "file='select.png' source='18,0,36,18'";
    box->SetVisible(true);
    box->SetName(name);
    box->SetFixedWidth(18);
    box->SetFixedHeight(18);
    box->SetPadding({0, 8, 0, 0});
    box->SetNormalImage(kBox);
    box->SetHotImage(kBox);
    box->SetSelectedImage(kTicked);
    box->SetPushedImage(kTicked);
}

// The tooltip keeps the full name, so a name cut in the row can still be read.
void CreatTreeHelper::SetMemberNodeName(CMemTreeNode* node, const std::string& text) {
    if (!node)
        return;
    node->SetToolTip(text);
    node->SetItemText(CutRowText(text, kMemberRowChars));
}

void CreatTreeHelper::ReorderOrgTrees(const std::vector<std::shared_ptr<stOrganization>>& orgs) {
    int index = 0;
    for (const auto& org : orgs) {
        if (!org)
            continue;
        const std::string id = std::to_string(org->orgid);
        CTreeViewUI* tree = FindTree(id);
        if (!tree)
            continue;
        if (m_container)
            m_container->SetItemIndex(tree, index);
        // Counts only organisations that have a tree, so the places stay without gaps: for A, B
        // and C where B has no tree, A gets 0 and C gets 1.
        ++index;
        if (org->typeId == OrgType::School)
            ClearInactiveBadges(id);
    }
}

// Rows tagged 2, those of members of type "1", keep their background; the tag is given in
// InitMemberInfo.
void CreatTreeHelper::ClearInactiveBadges(const std::string& orgId) {
    if (CTreeViewUI* tree = FindTree(orgId))
        ForEachRowOf<CMemTreeNode>(tree, [](CMemTreeNode* node) {
            if (node->GetTag() != 2)
                node->GetItemButton()->SetBkImage("");
        });
}

// An empty name means that the service is absent or knows none; the row then keeps its present
// text.
void CreatTreeHelper::RefreshDisplayNames() {
    for (const auto& [id, tree] : m_trees)
        ForEachRowOf<CMemTreeNode>(tree, [this](CMemTreeNode* node) {
            const std::string name = OrgDisplayName(node->GetProfileId());
            if (!name.empty())
                SetMemberNodeName(node, name);
        });
}

// The pointer is saved first because erasing ends the iterator. Department rows are not looked at
// here: the caller has to take them out of m_depts beforehand.
void CreatTreeHelper::RemoveTree(std::map<std::string, CTreeViewUI*>::iterator it) {
    CTreeViewUI* tree = it->second;
    m_trees.erase(it);
    if (m_container)
        m_container->Remove(tree);
}

// Handles root departments only, those with parentid 0. Flag -1 removes the whole tree of the
// organisation; 0 and 1 are treated alike, updating a known root and otherwise asking createTree
// for a new tree; other flags are ignored.
void CreatTreeHelper::HandleRootDeptsChanged(const std::vector<std::shared_ptr<stDepartment>>& depts,
                                             const std::function<void(const stDepartment&)>& createTree) {
    for (const auto& dept : depts) {
        if (!dept || dept->parentid != 0)
            continue;
        CDeptTreeNode* root = FindDeptNode(dept->deptid);
        if (dept->modifyFlag == -1) {
            auto it = m_trees.find(std::to_string(dept->orgid));
            if (it != m_trees.end()) {
                // the rows below the root go with it: none of them may stay in the table
                ForgetDeptBranch(root);
                // The root is taken out only when it really stands in the tree of this
                // organisation.
                if (root && root->GetTreeView() == it->second)
                    it->second->Remove(root);
                RemoveTree(it);
            }
            m_depts.erase(dept->deptid);
        } else if (dept->modifyFlag == 0 || dept->modifyFlag == 1) {
            if (root)
                root->UpdateDept(dept);
            else if (createTree)
                createTree(*dept);
        }
    }
}

// The container, manager and services stay bound, so new trees can be added straight afterwards.
void CreatTreeHelper::ResetTrees() {
    if (m_container)
        m_container->RemoveAll();
    m_trees.clear();
    m_depts.clear();
    m_text.clear();
}

// Returns the root row, or null when the helper is not bound or the layout holds no tree.
CreatTreeHelper::CDeptTreeNode* CreatTreeHelper::AddOrgTree(const stDepartment& root) {
    if (!m_container || !m_manager)
        return nullptr;
    CDialogBuilder builder;
    CControlUI* control = builder.Create("CreatTreeHelper.xml", nullptr, nullptr, m_manager);
    auto* tree = control ? static_cast<CTreeViewUI*>(control->GetInterface("TreeView")) : nullptr;
    if (!tree) {
        // Nothing has taken over the created control yet, so it is deleted here.
        delete control;
        return nullptr;
    }
    const std::string key = std::to_string(root.orgid);
    tree->SetUserData(key);
    // The tag carries the root type for the whole tree; GetRootType of a department falls back to
    // it when the record has no type of its own.
    tree->SetTag(static_cast<UINT_PTR>(root.roottype));
    m_container->Add(tree);
    m_trees[key] = tree;
    auto* node = new CDeptTreeNode(this, root, m_treeMode);
    node->SetBkColor(0xFFD3D9E1);
    m_depts[root.deptid] = node;
    tree->Add(node);
    // Expanded only after it has joined the tree. Rows added below later look at this state to
    // decide whether they start visible.
    node->Expand(true);
    return node;
}

// A root takes its whole tree along; a row below a department goes through that department, which
// keeps lists of its children; any other row is removed from its tree directly.
void CreatTreeHelper::RemoveDeptNode(CDeptTreeNode* node, const stDepartment& dept) {
    if (dept.parentid == 0) {
        auto it = m_trees.find(std::to_string(dept.orgid));
        if (it != m_trees.end()) {
            ForgetDeptBranch(node);
            if (node->GetTreeView() == it->second)
                it->second->Remove(node);
            RemoveTree(it);
        }
    } else if (CTreeNodeUI* parent = node->GetParentNode();
               parent && std::string_view(parent->GetClass()) == CDeptTreeNode::kClass) {
        // The parent's Remove forgets the branch itself, so unlike the other two cases no call is
        // needed here.
        static_cast<CDeptTreeNode*>(parent)->Remove(node);
    } else {
        ForgetDeptBranch(node);
        if (CTreeViewUI* tree = node->GetTreeView())
            tree->Remove(node);
    }
    // The id comes from the record, because the row may already be destroyed.
    m_depts.erase(dept.deptid);
}

// The record in the result comes first, then the one the organisation service knows; with neither,
// no row is made. The name from the membership, if not empty, replaces the member's own.
void CreatTreeHelper::AddMemberNode(CDeptTreeNode* dept, const stAllMemSummaryDept& result, int64_t profileId,
                                    const stMemberOrg* membership, const Selection* selection) {
    std::shared_ptr<stMemberInfo> member;
    if (auto it = result.members.find(profileId); it != result.members.end() && it->second)
        member = it->second;
    else if (auto cached = m_services.org ? m_services.org->FindMember(std::to_string(profileId)) : nullptr)
        member = std::make_shared<stMemberInfo>(*cached);
    if (!member)
        return;
    if (membership && !membership->name.empty())
        member->name = membership->name;
    auto* node = new CMemTreeNode(this, *member, m_treeMode);
    if (!ShowsChildren(dept))
        node->SetVisible(false);
    // appended: the re-ordering at the end of the merge decides where the row stands
    dept->Add(node);
    // A new row inherits the tick of its department, so a ticked department stays ticked
    // throughout when members arrive later.
    if (dept->IsCheckBoxSelected() || IsSelected(selection, std::to_string(profileId), 0))
        node->SetChecked(true);
}

// Merges one result into the row of its department. A result without a department, or for a
// department without a row, changes nothing. The order matters: removals and clearing come before
// additions, names are set once all rows exist, and order, height and ticks are worked out last
// from the finished set of children.
void CreatTreeHelper::AddDeptMembers(const stAllMemSummaryDept& result, const Selection* selection) {
    if (!result.department)
        return;
    const stDepartment& record = *result.department;
    CDeptTreeNode* dept = FindDeptNode(record.deptid);
    if (!dept)
        return;
    if (record.modifyFlag == -1) {
        RemoveDeptNode(dept, record);
        return;
    }
    if (record.modifyFlag == 0) {
        dept->UpdateDept(result.department);
        // a move to another parent replaces the row by a clone (or takes it out of the view)
        dept = FindDeptNode(record.deptid);
        if (!dept)
            return;
    }
    // Clearing also forgets the ids of the removed branches, so the loop below finds no old row
    // for them and makes new ones. Without the flag the list is merged into what is there.
    if (result.clearChildren)
        dept->RemoveAllDepts();
    for (const auto& sub : result.children) {
        if (!sub)
            continue;
        CDeptTreeNode* node = FindDeptNode(sub->deptid);
        if (sub->modifyFlag == -1) {
            // Removed only while the row still stands here. If department 7 has already moved from
            // 3 to 5, a late removal reported for 3 leaves the row under 5.
            if (node && node->GetParentNode() == dept)
                dept->Remove(node);
            continue;
        }
        if (sub->modifyFlag != 0 && sub->modifyFlag != 1)
            continue;
        if (node) {
            // The update can also move the row to another parent, so node must not be used after
            // it.
            node->UpdateDept(sub);
            continue;
        }
        auto* child = new CDeptTreeNode(this, *sub, m_treeMode);
        dept->Add(child);
        if (!ShowsChildren(dept))
            child->SetVisible(false);
        m_depts[sub->deptid] = child;
        // Ticked when the department is, or when the selection names it as a department, kind 1.
        if (dept->IsCheckBoxSelected() || IsSelected(selection, std::to_string(sub->deptid), 1))
            child->SetCheckBoxSelected(true);
    }
    if (result.clearMemberDepts)
        dept->RemoveAllMembers();
    // the first membership of each member in the department's organisation
    std::unordered_map<int64_t, const stMemberOrg*> memberships;
    for (const auto& m : result.memberOrgs)
        if (m && m->orgid == record.orgid)
            memberships.emplace(m->profileid, m.get());
    // Collects the ids of the members whose links are handled here, removals included; links with
    // an unknown flag are left out.
    std::vector<int64_t> met;
    met.reserve(result.memberDepts.size());
    dept->ReserveMembers(result.memberDepts.size());
    for (const auto& link : result.memberDepts) {
        if (!link)
            continue;
        CMemTreeNode* node = dept->FindMemberNode(link->profileid);
        if (link->modifyFlag == -1) {
            if (node)
                dept->Remove(node);
        } else if (link->modifyFlag == 0 || link->modifyFlag == 1) {
            if (node) {
                auto it = result.members.find(link->profileid);
                // A null member still lets the link move the row to another department.
                node->UpdateMember(it == result.members.end() ? nullptr : it->second, link.get());
            } else {
                const stMemberOrg* membership = nullptr;
                // The map holds memberships of the department's own organisation only. A link of
                // another organisation is rare enough to need its own search, again taking the
                // first match.
                if (link->orgid == record.orgid) {
                    auto it = memberships.find(link->profileid);
                    membership = it == memberships.end() ? nullptr : it->second;
                } else {
                    for (const auto& m : result.memberOrgs)
                        if (m && m->profileid == link->profileid && m->orgid == link->orgid) {
                            membership = m.get();
                            break;
                        }
                }
                AddMemberNode(dept, result, link->profileid, membership, selection);
            }
        } else {
            continue;
        }
        met.push_back(link->profileid);
    }
    // Sorted for the binary search below and freed of duplicates, so the size counts members and
    // not links: 5, 3, 5 becomes 3, 5.
    std::sort(met.begin(), met.end());
    met.erase(std::unique(met.begin(), met.end()), met.end());
    if (met.size() < result.members.size())
        for (const auto& [id, member] : result.members)
            if (member && !std::binary_search(met.begin(), met.end(), id))
                if (const std::string attr = FadedAvatarAttr(*member); !attr.empty())
                    UpdateMemberAvatar(std::to_string(id), attr);
    // each tree's member rows by profile id, gathered once for the names below
    std::map<CTreeViewUI*, std::unordered_map<int64_t, std::vector<CMemTreeNode*>>> rowsOf;
    for (const auto& m : result.memberOrgs) {
        CTreeViewUI* tree = m && !m->name.empty() ? FindTree(std::to_string(m->orgid)) : nullptr;
        if (!tree)
            continue;
        // The rows of a tree are gathered at its first name and reused for later ones, so many
        // names cost one scan for each tree. This holds because no row is added or moved inside
        // this loop.
        const auto [at, fresh] = rowsOf.try_emplace(tree);
        auto& rows = at->second;
        if (fresh)
            ForEachRowOf<CMemTreeNode>(
                tree, [&](CMemTreeNode* node) { rows[node->GetProfileId()].push_back(node); });
        if (auto it = rows.find(m->profileid); it != rows.end())
            for (CMemTreeNode* node : it->second)
                SetMemberNodeName(node, m->name);
    }
    // Must follow all additions and moves: new rows were only appended so far.
    dept->ReorderChildren();
    if (CTreeViewUI* tree = dept->GetTreeView())
        tree->SetFixedHeight(ShownRowsHeight(tree));
    CCheckBoxUI* box = dept->GetCheckBox();
    // The box is enabled only in the mode that can pick departments. In other modes there is no
    // tick to work out, just the heights to refresh.
    if (!box->IsEnabled()) {
        dept->SetCheckBoxSelected(false);
        OnNodeExpanded();
        return;
    }
    // With no children the check below would find all of them ticked; an empty department keeps
    // its own state instead.
    if (!dept->IsHasChild())
        return;
    bool all = true;
    for (int i = 0; i < dept->GetCountChild(); ++i)
        if (CTreeNodeUI* child = dept->GetChildNode(i); child && !child->IsCheckBoxSelected())
            all = false;
    // One child without a tick is enough to clear the department's tick.
    dept->SetCheckBoxSelected(all);
    OnNodeExpanded();
}

void CreatTreeHelper::SetMemberNodeMark(int value) {
    for (const auto& [id, tree] : m_trees)
        ForEachRowOf<CMemTreeNode>(tree, [value](CMemTreeNode* node) { node->SetHoverButton(value != 0); });
}

// Department rows carry their department id as user data and member rows their jid, so one search
// serves both. All matching rows in all trees are set.
void CreatTreeHelper::SetNodesChecked(const std::string& id, bool checked) {
    for (const auto& [key, tree] : m_trees)
        for (int i = 0; i < tree->GetCount(); ++i) {
            CControlUI* row = tree->GetItemAt(i);
            auto* node = row ? static_cast<CTreeNodeUI*>(row->GetInterface("TreeNode")) : nullptr;
            if (node && node->GetUserData() == id)
                node->SetCheckBoxSelected(checked);
        }
}

// Fits each tree to its shown rows and the container to their sum: trees of 102 and 170 give 272.
// Children of the container that are not trees add nothing to the sum.
void CreatTreeHelper::OnNodeExpanded() {
    if (!m_container)
        return;
    int sum = 0;
    for (int i = 0; i < m_container->GetCount(); ++i) {
        CControlUI* item = m_container->GetItemAt(i);
        auto* tree = item ? static_cast<CTreeViewUI*>(item->GetInterface("TreeView")) : nullptr;
        if (!tree)
            continue;
        tree->SetFixedHeight(ShownRowsHeight(tree));
        sum += tree->GetFixedHeight();
    }
    m_container->SetFixedHeight(sum);
}
