// The organisation trees: member and department rows, presence, re-ordering, department and
// membership changes, selection queries and resets, in a window under Xvfb.
#include "OrgTreeFixture.h"

using namespace DuiLib;
using namespace orgtree;

namespace {

// Presences are set before the rows exist, so what is checked here is the state a row takes when
// it is created, without any later update.
TEST_F(OrgTreeTest, MemberRowsShowNamesAvatarsOverlaysAndBadges) {
    Present(1003, "android", 0);                              // phone only
    // Two resources on one member test which one decides the overlay: 1004's computer is away and
    // hides the phone, while 1005's computer is gone and the Android mark shows.
    Present(1004, "pc_win", 2), Present(1004, "iOS", 0);      // computer away
    Present(1005, "pc_win", 5), Present(1005, "android", 0);  // computer gone
    Present(1006, "pc_win", 3);
    Present(1007, "iOS", 0);
    Present(1008, "pc_win", 0);
    CTreeViewUI* tree = AddTree(100);
    CDeptNode* root = AddDept(tree, nullptr, DeptRecord(1, 0, "总部"));
    // Each case gives the record's values first and the expected row after them. Names of up to
    // six characters stay whole; 1002 has seven, so its text is the first six and "...", while the
    // tooltip keeps the full name.
    const struct {
        int64_t id;
        const char* name;
        const char* type;
        const char* actived;
        const char* text;
        UINT_PTR tag;
        const char* overlay;
        bool online;
        bool badge;
    } cases[] = {
        {1001, "张三丰李四王", "", "1", "张三丰李四王", 1, "", false, false},
        {1002, "张三丰李四王五", "", "0", "张三丰李四王...", 1, "", false, true},
        {1003, "安卓", "", "1", "安卓", 1, "file='status_Andriod.png' source='0,0,12,12' dest='20,17,32,29'",
         true, false},
        {1004, "离开", "", "1", "离开", 1, "file='status_leave.png' source='0,0,12,12' dest='20,17,32,29'",
         true, false},
        {1005, "电脑下线", "", "1", "电脑下线", 1,
         "file='status_Andriod.png' source='0,0,12,12' dest='20,17,32,29'", true, false},
        {1006, "忙碌", "", "1", "忙碌", 1, "file='status_dnd.png' source='0,0,12,12' dest='20,17,32,29'",
         true, false},
        {1007, "苹果", "", "1", "苹果", 1, "file='status_IOS.png' source='0,0,12,12' dest='20,17,32,29'",
         true, false},
        {1008, "电脑在线", "", "1", "电脑在线", 1, "", true, false},
        {1009, "家长观察者", "1", "0", "家长观察者", 2,
         "file='watch.png' source='0,0,12,12' dest='20,17,32,29'", false, true},
        {1010, "其他类型", "3", "1", "其他类型", 3, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CMemNode* node = AddMember(root, MemberRecord(c.id, c.name, c.type, c.actived));
        EXPECT_EQ(node->GetItemText(), c.text);
        EXPECT_EQ(node->GetToolTip(), c.name);
        EXPECT_EQ(node->GetName(), std::to_string(c.id));
        EXPECT_EQ(node->GetUserData(), std::to_string(c.id) + "@z");
        EXPECT_EQ(node->GetTag(), c.tag);
        EXPECT_EQ(node->GetFolderButton()->GetForeImage(), c.overlay);
        EXPECT_EQ(node->IsOnline(), c.online);
        // The badge follows actived: 1002 and 1009 carry "0" and have it, the others carry "1" and
        // do not.
        EXPECT_EQ(node->GetItemButton()->GetBkImage().find("unActive.png") != std::string::npos, c.badge);
        EXPECT_FALSE(node->GetCheckBox()->IsVisible()) << "no selection box when browsing";
        EXPECT_EQ(node->GetFixedHeight(), 34);
        // the avatar is faded exactly while nobody is available
        const std::string avatar = node->GetFolderButton()->GetDisabledImage();
        EXPECT_NE(avatar.find("dest='9,6,31,28'"), std::string::npos);
        // Type "1" is exempt from fading: 1009 has no presence, yet its avatar stays unfaded,
        // while 1001, 1002 and 1010 are faded.
        EXPECT_EQ(avatar.find("fade='102'") != std::string::npos, !c.online && std::string(c.type) != "1");
    }
    EXPECT_EQ(root->GetMemberCount(), 10);
    EXPECT_TRUE(driver->SaveDocGrab("org-tree"));

    // a school clears its badges, but a watch member keeps its mark
    helper.ClearInactiveBadges("100");
    CMemNode* inactive = root->FindMemberNode(1002);
    CMemNode* watch = root->FindMemberNode(1009);
    EXPECT_EQ(inactive->GetItemButton()->GetBkImage(), "");
    EXPECT_NE(watch->GetItemButton()->GetBkImage(), "");
    // An id without a tree must be accepted quietly; reaching the end of the test is the check.
    helper.ClearInactiveBadges("404");  // no such tree
}

// The mode is switched between rows on purpose: root comes from kSelectAll and keeps its box,
// while the department added after the switch to kSelectMembers has none.
TEST_F(OrgTreeTest, SelectorModesShowSelectionBoxesButNotForWatchMembers) {
    CTreeViewUI* tree = AddTree(100);
    mode = CreatTreeHelper::kSelectAll;
    CDeptNode* root = AddDept(tree, nullptr, DeptRecord(1, 0, "总部"));
    CMemNode* member = AddMember(root, MemberRecord(1001, "成员", "", "0"));
    CMemNode* watch = AddMember(root, MemberRecord(1002, "观察", "1"));
    mode = CreatTreeHelper::kSelectMembers;
    CDeptNode* plain = AddDept(tree, root, DeptRecord(2, 1, "教务处"));
    EXPECT_TRUE(root->GetCheckBox()->IsVisible());
    EXPECT_EQ(root->GetCheckBox()->GetName(), "groupTree_DeptSelect");
    // In kSelectMembers a department cannot be picked, so its box is disabled as well as hidden.
    EXPECT_FALSE(plain->GetCheckBox()->IsEnabled());
    EXPECT_FALSE(plain->GetCheckBox()->IsVisible());
    EXPECT_TRUE(member->GetCheckBox()->IsVisible());
    EXPECT_EQ(member->GetCheckBox()->GetName(), "groupTree_MemSelect");
    // The member's record has actived "0", which would give it a badge when browsing.
    EXPECT_EQ(member->GetItemButton()->GetBkImage(), "") << "no badge in the selector";
    EXPECT_FALSE(watch->GetCheckBox()->IsVisible());
    member->SetChecked(true);
    EXPECT_TRUE(member->GetCheckBox()->IsSelected());
    member->SetChecked(false);
    EXPECT_FALSE(member->GetCheckBox()->IsSelected());
    // the boxes stay as they are when rows move
    ASSERT_TRUE(tree->MoveNode(member, root, 1));
    EXPECT_TRUE(member->GetCheckBox()->IsVisible());
    EXPECT_TRUE(member->GetFolderButton()->IsVisible());
}

// A member's row is its horizontal layout "MemberNode" under the node. With the mark set, a browsed
// row shows its ext button, the call mark, while the pointer is anywhere over the row and hides it
// once the pointer leaves the row; unmarked rows, and the selector's boxes, stay as they are.
TEST_F(OrgTreeTest, AMarkedRowShowsItsCallMarkWhileThePointerIsOverIt) {
    CTreeViewUI* tree = AddTree(100);
    CDeptNode* root = AddDept(tree, nullptr, DeptRecord(1, 0, "总部"));
    CMemNode* a = AddMember(root, MemberRecord(1001, "张三"));
    CMemNode* b = AddMember(root, MemberRecord(1002, "李四"));
    // Brings the container's height up to date with the added rows before the pointer is sent to
    // them.
    helper.OnNodeExpanded();
    for (CMemNode* node : {a, b}) {
        ASSERT_NE(node->GetMemberRow(), nullptr);
        EXPECT_EQ(node->GetMemberRow()->GetName(), "MemberNode");
        EXPECT_EQ(node->GetMemberRow()->GetParent(), node);
        EXPECT_EQ(node->GetMemberRow()->GetToolTip(), node->GetToolTip());
    }
    // The driver finds its targets by control name, so the avatar gets a unique one to be pointed
    // at apart from its row.
    a->GetFolderButton()->SetName("avatar1001");
    // The row's ext button is reached through GetCheckBox in both uses: as the call mark when
    // browsing and as the selection box in the selector.
    auto shown = [](CMemNode* node) { return node->GetCheckBox()->IsVisible(); };
    // Gives the window 30 ms of message handling, so that the pointer's enter and leave reach the
    // rows before anything is checked.
    auto settle = [&] { CTestDriver::Pump(std::chrono::milliseconds(30)); };

    ASSERT_TRUE(driver->MoveTo("1001"));
    settle();
    EXPECT_FALSE(shown(a)) << "unmarked";

    helper.SetMemberNodeMark(1);
    // The pointer is still over 1001 when the mark is set. Going to 1002 first and then back gives
    // both rows a fresh entry with the mark on.
    ASSERT_TRUE(driver->MoveTo("1002"));
    settle();
    EXPECT_TRUE(shown(b));
    EXPECT_FALSE(shown(a));
    ASSERT_TRUE(driver->MoveTo("1001"));
    settle();
    EXPECT_TRUE(shown(a));
    EXPECT_FALSE(shown(b)) << "left for the next row";
    // what the user sees: the green call mark at the row's end
    const RECT mark = a->GetCheckBox()->GetPos();
    const QImage grab = driver->Grab();
    // Reads the colour at the middle of the button, which shows that the mark is really painted
    // and not just flagged visible.
    EXPECT_EQ(QColor(grab.pixel((mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2)),
              QColor(46, 184, 114));
    ASSERT_TRUE(driver->MoveTo("avatar1001"));
    settle();
    EXPECT_TRUE(shown(a)) << "the avatar is part of the row";
    // This name belongs to the department's folder button. The tree has one department, so the
    // target is unambiguous.
    ASSERT_TRUE(driver->MoveTo("DeptNodeFB"));
    settle();
    EXPECT_FALSE(shown(a)) << "left for the department";

    helper.SetMemberNodeMark(0);
    // The pointer comes from the department row, so this is a new entry into 1001 and not a
    // leftover hover state.
    ASSERT_TRUE(driver->MoveTo("1001"));
    settle();
    EXPECT_FALSE(shown(a)) << "the mark cleared";

    // in the selector the ext button is the selection box, which the mark leaves alone
    mode = CreatTreeHelper::kSelectMembers;
    CMemNode* picked = AddMember(root, MemberRecord(1003, "王五"));
    // Marks the row directly, without SetMemberNodeMark, and the box must still be visible
    // although the pointer is not on it.
    picked->SetHoverButton(true);
    EXPECT_TRUE(shown(picked));
    EXPECT_EQ(picked->GetCheckBox()->GetName(), "groupTree_MemSelect");
}

// Department names are cut after ten characters, and the member count follows in brackets. Ten
// characters stay whole, eleven become the first ten and "...", and a count of -1 leaves the
// brackets out.
TEST_F(OrgTreeTest, DepartmentRowsCountTheirMembers) {
    CTreeViewUI* tree = AddTree(100);
    const struct {
        int64_t id;
        const char* name;
        int count;
        const char* text;
    } cases[] = {
        {2, "一二三四五六七八九十", 0, "一二三四五六七八九十 ( 0 )"},
        {3, "一二三四五六七八九十甲", 12, "一二三四五六七八九十... ( 12 )"},
        {4, "没有人数", -1, "没有人数"},
    };
    CDeptNode* root = AddDept(tree, nullptr, DeptRecord(1, 0, "总部"));
    for (const auto& c : cases) {
        CDeptNode* d = AddDept(tree, root, DeptRecord(c.id, 1, c.name, 0, c.count));
        EXPECT_EQ(d->GetItemText(), c.text);
        EXPECT_EQ(d->GetToolTip(), c.name);
        EXPECT_EQ(d->GetUserData(), std::to_string(c.id));
        EXPECT_EQ(d->GetFolderButton()->GetName(), "DeptNodeFB");
        // Starts at a value no case uses, so a lookup that left it untouched would fail the
        // comparison below. The cache keeps the raw count, including -1.
        int count = 99;
        EXPECT_TRUE(cache.GetDeptMemberCount(std::to_string(c.id), &count));
        EXPECT_EQ(count, c.count);
    }
    // an update to no members shows no count; one to 5 shows it
    auto updated = std::make_shared<stDepartment>(DeptRecord(2, 1, "一二三四五六七八九十", 0, 0));
    updated->deptname = "新名字";
    helper.FindDeptNode(2)->UpdateDept(updated);
    // An update treats 0 differently from a new row: department 2 was created with 0 and showed "(
    // 0 )", but after an update with 0 its text is the bare name.
    EXPECT_EQ(helper.FindDeptNode(2)->GetItemText(), "新名字");
    updated->nCount = 5;
    helper.FindDeptNode(2)->UpdateDept(updated);
    EXPECT_EQ(helper.FindDeptNode(2)->GetItemText(), "新名字 ( 5 )");
    // a root type of -1 keeps the stored one; unknown stored types come from the tree's tag
    EXPECT_EQ(root->GetRootType(), int(tree->GetTag()));
    auto typed = std::make_shared<stDepartment>(DeptRecord(1, 0, "总部"));
    typed->roottype = 4;
    root->UpdateDept(typed);
    typed->roottype = -1;
    root->UpdateDept(typed);
    // The second update carried -1, so the 4 stored by the first one must survive it.
    EXPECT_EQ(root->GetRootType(), 4);
    // The three departments from the cases are the root's descendants; the root does not count
    // itself.
    EXPECT_EQ(root->GetDescendantCount(), 3);
    root->UpdateDept(nullptr);
}

// A member counts as online while at least one resource is available. The row moves and fades only
// when that changes, not on every presence.
TEST_F(OrgTreeTest, TheLastResourceGoingAwayFadesOnceAndMovesTheRowDown) {
    for (int64_t id : {1001, 1002, 1003})
        Present(id, "pc_win", 0);
    CTreeViewUI* tree = AddTree(100);
    CDeptNode* root = AddDept(tree, nullptr, DeptRecord(1, 0, "总部"));
    CDeptNode* sub = AddDept(tree, root, DeptRecord(2, 1, "教务处"));
    for (int64_t id : {1001, 1002, 1003})
        AddMember(sub, MemberRecord(id, "成员" + std::to_string(id)));
    // This member stands after the sub-department, so a row sent to the end of the whole tree
    // instead of its own department would show up in the order.
    AddMember(root, MemberRecord(1009, "别处"));
    EXPECT_EQ(Rows(tree), "d1,d2,1001,1002,1003,1009");
    CMemNode* first = sub->FindMemberNode(1001);
    ASSERT_TRUE(first->IsOnline());
    EXPECT_EQ(first->GetFolderButton()->GetDisabledImage().find("fade"), std::string::npos);

    Update(1001, "android", 0);  // another resource: still available, stays
    EXPECT_EQ(Rows(tree), "d1,d2,1001,1002,1003,1009");
    // An available computer needs no overlay and takes precedence over the phone that just
    // appeared.
    EXPECT_EQ(first->GetFolderButton()->GetForeImage(), "");
    Update(1001, "pc_win", 5);  // the computer goes, the phone stays
    EXPECT_EQ(first->GetFolderButton()->GetForeImage(),
              "file='status_Andriod.png' source='0,0,12,12' dest='20,17,32,29'");
    // The phone was the last available resource. 1001 now goes behind 1002 and 1003 but stays in
    // department 2, ahead of the root's member 1009.
    Update(1001, "android", 5);
    EXPECT_EQ(Rows(tree), "d1,d2,1002,1003,1001,1009") << "to the last member position";
    const std::string faded = first->GetFolderButton()->GetDisabledImage();
    EXPECT_NE(faded.find(" fade='102'"), std::string::npos);
    EXPECT_FALSE(first->IsOnline());

    // The image text is compared as a whole, so a second fade attribute added by the repeated
    // presence would be noticed.
    Update(1001, "android", 5);  // a second time nothing changes
    EXPECT_EQ(Rows(tree), "d1,d2,1002,1003,1001,1009");
    EXPECT_EQ(first->GetFolderButton()->GetDisabledImage(), faded);

    Update(1001, "iOS", 0);  // back: directly below its department, not faded
    EXPECT_EQ(Rows(tree), "d1,d2,1001,1002,1003,1009");
    EXPECT_EQ(first->GetFolderButton()->GetDisabledImage().find("fade"), std::string::npos);
    EXPECT_EQ(first->GetFolderButton()->GetForeImage(), "") << "an unavailable Android entry hides iOS";
    // The computer's away state comes before both phone entries in choosing the overlay. The
    // member was online already, so the row keeps its place.
    Update(1001, "pc_win", 2);
    EXPECT_EQ(first->GetFolderButton()->GetForeImage(),
              "file='status_leave.png' source='0,0,12,12' dest='20,17,32,29'");
    EXPECT_EQ(Rows(tree), "d1,d2,1001,1002,1003,1009");

    // A member without a row and an empty JID must both leave the trees alone.
    helper.UpdatePresence("7777@z/pc_win", {{"pc_win", 5}});  // nobody shown
    helper.UpdatePresence("", {});
    EXPECT_EQ(Rows(tree), "d1,d2,1001,1002,1003,1009");
}

// Rows first stand in the order they were added, since adding does not sort them; ReorderChildren
// then puts online members on top, offline ones next and departments last by rising weight.
TEST_F(OrgTreeTest, ReorderingPutsOnlineMembersFirstAndDepartmentsByWeight) {
    Present(1001, "pc_win", 0);   // a
    Present(1003, "android", 1);  // c
    Present(1002, "pc_win", 5);   // b
    CTreeViewUI* tree = AddTree(100);
    CDeptNode* root = AddDept(tree, nullptr, DeptRecord(1, 0, "总部"));
    CDeptNode* heavy = AddDept(tree, root, DeptRecord(2, 1, "重", 3));
    AddDept(tree, heavy, DeptRecord(5, 2, "重下", 1));
    AddDept(tree, root, DeptRecord(3, 1, "轻", 1));
    AddDept(tree, root, DeptRecord(4, 1, "中", 2));
    for (int64_t id : {1001, 1002, 1003})
        AddMember(root, MemberRecord(id, "m"));
    EXPECT_EQ(Rows(tree), "d1,d2,d5,d3,d4,1001,1002,1003");
    root->ReorderChildren();
    // Weights 1, 2 and 3 give d3, d4, d2, and d5 travels with its parent d2. The online members
    // 1001 and 1003 end up in reverse of their child order, with offline 1002 after them.
    EXPECT_EQ(Rows(tree), "d1,1003,1001,1002,d3,d4,d2,d5");
    // Four departments, counting the nested d5, and three members make seven.
    EXPECT_EQ(root->GetDescendantCount(), 7);
    std::vector<std::string> ids;
    root->CollectMemberIds(ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"1001", "1002", "1003"})) << "the child list keeps its order";

    // a weight change re-orders the siblings
    auto lighter = std::make_shared<stDepartment>(DeptRecord(2, 1, "重", 0));
    // The weight falls from 3 to 0, which is below d3's 1 and d4's 2, so d2 comes first among the
    // departments and brings d5 along. No explicit reorder is needed.
    heavy->UpdateDept(lighter);
    EXPECT_EQ(Rows(tree), "d1,1003,1001,1002,d2,d5,d3,d4");
}

// A changed parent id does not move the row itself: the old row goes with everything below it, and
// a new one is made under the new parent. Pointers to the old row must not be used after the
// update.
TEST_F(OrgTreeTest, AMovedDepartmentComesBackAsACloneUnderItsNewParent) {
    CTreeViewUI* tree = AddTree(100);
    CDeptNode* root = AddDept(tree, nullptr, DeptRecord(1, 0, "总部"));
    CDeptNode* a = AddDept(tree, root, DeptRecord(2, 1, "甲", 1));
    CDeptNode* b = AddDept(tree, root, DeptRecord(3, 1, "乙", 2));
    CDeptNode* moving = AddDept(tree, a, DeptRecord(4, 2, "丙", 1, 2));
    AddDept(tree, moving, DeptRecord(6, 4, "丙下", 1));
    AddMember(moving, MemberRecord(1001, "m"));
    AddMember(b, MemberRecord(1002, "n"));
    b->Expand(false);
    EXPECT_EQ(Rows(tree), "d1,d2,d4,d6,1001,d3,1002");

    // The parent changes from 2 to 3. From here the department is looked up by id, because moving
    // no longer stands for it.
    moving->UpdateDept(std::make_shared<stDepartment>(DeptRecord(4, 3, "丙", 1, 2)));  // this row ends
    // d6 and member 1001 are gone with the old row, and the clone stands after 1002, the member
    // its new parent already had.
    EXPECT_EQ(Rows(tree), "d1,d2,d3,1002,d4");
    CDeptNode* clone = helper.FindDeptNode(4);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetParentNode(), b);
    EXPECT_EQ(clone->GetDescendantCount(), 0) << "without its children";
    EXPECT_EQ(helper.FindDeptNode(6), nullptr) << "what was below it left the table";
    EXPECT_FALSE(clone->IsVisible()) << "its new parent is collapsed";
    // Both parents' child lists must follow the move, or later reorders and counts would work on a
    // row that has left.
    EXPECT_EQ(a->GetChildDepts().size(), 0u);
    EXPECT_EQ(b->GetChildDepts(), (std::vector<CDeptNode*>{clone}));

    // to a parent nobody shows: it leaves the view
    clone->UpdateDept(std::make_shared<stDepartment>(DeptRecord(4, 99, "丙", 1)));
    // Department 99 has no row, so no clone is made, and the id leaves the table together with the
    // row.
    EXPECT_EQ(Rows(tree), "d1,d2,d3,1002");
    EXPECT_EQ(helper.FindDeptNode(4), nullptr);
    EXPECT_TRUE(b->GetChildDepts().empty());
}

// Unlike a department, a member keeps its own row when it moves: the same node is placed under the
// new parent, so pointers to it stay valid.
TEST_F(OrgTreeTest, AMemberMovedToAnotherDepartmentStaysThere) {
    Present(1001, "pc_win", 0);
    CTreeViewUI* tree = AddTree(100);
    CDeptNode* root = AddDept(tree, nullptr, DeptRecord(1, 0, "总部"));
    CDeptNode* from = AddDept(tree, root, DeptRecord(2, 1, "旧部门"));
    CDeptNode* to = AddDept(tree, root, DeptRecord(3, 1, "新部门"));
    CMemNode* member = AddMember(from, MemberRecord(1001, "张三"));
    AddMember(to, MemberRecord(1002, "李四"));
    AddMember(to, MemberRecord(1003, "王五"));
    EXPECT_EQ(Rows(tree), "d1,d2,1001,d3,1002,1003");

    // The membership names the target department; UpdateMember compares it with where the row
    // stands now.
    stMemberDept membership;
    membership.profileid = 1001;
    membership.deptid = 3;
    auto renamed = std::make_shared<stMemberInfo>(MemberRecord(1001, "张三丰李四王五"));
    // One call changes both name and place. The new name has seven characters and is cut to six,
    // and the online member goes directly below d3, ahead of 1002 and 1003.
    member->UpdateMember(renamed, &membership);
    EXPECT_EQ(Rows(tree), "d1,d2,d3,1001,1002,1003");
    EXPECT_EQ(member->GetParentNode(), to);
    EXPECT_EQ(member->GetItemText(), "张三丰李四王...");
    EXPECT_EQ(member->GetToolTip(), "张三丰李四王五");
    // The member must be taken off the old department's list as well; otherwise it would be
    // counted twice and be affected when that department is removed.
    EXPECT_EQ(from->GetMemberCount(), 0);
    EXPECT_EQ(to->GetMemberCount(), 3);

    // The presence change has to work with the new parent, so the row goes behind 1003 and not
    // back towards d2.
    Update(1001, "pc_win", 5);
    EXPECT_EQ(Rows(tree), "d1,d2,d3,1002,1003,1001") << "the end of the new department";

    // Removing the old department must not take the moved member with it; the checks below still
    // find the same node under d3 with its text intact.
    root->Remove(from);
    EXPECT_EQ(Rows(tree), "d1,d3,1002,1003,1001");
    EXPECT_EQ(helper.FindDeptNode(2), nullptr);
    EXPECT_EQ(to->FindMemberNode(1001), member);
    EXPECT_EQ(member->GetItemText(), "张三丰李四王...");

    // a department nobody shows, the same department, and no membership change nothing
    membership.deptid = 99;
    // No member record is passed here, so name and avatar stay out of it and the membership alone
    // is tried.
    member->UpdateMember(nullptr, &membership);
    membership.deptid = 3;
    member->UpdateMember(nullptr, &membership);
    member->UpdateMember(nullptr, nullptr);
    EXPECT_EQ(Rows(tree), "d1,d3,1002,1003,1001");
}

// The modify flag and the parent id decide what happens to each root record. New organisations are
// handed to the callback, which here just notes the id and builds no tree.
TEST_F(OrgTreeTest, RootChangesReplaceUpdateOrRemoveWholeTrees) {
    CTreeViewUI* first = AddTree(100);
    CDeptNode* root = AddDept(first, nullptr, DeptRecord(1, 0, "总部"));
    AddDept(first, root, DeptRecord(2, 1, "教务处"));
    CTreeViewUI* second = AddTree(200);
    AddDept(second, nullptr, DeptRecord(10, 0, "另一所", 0, -1, 200));
    std::vector<int64_t> created;
    auto create = [&](const stDepartment& d) { created.push_back(d.deptid); };

    auto changed = std::make_shared<stDepartment>(DeptRecord(1, 0, "总部新名"));
    changed->modifyFlag = 0;
    auto fresh = std::make_shared<stDepartment>(DeptRecord(20, 0, "新学校", 0, -1, 300));
    auto child = std::make_shared<stDepartment>(DeptRecord(2, 1, "不是根"));
    auto odd = std::make_shared<stDepartment>(DeptRecord(10, 0, "另一所"));
    odd->modifyFlag = 7;
    // Of the five records, changed updates its row and fresh reaches the callback. Child has
    // parent 1 and is no root, odd has an unhandled flag of 7, and the null entry is passed over.
    helper.HandleRootDeptsChanged({changed, fresh, child, odd, nullptr}, create);
    EXPECT_EQ(root->GetItemText(), "总部新名");
    EXPECT_EQ(created, std::vector<int64_t>{20});
    // The callback adds no tree for department 20, and nothing was removed, so the two original
    // trees remain.
    EXPECT_EQ(container->GetCount(), 2);

    auto deleted = std::make_shared<stDepartment>(DeptRecord(1, 0, "总部"));
    deleted->modifyFlag = -1;
    helper.HandleRootDeptsChanged({deleted}, create);
    EXPECT_EQ(helper.FindTree("100"), nullptr);
    EXPECT_EQ(helper.FindDeptNode(1), nullptr);
    // Department 2 was never named in the deletion; it has to leave the table because its row goes
    // with the root's tree.
    EXPECT_EQ(helper.FindDeptNode(2), nullptr) << "nothing of the removed tree stays in the table";
    EXPECT_EQ(container->GetCount(), 1);
    EXPECT_EQ(container->GetItemAt(0), second);
}

// Member 1001 stands in both trees on purpose: avatar changes must reach both rows, while
// selection and organisation names are handled per tree.
TEST_F(OrgTreeTest, SelectionQueriesTreeOrderAvatarsNamesAndReset) {
    CTreeViewUI* a = AddTree(100);
    CDeptNode* rootA = AddDept(a, nullptr, DeptRecord(1, 0, "甲校"));
    CMemNode* inA = AddMember(rootA, MemberRecord(1001, "张三"));
    CTreeViewUI* b = AddTree(200);
    CDeptNode* rootB = AddDept(b, nullptr, DeptRecord(10, 0, "乙校", 0, -1, 200));
    CMemNode* inB = AddMember(rootB, MemberRecord(1001, "张三"));
    // Created with actived "0", so this row has a badge for the reorder at the end to clear.
    CMemNode* other = AddMember(rootB, MemberRecord(1002, "李四", "", "0"));

    EXPECT_EQ(helper.GetSelectedTreeNode(), nullptr);
    a->SelectItem(a->GetItemIndex(inA));
    b->SelectItem(b->GetItemIndex(other));
    // Both trees have a selected row at this point; 200 comes after 100, so the row in b is
    // returned.
    EXPECT_EQ(helper.GetSelectedTreeNode(), other) << "the last tree in id order";
    helper.ClearOtherListSelections(b);
    EXPECT_EQ(a->GetCurSel(), -1);
    EXPECT_EQ(b->GetCurSel(), b->GetItemIndex(other));
    // Drops the notifications of the earlier selections, so that the wait below can be satisfied
    // only by the reselection.
    driver->Clear();
    helper.ReselectCurrent();
    EXPECT_EQ(b->GetCurSel(), b->GetItemIndex(other));
    EXPECT_TRUE(driver->WaitForNotify(DUI_MSGTYPE_ITEMSELECT)) << "selected again, so it notifies";

    // an avatar reaches every row of the member, by JID or profile id
    helper.UpdateMemberAvatar("1001@z/pc_win", "file='/tmp/a.png'");
    EXPECT_EQ(inA->GetFolderButton()->GetDisabledImage(), "file='/tmp/a.png' dest='9,6,31,28'");
    EXPECT_EQ(inB->GetFolderButton()->GetDisabledImage(), "file='/tmp/a.png' dest='9,6,31,28'");
    // "u1001" is a different id from "1001", so no row matches and the earlier avatar stays.
    helper.UpdateMemberAvatar("u1001@z", "file='x.png'");
    EXPECT_EQ(inA->GetFolderButton()->GetDisabledImage(), "file='/tmp/a.png' dest='9,6,31,28'");

    // the names members carry in a school, cut as new rows are
    auto school = std::make_shared<stOrganization>();
    school->orgid = 200;
    school->typeId = 1;
    cache.AddOrganization(school);
    auto own = std::make_shared<stMemberOrg>();
    own->orgid = 200;
    own->profileid = 1;
    cache.SetOwnMemberships({own});
    auto named = std::make_shared<stMemberOrg>();
    named->orgid = 200;
    named->profileid = 1002;
    named->name = "李四同学的家长甲";
    cache.SetMemberships({named});
    // The names are built from the organisation, the own membership and the members' records, so
    // those are put into the cache first. RefreshDisplayNames then carries the result to the rows.
    cache.BuildOrgDisplayNames();
    helper.RefreshDisplayNames();
    // The name has eight characters, so the text keeps the first six and the tooltip the whole.
    EXPECT_EQ(other->GetItemText(), "李四同学的家...");
    EXPECT_EQ(other->GetToolTip(), "李四同学的家长甲");
    // Member 1001 has no name of its own in organisation 200, so its row keeps the one from its
    // record.
    EXPECT_EQ(inB->GetItemText(), "张三");

    // organisations in a new order; a school's badges go
    auto first = std::make_shared<stOrganization>(*school);
    auto absent = std::make_shared<stOrganization>();
    absent->orgid = 999;
    auto second = std::make_shared<stOrganization>();
    second->orgid = 100;
    // Organisation 999 has no tree and one entry is null; neither takes up a position, so b lands
    // at 0 and a at 1.
    helper.ReorderOrgTrees({absent, first, nullptr, second});
    EXPECT_EQ(container->GetItemAt(0), b);
    EXPECT_EQ(container->GetItemAt(1), a);
    // The record passed for 200 is a copy with type 1, a school, which is why the badge goes
    // during the reorder.
    EXPECT_EQ(other->GetItemButton()->GetBkImage(), "");

    // a copy shares the trees; a reset empties the helper and the container
    CreatTreeHelper copy;
    copy = helper;
    EXPECT_EQ(copy.FindTree("100"), a);
    EXPECT_EQ(copy.FindDeptNode(10), rootB);
    EXPECT_EQ(copy.GetContainer(), container);
    // Sets a text first, so that the empty one found after the reset proves it was cleared.
    helper.SetText("张");
    helper.ResetTrees();
    EXPECT_EQ(container->GetCount(), 0);
    EXPECT_EQ(helper.FindTree("100"), nullptr);
    EXPECT_EQ(helper.FindDeptNode(1), nullptr);
    EXPECT_EQ(helper.GetText(), "");
    // Assigning an empty helper must replace the container and the tables, leaving nothing of the
    // earlier copy behind.
    copy = CreatTreeHelper();
    EXPECT_EQ(copy.GetContainer(), nullptr);
    EXPECT_EQ(copy.FindTree("200"), nullptr);
}

}  // namespace
