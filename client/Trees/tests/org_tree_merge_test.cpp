// The organisation page's merges into the trees: an organisation's tree, a department's members
// and sub-departments, deleted departments, the member rows' mark, checks by id and the heights,
// in a window under Xvfb.
#include "OrgTreeFixture.h"

using namespace DuiLib;
using namespace orgtree;

namespace {

std::shared_ptr<stMemberDept> Link(int64_t profile, int64_t dept, int flag = 1, int64_t org = 100) {
    auto l = std::make_shared<stMemberDept>();
    l->profileid = profile;
    l->deptid = dept;
    l->orgid = org;
    l->modifyFlag = flag;
    return l;
}

// The members result of a department with its members linked.
stAllMemSummaryDept MembersOf(const stDepartment& dept, const std::vector<stMemberInfo>& members) {
    stAllMemSummaryDept r;
    r.department = std::make_shared<stDepartment>(dept);
    for (const stMemberInfo& m : members) {
        r.members[m.profileid] = std::make_shared<stMemberInfo>(m);
        r.memberDepts.push_back(Link(m.profileid, dept.deptid));
    }
    return r;
}

TEST_F(OrgTreeTest, DepartmentResultsFillTheirRows) {
    CDeptNode* root = helper.AddOrgTree(DeptRecord(1, 0, "总部"));
    ASSERT_NE(root, nullptr);
    CTreeViewUI* tree = helper.FindTree("100");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetUserData(), "100");
    EXPECT_EQ(helper.FindDeptNode(1), root);
    EXPECT_TRUE(root->GetFolderButton()->IsSelected());

    // a result for a department without a row changes nothing
    stAllMemSummaryDept stray = MembersOf(DeptRecord(9, 0, "别处"), {MemberRecord(1009, "别人")});
    helper.AddDeptMembers(stray);
    EXPECT_EQ(Rows(tree), "d1");

    stAllMemSummaryDept result =
        MembersOf(DeptRecord(1, 0, "总部"), {MemberRecord(1001, "张三"), MemberRecord(1002, "李四")});
    result.children.push_back(std::make_shared<stDepartment>(DeptRecord(2, 1, "财务部", 2)));
    result.children.push_back(std::make_shared<stDepartment>(DeptRecord(3, 1, "人事部", 1)));
    auto named = std::make_shared<stMemberOrg>();
    named->profileid = 1002;
    named->orgid = 100;
    named->name = "李经理";
    result.memberOrgs.push_back(named);
    // merged while the page holding the trees is not shown: the rows show with it
    container->SetVisible(false);
    helper.AddDeptMembers(result);
    container->SetVisible(true);
    EXPECT_TRUE(driver->Find("1001")->IsVisible());
    EXPECT_TRUE(helper.FindDeptNode(2)->IsVisible());
    // each new row comes first; offline members keep that order, departments go by weight
    EXPECT_EQ(Rows(tree), "d1,1002,1001,d3,d2");
    auto* renamed = static_cast<CMemNode*>(driver->Find("1002"));
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->GetItemText(), "李经理");
    EXPECT_EQ(helper.FindDeptNode(2)->GetParentNode(), root);
    EXPECT_EQ(helper.GetContainer()->GetFixedHeight(), tree->GetFixedHeight());
    EXPECT_EQ(tree->GetFixedHeight(), 5 * 34);

    // a member link deleted removes its row; the mark reaches every member row
    stAllMemSummaryDept gone = MembersOf(DeptRecord(1, 0, "总部"), {});
    gone.memberDepts.push_back(Link(1001, 1, -1));
    helper.AddDeptMembers(gone);
    EXPECT_EQ(Rows(tree), "d1,1002,d3,d2");
    helper.SetMemberNodeMark(1);
    EXPECT_TRUE(renamed->IsHoverButton());
    helper.SetMemberNodeMark(0);
    EXPECT_FALSE(renamed->IsHoverButton());
}

TEST_F(OrgTreeTest, NewSubDepartmentsFollowTheirParentsExpansionAndCheck) {
    mode = CreatTreeHelper::kSelectAll;
    helper.SetTreeMode(mode);
    CDeptNode* root = helper.AddOrgTree(DeptRecord(1, 0, "总部"));
    ASSERT_NE(root, nullptr);
    CTreeViewUI* tree = helper.FindTree("100");
    stAllMemSummaryDept first = MembersOf(DeptRecord(1, 0, "总部"), {});
    first.children.push_back(std::make_shared<stDepartment>(DeptRecord(2, 1, "分部")));
    helper.AddDeptMembers(first);
    CDeptNode* sub = helper.FindDeptNode(2);
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->IsVisible());

    // under a collapsed parent a new department is hidden
    sub->Expand(false);
    stAllMemSummaryDept collapsed = MembersOf(DeptRecord(2, 1, "分部"), {});
    collapsed.children.push_back(std::make_shared<stDepartment>(DeptRecord(3, 2, "小组")));
    helper.AddDeptMembers(collapsed);
    ASSERT_NE(helper.FindDeptNode(3), nullptr);
    EXPECT_FALSE(helper.FindDeptNode(3)->IsVisible());

    // under a checked parent it is checked; a picked one is checked too
    helper.SetNodesChecked("2", true);
    EXPECT_TRUE(sub->IsCheckBoxSelected());
    stAllMemSummaryDept checked = MembersOf(DeptRecord(2, 1, "分部"), {});
    checked.children.push_back(std::make_shared<stDepartment>(DeptRecord(4, 2, "二组")));
    helper.AddDeptMembers(checked);
    EXPECT_TRUE(helper.FindDeptNode(4)->IsCheckBoxSelected());
    EXPECT_FALSE(sub->IsCheckBoxSelected()) << "its older child is not checked";
    CreatTreeHelper::Selection picked{{"5", 1}, {"1001", 0}};
    stAllMemSummaryDept rootAgain = MembersOf(DeptRecord(1, 0, "总部"), {MemberRecord(1001, "张三")});
    rootAgain.children.push_back(std::make_shared<stDepartment>(DeptRecord(5, 1, "三部")));
    helper.AddDeptMembers(rootAgain, &picked);
    EXPECT_TRUE(helper.FindDeptNode(5)->IsCheckBoxSelected());
    EXPECT_TRUE(static_cast<CMemNode*>(driver->Find("1001"))->IsCheckBoxSelected());
    EXPECT_FALSE(root->IsCheckBoxSelected()) << "one child is not checked";
    // every child checked: the next merge checks the parent
    helper.SetNodesChecked("2", true);
    helper.AddDeptMembers(MembersOf(DeptRecord(1, 0, "总部"), {}));
    EXPECT_TRUE(root->IsCheckBoxSelected());
    EXPECT_NE(tree, nullptr);
}

TEST_F(OrgTreeTest, ADeletedDepartmentLeavesTheTreesAndTheTables) {
    helper.AddOrgTree(DeptRecord(1, 0, "总部"));
    helper.AddOrgTree(DeptRecord(10, 0, "学校", 0, -1, 200));
    stAllMemSummaryDept result = MembersOf(DeptRecord(1, 0, "总部"), {});
    result.children.push_back(std::make_shared<stDepartment>(DeptRecord(2, 1, "分部")));
    helper.AddDeptMembers(result);
    stAllMemSummaryDept deeper = MembersOf(DeptRecord(2, 1, "分部"), {});
    deeper.children.push_back(std::make_shared<stDepartment>(DeptRecord(3, 2, "小组")));
    helper.AddDeptMembers(deeper);
    ASSERT_NE(helper.FindDeptNode(3), nullptr);

    // a deleted sub-department takes its descendants out of the table
    stDepartment deletedSub = DeptRecord(2, 1, "分部");
    deletedSub.modifyFlag = -1;
    helper.AddDeptMembers(MembersOf(deletedSub, {}));
    EXPECT_EQ(helper.FindDeptNode(2), nullptr);
    EXPECT_EQ(helper.FindDeptNode(3), nullptr);
    EXPECT_EQ(Rows(helper.FindTree("100")), "d1");

    // a deleted root drops its tree
    stDepartment deletedRoot = DeptRecord(1, 0, "总部");
    deletedRoot.modifyFlag = -1;
    helper.AddDeptMembers(MembersOf(deletedRoot, {}));
    EXPECT_EQ(helper.FindTree("100"), nullptr);
    EXPECT_EQ(helper.FindDeptNode(1), nullptr);
    EXPECT_EQ(container->GetCount(), 1);
    ASSERT_NE(helper.FindTree("200"), nullptr);

    helper.OnNodeExpanded();
    EXPECT_EQ(container->GetFixedHeight(), 34);
}

// A department's result that moves it (the row ends, a clone stands under the new parent): its
// sub-departments and members go to the clone, in a tree of the window and in one without a paint
// manager, where the old row is freed at once.
TEST_F(OrgTreeTest, AMergeThatMovesTheDepartmentFillsItsClone) {
    for (const bool inWindow : {true, false}) {
        SCOPED_TRACE(inWindow ? "in the window" : "without a paint manager");
        CTreeViewUI* tree = inWindow ? AddTree(100) : new CTreeViewUI;
        if (!inWindow)
            helper.AddTree("100", tree);
        ASSERT_NE(tree, nullptr);
        CDeptNode* root = AddDept(tree, nullptr, DeptRecord(1, 0, "总部"));
        AddDept(tree, root, DeptRecord(2, 1, "甲", 1));
        CDeptNode* target = AddDept(tree, root, DeptRecord(3, 1, "乙", 2));
        EXPECT_EQ(Rows(tree), "d1,d2,d3");

        stDepartment moved = DeptRecord(2, 3, "甲", 1);
        moved.modifyFlag = 0;
        stAllMemSummaryDept result =
            MembersOf(moved, {MemberRecord(1001, "张三"), MemberRecord(1002, "李四")});
        result.children.push_back(std::make_shared<stDepartment>(DeptRecord(5, 2, "甲一")));
        helper.AddDeptMembers(result);

        CDeptNode* clone = helper.FindDeptNode(2);
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetParentNode(), target);
        EXPECT_EQ(clone->GetMemberCount(), 2);
        ASSERT_NE(helper.FindDeptNode(5), nullptr);
        EXPECT_EQ(helper.FindDeptNode(5)->GetParentNode(), clone);
        EXPECT_EQ(Rows(tree), "d1,d3,d2,1002,1001,d5");

        helper.ResetTrees();
        if (!inWindow)
            delete tree;
    }
}

}  // namespace
