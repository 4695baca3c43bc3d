// A department row of an organisation tree: the expand arrow, the name with its member count, the
// selection box in mode 2, and the lists of its child departments and members in the order they
// were added.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Trees/CreatTreeHelper.h"

struct stDepartment;

class CreatTreeHelper::CDeptTreeNode : public DuiLib::CTreeNodeUI {
public:
    static constexpr char kClass[] = "DeptTreeNodeUI";

    CDeptTreeNode(CreatTreeHelper* owner, const stDepartment& dept, int mode);
    ~CDeptTreeNode() override;

    const char* GetClass() const override { return kClass; }
    // Child rows are tracked in the child lists; other controls go into the row.
    bool Add(DuiLib::CControlUI* control) override;
    bool AddAt(DuiLib::CControlUI* control, int index) override;
    // A child row leaves the child lists (a department also the department table, with every
    // department below it) and is freed.
    bool Remove(DuiLib::CControlUI* control, bool doNotDestroy = false) override;

    void InitDeptInfo(const stDepartment* dept);
    void InitSelectMode(int mode);
    // A changed record: new text, a move to another parent (as a clone without children), or a
    // new place among the siblings.
    void UpdateDept(const std::shared_ptr<stDepartment>& dept);
    CDeptTreeNode* Clone() const;
    void TrackChild(DuiLib::CControlUI* control);
    // Room for this many more member rows in the child lists.
    void ReserveMembers(size_t more);
    void UntrackChild(DuiLib::CControlUI* control);
    void RemoveAllDepts();
    void RemoveAllMembers();

    int64_t GetDeptId() const;
    int64_t GetParentDeptId() const;
    int GetWeight() const;
    int GetRootType() const;
    int GetMemberCount() const { return int(m_members.size()); }
    int GetDescendantCount() const;
    CMemTreeNode* FindMemberNode(int64_t profileId) const;
    void CollectMemberIds(std::vector<std::string>& ids) const;
    const std::vector<CDeptTreeNode*>& GetChildDepts() const { return m_depts; }
    const std::vector<CMemTreeNode*>& GetChildMembers() const { return m_members; }
    const stDepartment* GetDept() const { return m_dept.get(); }
    // Online members first, then the others; child departments by weight below them, each
    // re-ordered in turn.
    void ReorderChildren();

private:
    std::shared_ptr<stDepartment> m_dept;
    CreatTreeHelper* m_owner;
    int m_treeMode;
    std::vector<CDeptTreeNode*> m_depts;
    std::vector<CMemTreeNode*> m_members;
    // Each member's first row in m_members and how many rows it has there.
    std::unordered_map<int64_t, std::pair<CMemTreeNode*, int>> m_memberRows;
};
