// The organisation trees: one tree view per organisation in a container, their department and
// member rows (CDeptTreeNode, CMemTreeNode), and the operations on rows that exist: presence,
// avatar and name updates, re-ordering, department changes and selection queries. The contacts
// page browses with it (mode 3); the contact selector picks with it (modes 1 and 2).
//
// UI thread only. The helper owns no window: the trees belong to the container, the rows to their
// tree; the helper keeps the tree table and the department table that point into them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Services/ClientServices.h"
#include "dui/UIlib.h"

struct stAllMemSummaryDept;
struct stDepartment;
struct stMemberOrg;
struct stMemberSummary;
struct stOrganization;

class CreatTreeHelper {
public:
    class CMemTreeNode;
    class CDeptTreeNode;

    // Tree modes: the selector with members selectable, with members and departments
    // selectable, and browsing (every other value browses too).
    static constexpr int kSelectMembers = 1;
    static constexpr int kSelectAll = 2;
    static constexpr int kBrowse = 3;

    // Resource name -> presence type, as the presence manager keeps it.
    using Presence = std::map<std::string, int>;

    CreatTreeHelper();
    ~CreatTreeHelper();
    CreatTreeHelper(const CreatTreeHelper& other);
    // Copies the bound container and paint manager, the tree table, the department table and the
    // text (the contact selector resets its helper by assigning an empty one).
    CreatTreeHelper& operator=(const CreatTreeHelper& other);

    void Bind(DuiLib::CContainerUI* container, DuiLib::CPaintManagerUI* manager);
    DuiLib::CContainerUI* GetContainer() const { return m_container; }
    DuiLib::CPaintManagerUI* GetManager() const { return m_manager; }
    void SetTreeMode(int mode) { m_treeMode = mode; }
    int GetTreeMode() const { return m_treeMode; }
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    // Where the rows read names, avatars and presences (the organisation and presence services);
    // the helper's creator sets them. A service left null answers nothing.
    void SetServices(const ClientServices& services) { m_services = services; }
    bool GetPresence(int64_t profileId, Presence& out) const;
    // The name the member carries in the organisation, "" when none.
    std::string OrgDisplayName(int64_t profileId) const;
    // The image attribute of a member's faded avatar.
    std::string FadedAvatarAttr(const stMemberSummary& member) const;
    // Tells the organisation the member count a department row shows.
    void SetDeptMemberCount(int64_t deptId, int count) const;

    // The tree table (organisation id in decimal) and the department table.
    void AddTree(const std::string& orgId, DuiLib::CTreeViewUI* tree);
    DuiLib::CTreeViewUI* FindTree(const std::string& orgId) const;
    CDeptTreeNode* FindDeptNode(int64_t deptId) const;
    void SetDeptNode(int64_t deptId, CDeptTreeNode* node);
    // Takes the department and every department below it out of the department table.
    void ForgetDeptBranch(CDeptTreeNode* node);

    // Clears the selection of every organisation tree but keep.
    void ClearOtherListSelections(DuiLib::CListUI* keep);
    // The selected row of the last tree (in organisation-id order) that has one, or null.
    DuiLib::CTreeNodeUI* GetSelectedTreeNode() const;
    // Selects again the selected row of the first tree that has one, so a click on it notifies.
    void ReselectCurrent();
    // A user's presence changed: avatar fading, overlay and place of every row of the user.
    void UpdatePresence(const std::string& jid, const Presence& presence);
    // A member's avatar picture arrived (image attribute of the picture).
    void UpdateMemberAvatar(const std::string& jid, const std::string& image);
    // Every member row whose profile id is the number at the front of key (a profile id or JID).
    void ForEachMemberNode(const std::string& key, const std::function<void(CMemTreeNode*)>& callback) const;
    // The selection box of a row in the selector modes.
    static void ShowSelectionBox(DuiLib::CCheckBoxUI* box, const std::string& name);
    // Row text (cut at 6 characters) and tooltip (whole) of a member row.
    static void SetMemberNodeName(CMemTreeNode* node, const std::string& text);
    // Puts the trees in the order of the organisations; badges of type-1 organisations are cleared.
    void ReorderOrgTrees(const std::vector<std::shared_ptr<stOrganization>>& orgs);
    // The inactive badges of the organisation's members, watch members' excepted.
    void ClearInactiveBadges(const std::string& orgId);
    // Member rows take the names the members carry in the organisation.
    void RefreshDisplayNames();
    // Root departments listed, changed or deleted; a listed root without a tree is handed to
    // createTree.
    void HandleRootDeptsChanged(const std::vector<std::shared_ptr<stDepartment>>& depts,
                                const std::function<void(const stDepartment&)>& createTree);
    // Removes every tree and forgets every tree, department and the text.
    void ResetTrees();

    // What the user has already picked in the selector: decimal id -> kind (0 a person, 1 a
    // department).
    using Selection = std::multimap<std::string, int>;
    // A new tree (skin "CreatTreeHelper.xml") at the end of the container for the organisation of
    // a root department, with the root's row expanded; null when the skin builds no tree.
    CDeptTreeNode* AddOrgTree(const stDepartment& root);
    // Merges the members of one department into its row: the department deleted or changed, its
    // sub-departments and member rows added, changed or removed, names from the memberships, the
    // rows re-ordered and the row's selection box following its children's.
    void AddDeptMembers(const stAllMemSummaryDept& result, const Selection* selection = nullptr);
    // The mark of every member row (the main window shows the row's extra button while it is set).
    void SetMemberNodeMark(int value);
    // Checks or unchecks every row, in every tree, whose user data is id (a department id or a JID).
    void SetNodesChecked(const std::string& id, bool checked);
    // The height of each tree from its shown rows, and the container's as their sum.
    void OnNodeExpanded();

private:
    std::vector<CMemTreeNode*> MemberNodesOf(int64_t profileId) const;
    void RemoveDeptNode(CDeptTreeNode* node, const stDepartment& dept);
    // membership: the member's entry in the organisation (its name there), or null.
    void AddMemberNode(CDeptTreeNode* dept, const stAllMemSummaryDept& result, int64_t profileId,
                       const stMemberOrg* membership, const Selection* selection);
    void RemoveTree(std::map<std::string, DuiLib::CTreeViewUI*>::iterator it);

    DuiLib::CContainerUI* m_container = nullptr;
    DuiLib::CPaintManagerUI* m_manager = nullptr;
    std::map<std::string, DuiLib::CTreeViewUI*> m_trees;
    std::map<int64_t, CDeptTreeNode*> m_depts;
    std::string m_text;
    int m_treeMode = kBrowse;
    ClientServices m_services;
};
