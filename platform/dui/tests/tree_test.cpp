// Trees as flat lists: skin-built branches, expand and collapse, moving and removing branches and
// the propagation of check boxes.
#include <gtest/gtest.h>

#include "DuiTestUtil.h"
#include "SkinWindowTest.h"
#include "dui/TestDriver.h"

using namespace DuiLib;
using duitest::TestWnd;

namespace {

const char* kSkin = R"xml(<Window size="300,400">
  <TreeView name="tree" visiblecheckbtn="true" dottedlinewidth="10">
    <TreeNode name="a" text="A" textpostfix=" (2)" itemattr="textcolor=&quot;#FFFF0000&quot;">
      <TreeNode name="a1" text="A1"/>
      <TreeNode name="a2" text="A2"><TreeNode name="a2x" text="A2x"/></TreeNode>
    </TreeNode>
    <TreeNode name="b" text="B"/>
  </TreeView>
</Window>)xml";

class TreeTest : public duitest::SkinWindowTest<TestWnd> {
protected:
    void SetUp() override {
        Open(kSkin, "tree");
        Find("tree", tree);
    }
    CTreeNodeUI* Node(const std::string& name) { return static_cast<CTreeNodeUI*>(drv->Find(name)); }
    std::string Order() {
        std::string s;
        for (int i = 0; i < tree->GetCount(); ++i)
            s += (s.empty() ? "" : ",") + tree->GetItemAt(i)->GetName();
        return s;
    }
    CTreeViewUI* tree = nullptr;
};

TEST_F(TreeTest, SkinBuildsOneFlatListInTreeOrder) {
    EXPECT_EQ(Order(), "a,a1,a2,a2x,b");
    EXPECT_EQ(tree->GetRootCount(), 2);
    EXPECT_EQ(Node("a2x")->GetTreeLevel(), 2);
    EXPECT_EQ(Node("a2x")->GetParentNode(), Node("a2"));
    EXPECT_EQ(Node("a")->GetItemButton()->GetText(), "A (2)");
    EXPECT_EQ(Node("a")->GetItemButton()->GetTextColor(), 0xFFFF0000u);
    EXPECT_TRUE(Node("a")->GetFolderButton()->IsVisible());
    EXPECT_FALSE(Node("b")->GetFolderButton()->IsVisible());
    // Deeper rows are indented by the dotted-line width per level.
    drv->Find("tree");
    EXPECT_EQ(Node("a2x")->GetItemButton()->GetPos().left - Node("a1")->GetItemButton()->GetPos().left, 10);
    EXPECT_TRUE(Node("a2x")->GetCheckBox()->IsVisible());
}

TEST_F(TreeTest, CollapsingHidesTheBranchAndNotifies) {
    ASSERT_TRUE(tree->SetItemExpand(false, Node("a")));
    for (const char* n : {"a1", "a2", "a2x"})
        EXPECT_FALSE(drv->IsVisible(n)) << n;
    EXPECT_TRUE(drv->IsVisible("b"));
    EXPECT_EQ(drv->GetPos("b").top, drv->GetPos("a").bottom);
    ASSERT_EQ(drv->Notices().size(), 1u);
    EXPECT_EQ(drv->Notices()[0].type, DUI_MSGTYPE_TREENODEEXPANDED);
    EXPECT_EQ(drv->Notices()[0].wParam, 0u);

    // Collapsed inner nodes keep their children hidden when the outer one opens again.
    tree->SetItemExpand(false, Node("a2"));
    tree->SetItemExpand(true, Node("a"));
    EXPECT_TRUE(drv->IsVisible("a2"));
    EXPECT_FALSE(drv->IsVisible("a2x"));
    // The expand box toggles too.
    Node("a2")->GetFolderButton()->Selected(true);
    EXPECT_TRUE(Node("a2")->IsExpanded());
    EXPECT_TRUE(drv->IsVisible("a2x"));
}

TEST_F(TreeTest, MovesAndRemovesWholeBranches) {
    ASSERT_TRUE(tree->MoveNode(Node("a2"), Node("b")));
    EXPECT_EQ(Order(), "a,a1,b,a2,a2x");
    EXPECT_EQ(Node("a2x")->GetTreeLevel(), 2);
    EXPECT_EQ(Node("a")->GetCountChild(), 1);
    EXPECT_FALSE(tree->MoveNode(Node("b"), Node("a2x")));  // not below itself
    ASSERT_TRUE(tree->MoveNode(Node("b"), nullptr, 0));
    EXPECT_EQ(Order(), "b,a2,a2x,a,a1");

    auto* extra = new CTreeNodeUI;
    extra->SetName("n");
    new CTreeNodeUI(extra);  // a child built before insertion
    ASSERT_TRUE(tree->InsertNode(extra, Node("a"), 0));
    EXPECT_EQ(tree->GetCount(), 7);
    EXPECT_EQ(tree->GetItemIndex(extra), 4);

    tree->SelectItem(tree->GetItemIndex(Node("a2x")));
    ASSERT_TRUE(tree->Remove(Node("a2")));
    EXPECT_EQ(Order(), "b,a,n,,a1");
    EXPECT_EQ(tree->GetCurSel(), -1);
    EXPECT_EQ(Node("b")->GetCountChild(), 0);
}

TEST_F(TreeTest, MovesAmongSiblingsKeepTheSelection) {
    tree->SelectItem(tree->GetItemIndex(Node("a1")));
    ASSERT_TRUE(tree->MoveNode(Node("a1"), Node("a")));  // to the end of its siblings
    EXPECT_EQ(Order(), "a,a2,a2x,a1,b");
    EXPECT_EQ(tree->GetCurSel(), 3);
    ASSERT_TRUE(tree->MoveNode(Node("a2"), Node("a"), 1));  // a branch down
    EXPECT_EQ(Order(), "a,a1,a2,a2x,b");
    EXPECT_EQ(tree->GetCurSel(), 1);
    ASSERT_TRUE(tree->MoveNode(Node("a2"), Node("a"), 0));  // and up again
    EXPECT_EQ(Order(), "a,a2,a2x,a1,b");
    EXPECT_EQ(Node("a")->GetChildIndex(Node("a2")), 0);
    EXPECT_EQ(tree->GetCurSel(), 3);
    EXPECT_TRUE(Node("a1")->IsSelected());
    ASSERT_TRUE(tree->MoveNode(Node("a1"), Node("a"), 1));  // already there
    EXPECT_EQ(Order(), "a,a2,a2x,a1,b");
}

// A new order of a node's children in one pass ends as moving each in turn would: the named
// children first, the others after them, branches whole, the selection on its row.
TEST_F(TreeTest, ANewChildOrderMovesWholeBranchesAndKeepsTheSelection) {
    auto* a3 = new CTreeNodeUI;
    a3->SetName("a3");
    ASSERT_TRUE(Node("a")->AddChildAt(a3, -1));
    EXPECT_EQ(Order(), "a,a1,a2,a2x,a3,b");
    tree->SelectItem(tree->GetItemIndex(Node("a2x")));

    ASSERT_TRUE(tree->SetChildOrder(Node("a"), {a3, Node("a2")}));
    EXPECT_EQ(Order(), "a,a3,a2,a2x,a1,b");
    EXPECT_EQ(Node("a")->GetChildIndex(a3), 0);
    EXPECT_EQ(Node("a")->GetChildIndex(Node("a1")), 2);
    EXPECT_EQ(tree->GetCurSel(), 3);
    EXPECT_TRUE(Node("a2x")->IsSelected());
    EXPECT_EQ(tree->GetItemIndex(Node("a1")), 4);

    // refused, with nothing changed: a node of another parent, one named twice
    EXPECT_FALSE(tree->SetChildOrder(Node("a"), {Node("b")}));
    EXPECT_FALSE(tree->SetChildOrder(Node("a"), {a3, a3}));
    EXPECT_EQ(Order(), "a,a3,a2,a2x,a1,b");

    ASSERT_TRUE(tree->SetChildOrder(nullptr, {Node("b")}));
    EXPECT_EQ(Order(), "b,a,a3,a2,a2x,a1");
    EXPECT_EQ(tree->GetRootNode(0), Node("b"));
    drv->Click("a1");
    EXPECT_EQ(tree->GetCurSel(), 5);

    // rows that are not nodes between the top-level nodes: the top level is not ordered so
    auto* plain = new CListContainerElementUI;
    plain->SetName("plain");
    ASSERT_TRUE(tree->AddAt(plain, 1));
    EXPECT_FALSE(tree->SetChildOrder(nullptr, {Node("a")}));
    EXPECT_EQ(Order(), "b,plain,a,a3,a2,a2x,a1");
}

TEST_F(TreeTest, ChildrenAtAnIndexInAndOutOfTheTreeAndFixedButtons) {
    auto* parent = new CTreeNodeUI;
    auto* first = new CTreeNodeUI;
    auto* second = new CTreeNodeUI;
    first->SetName("first");
    second->SetName("second");
    parent->SetName("parent");
    parent->SetButtonsFixed(true);
    parent->GetCheckBox()->SetVisible(true);
    ASSERT_TRUE(parent->AddChildAt(second, -1));
    ASSERT_TRUE(parent->AddChildAt(first, 0));
    EXPECT_FALSE(parent->AddChildAt(first, 0)) << "already a child";
    EXPECT_FALSE(parent->GetFolderButton()->IsVisible()) << "fixed: left as it was";
    ASSERT_TRUE(tree->InsertNode(parent, nullptr));
    EXPECT_EQ(Order(), "a,a1,a2,a2x,b,parent,first,second");
    EXPECT_FALSE(parent->GetFolderButton()->IsVisible());
    EXPECT_TRUE(parent->GetCheckBox()->IsVisible());
    EXPECT_FALSE(Node("first")->GetFolderButton()->IsVisible());

    auto* third = new CTreeNodeUI;
    third->SetName("third");
    ASSERT_TRUE(parent->AddChildAt(third, 1));
    EXPECT_EQ(Order(), "a,a1,a2,a2x,b,parent,first,third,second");
    ASSERT_TRUE(parent->RemoveChildNode(third));
    EXPECT_FALSE(parent->RemoveChildNode(Node("a1"))) << "not its child";
    EXPECT_EQ(Order(), "a,a1,a2,a2x,b,parent,first,second");

    // out of a tree
    auto* loose = new CTreeNodeUI;
    auto* kept = new CTreeNodeUI;
    ASSERT_TRUE(loose->AddChildAt(kept, 0));
    EXPECT_TRUE(loose->GetFolderButton()->IsVisible());
    ASSERT_TRUE(loose->RemoveChildNode(kept, true));
    EXPECT_FALSE(loose->GetFolderButton()->IsVisible());
    EXPECT_EQ(kept->GetParentNode(), nullptr);
    delete kept;
    delete loose;
}

TEST_F(TreeTest, CheckBoxesPropagateDownAndUp) {
    tree->SetItemCheckBox(true, Node("a2"));
    EXPECT_TRUE(Node("a2x")->IsCheckBoxSelected());
    EXPECT_FALSE(Node("a")->IsCheckBoxSelected());  // a1 is still clear
    Node("a1")->GetCheckBox()->Selected(true);      // as a click does
    EXPECT_TRUE(Node("a")->IsCheckBoxSelected());
    tree->SetItemCheckBox(false, Node("a2x"));
    EXPECT_FALSE(Node("a2")->IsCheckBoxSelected());
    EXPECT_FALSE(Node("a")->IsCheckBoxSelected());
    tree->SetItemCheckBox(true, Node("a"));
    for (const char* n : {"a", "a1", "a2", "a2x"})
        EXPECT_TRUE(Node(n)->IsCheckBoxSelected()) << n;
    EXPECT_FALSE(Node("b")->IsCheckBoxSelected());
}

}  // namespace
