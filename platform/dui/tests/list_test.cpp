// Lists in a window: rows from code and from item templates, selection without focus, sorting,
// scrolling to the end and the notifications of rows and header.
#include <gtest/gtest.h>

#include "DuiTestUtil.h"
#include "SkinWindowTest.h"
#include "dui/TestDriver.h"

using namespace DuiLib;
using duitest::TestWnd;

namespace {

const char* kSkin = R"(<Window size="300,300">
  <VerticalLayout>
    <Button name="other" height="20"/>
    <List name="list" itemheight="20" itemselectedbkcolor="#FF3EADF5" vscrollbar="true">
      <ListHeader height="22">
        <ListHeaderItem name="col0" text="Name" width="150"/>
        <ListHeaderItem name="col1" text="When"/>
      </ListHeader>
    </List>
  </VerticalLayout>
</Window>)";

const char* kTemplate = R"(<ListContainerElement height="30">
  <Label name="title"/>
  <Button name="act" width="40"/>
</ListContainerElement>)";

int ByTagDescending(UINT_PTR a, UINT_PTR b, UINT_PTR) {
    auto ta = int(reinterpret_cast<CControlUI*>(a)->GetTag());
    auto tb = int(reinterpret_cast<CControlUI*>(b)->GetTag());
    return ta > tb ? -1 : (ta < tb ? 1 : 0);
}

class ListTest : public duitest::SkinWindowTest<TestWnd> {
protected:
    void SetUp() override {
        Open(kSkin, "list");
        Find("list", list);
    }
    CListTextElementUI* AddRow(const std::string& name, int tag) {
        auto* row = new CListTextElementUI;
        row->SetName(name);
        row->SetTag(UINT_PTR(tag));
        EXPECT_TRUE(list->Add(row));
        row->SetText(0, name);
        row->SetText(1, std::to_string(tag));
        return row;
    }
    std::vector<CTestDriver::Notice> Of(const std::string& type) {
        std::vector<CTestDriver::Notice> out;
        for (const auto& n : drv->Notices())
            if (n.type == type)
                out.push_back(n);
        return out;
    }
    CListUI* list = nullptr;
};

TEST_F(ListTest, HeaderBecomesColumnsAndRowsTakeTheFixedHeight) {
    EXPECT_EQ(list->GetHeader()->GetCount(), 2);
    AddRow("a", 1);
    drv->Find("list");
    TListInfoUI* info = list->GetListInfo();
    ASSERT_EQ(info->nColumns, 2);
    EXPECT_EQ(info->rcColumn[0].right - info->rcColumn[0].left, 150);
    EXPECT_EQ(list->GetItemAt(0)->GetHeight(), 20);
    EXPECT_EQ(list->GetItemAt(0)->GetPos().top, drv->GetPos("col0").bottom);
    drv->Click("col1");
    ASSERT_EQ(Of(DUI_MSGTYPE_HEADERCLICK).size(), 1u);
    EXPECT_EQ(Of(DUI_MSGTYPE_HEADERCLICK)[0].sender, "col1");
}

TEST_F(ListTest, SelectWithoutFocusSortKeepsTheSelectionAndResetDropsIt) {
    for (int i = 0; i < 5; ++i)
        AddRow("r" + std::to_string(i), i * 10);
    drv->Click("other");
    CControlUI* focus = drv->GetManager()->GetFocus();
    ASSERT_NE(focus, nullptr);

    EXPECT_TRUE(list->SelectItem(1));
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(drv->GetManager()->GetFocus(), focus);
    auto sel = Of(DUI_MSGTYPE_ITEMSELECT);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(sel[0].wParam, 1u);
    EXPECT_EQ(sel[0].lParam, -1);
    EXPECT_TRUE(list->SelectItem(1));  // the same row again: no notification
    EXPECT_EQ(Of(DUI_MSGTYPE_ITEMSELECT).size(), 1u);

    ASSERT_TRUE(list->SortItems(ByTagDescending, 0));
    std::vector<std::string> order;
    for (int i = 0; i < list->GetCount(); ++i) {
        order.push_back(list->GetItemAt(i)->GetName());
        EXPECT_EQ(static_cast<IListItemUI*>(list->GetItemAt(i)->GetInterface("ListItem"))->GetIndex(), i);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"r4", "r3", "r2", "r1", "r0"}));
    EXPECT_EQ(list->GetCurSel(), 3);  // r1 moved with its selection

    list->resetList();
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_TRUE(list->SelectItem(3));
    EXPECT_EQ(Of(DUI_MSGTYPE_ITEMSELECT).size(), 2u);

    // Removing rows above the selection moves its index; removing it drops it.
    list->RemoveAt(0);
    EXPECT_EQ(list->GetCurSel(), 2);
    list->RemoveAt(2);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_FALSE(list->SelectItem(10));
}

// Rows inserted anywhere, moved and removed: each row knows its place when asked (the list numbers
// them once, when an index is read), clicks select the row clicked, and a row that left knows no
// list.
TEST_F(ListTest, RowsKnowTheirPlaceAfterInsertionsMovesAndRemovals) {
    auto expectPlaces = [&](const char* step) {
        SCOPED_TRACE(step);
        for (int i = 0; i < list->GetCount(); ++i) {
            CControlUI* row = list->GetItemAt(i);
            EXPECT_EQ(list->GetItemIndex(row), i);
            EXPECT_EQ(static_cast<IListItemUI*>(row->GetInterface("ListItem"))->GetIndex(), i);
        }
    };
    for (int i = 0; i < 5; ++i)
        AddRow("r" + std::to_string(i), i);
    expectPlaces("appended");
    ASSERT_TRUE(list->SelectItem(2));
    auto* top = new CListTextElementUI;
    top->SetName("top");
    ASSERT_TRUE(list->AddAt(top, 0));
    auto* middle = new CListTextElementUI;
    middle->SetName("middle");
    ASSERT_TRUE(list->AddAt(middle, 3));
    EXPECT_FALSE(list->Add(middle)) << "a row is in the list once";
    EXPECT_EQ(list->GetCount(), 7);
    EXPECT_EQ(list->GetCurSel(), 4);
    EXPECT_EQ(list->GetItemAt(4)->GetName(), "r2");
    expectPlaces("inserted at the top and in the middle");

    ASSERT_TRUE(list->SetItemIndex(list->GetItemAt(1), 6));  // r0 to the end
    EXPECT_EQ(list->GetItemAt(6)->GetName(), "r0");
    EXPECT_EQ(list->GetCurSel(), 3);
    expectPlaces("moved down");
    ASSERT_TRUE(list->RemoveAt(0));
    expectPlaces("the first removed");
    EXPECT_EQ(list->GetCurSel(), 2);

    CControlUI* kept = list->GetItemAt(0);
    ASSERT_TRUE(list->RemoveAt(0, true));
    auto* keptItem = static_cast<IListItemUI*>(kept->GetInterface("ListItem"));
    EXPECT_EQ(keptItem->GetOwner(), nullptr);
    EXPECT_EQ(list->GetItemIndex(kept), -1);
    ASSERT_TRUE(list->AddAt(kept, 2));
    EXPECT_EQ(keptItem->GetIndex(), 2);
    expectPlaces("taken out and put back");

    // a click on a row after all this selects that row
    const std::string clicked = list->GetItemAt(4)->GetName();
    drv->Click(clicked);
    EXPECT_EQ(list->GetCurSel(), 4);
    EXPECT_EQ(list->GetItemAt(list->GetCurSel())->GetName(), clicked);
}

TEST_F(ListTest, ScrollsToTheEndAndEnsuresTheSelectedRowIsVisible) {
    for (int i = 0; i < 100; ++i)
        AddRow("r" + std::to_string(i), i);
    list->EndDown();
    drv->Find("list");
    SIZE range = list->GetScrollRange();
    EXPECT_GT(range.cy, 0);
    EXPECT_EQ(list->GetScrollPos().cy, range.cy);
    RECT view = list->GetList()->GetViewRect();
    EXPECT_LE(list->GetItemAt(99)->GetPos().bottom, view.bottom);

    list->SelectItem(0);
    EXPECT_EQ(list->GetScrollPos().cy, 0);
    list->SelectItem(50, true);  // keys go to the focused row
    RECT r = list->GetItemAt(50)->GetPos();
    EXPECT_GE(r.top, view.top);
    EXPECT_LE(r.bottom, view.bottom);
    // Keys move the selection.
    drv->SendKey(VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 51);
    drv->SendKey(VK_END);
    EXPECT_EQ(list->GetCurSel(), 99);
}

TEST_F(ListTest, TemplateRowsClickSelectAndActivate) {
    CDialogBuilder builder;
    for (int i = 0; i < 3; ++i) {
        CControlUI* row = i == 0 ? builder.Create(kTemplate, nullptr, nullptr, drv->GetManager())
                                 : builder.Create(nullptr, drv->GetManager());
        ASSERT_NE(row, nullptr) << builder.GetLastErrorMessage();
        row->SetName("row" + std::to_string(i));
        static_cast<CContainerUI*>(row)->FindSubControl("title")->SetText("title " + std::to_string(i));
        ASSERT_TRUE(list->AddAt(row, 0));  // inserted at the top
    }
    EXPECT_EQ(list->GetItemAt(0)->GetName(), "row2");
    EXPECT_EQ(list->GetItemAt(0)->GetFixedHeight(), 30);  // its own height wins over the list's
    drv->Find("list");
    RECT r1 = list->GetItemAt(1)->GetPos();
    EXPECT_EQ(r1.bottom - r1.top, 30);
    // A click on the label inside the row reaches the row.
    drv->ClickAt(POINT{r1.left + 5, (r1.top + r1.bottom) / 2});
    EXPECT_EQ(list->GetCurSel(), 1);
    ASSERT_EQ(Of(DUI_MSGTYPE_ITEMCLICK).size(), 1u);
    EXPECT_EQ(Of(DUI_MSGTYPE_ITEMCLICK)[0].sender, "row1");
    drv->DoubleClick("row0");
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(Of(DUI_MSGTYPE_ITEMDBCLICK).size(), 1u);
    ASSERT_EQ(Of(DUI_MSGTYPE_ITEMACTIVATE).size(), 1u);
    EXPECT_EQ(Of(DUI_MSGTYPE_ITEMACTIVATE)[0].sender, "row0");
    // Rows built by the skin builder know their list.
    EXPECT_NE(static_cast<IListItemUI*>(list->GetItemAt(2)->GetInterface("ListItem"))->GetOwner(), nullptr);
}

}  // namespace

namespace {

// A list without a scroll bar of its own inside a page that scrolls.
const char* kNestedSkin = R"(<Window size="300,200">
  <VerticalLayout name="page" vscrollbar="true">
    <List name="plain" height="60" header="hidden"/>
    <Control height="600"/>
  </VerticalLayout>
</Window>)";

class NestedListTest : public duitest::SkinWindowTest<TestWnd> {};

}  // namespace

TEST_F(NestedListTest, TheWheelOverAListThatCannotScrollScrollsThePage) {
    Open(kNestedSkin, "nested list");
    CListUI* plain = nullptr;
    CVerticalLayoutUI* page = nullptr;
    Find("plain", plain);
    Find("page", page);
    for (int i = 0; i < 3; ++i) {
        auto* row = new CListContainerElementUI;
        row->SetFixedHeight(20);
        ASSERT_TRUE(plain->Add(row));
    }
    drv->Find("page");
    ASSERT_EQ(page->GetScrollPos().cy, 0);
    ASSERT_TRUE(drv->Wheel("plain", -3));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return page->GetScrollPos().cy > 0; }));
}

namespace {

// A scrolled column of 300 rows, each a label and a button inside a row container.
const char* kColumnSkin = R"(<Window size="300,300">
  <VerticalLayout name="column" vscrollbar="true" bkcolor="#FFFFFFFF"/>
</Window>)";

// The same column, without a scroll bar of its own, below a header in a scrolled page.
const char* kPageSkin = R"(<Window size="300,300">
  <VerticalLayout name="page" vscrollbar="true" bkcolor="#FFFFFFFF">
    <Label name="header" text="header" height="40"/>
    <VerticalLayout name="column" height="9000"/>
  </VerticalLayout>
</Window>)";

class ScrolledColumnTest : public duitest::SkinWindowTest<TestWnd> {
protected:
    // 300 rows of 30 pixels, each a label and a button in a row container.
    void Fill(CVerticalLayoutUI* column) {
        for (int i = 0; i < 300; ++i) {
            auto* row = new CHorizontalLayoutUI;
            row->SetFixedHeight(30);
            auto* label = new CLabelUI;
            label->SetText("row " + std::to_string(i));
            label->SetTextColor(0xFF000000);
            auto* button = new CButtonUI;
            button->SetName("button" + std::to_string(i));
            button->SetFixedWidth(40);
            row->Add(label);
            row->Add(button);
            ASSERT_TRUE(column->Add(row));
            labels.push_back(label);
            buttons.push_back(button);
        }
    }
    std::vector<CControlUI*> labels, buttons;
};

}  // namespace

// Rows scrolled through, out of view and back: whatever a row holds is where a layout from scratch
// would put it when it is looked at (rows far out of view leave their children to catch up later),
// and the rows in view are drawn and hit.
TEST_F(ScrolledColumnTest, ScrolledRowsAreWhereALayoutPutsThemWhenLookedAt) {
    Open(kColumnSkin, "scrolled column");
    CVerticalLayoutUI* column = nullptr;
    Find("column", column);
    Fill(column);
    drv->Find("column");  // laid out
    auto positions = [&] {
        std::vector<RECT> out;
        for (CControlUI* c : labels)
            out.push_back(c->GetPos());
        for (CControlUI* c : buttons)
            out.push_back(c->GetPos());
        return out;
    };
    auto same = [](const std::vector<RECT>& a, const std::vector<RECT>& b) {
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right ||
                a[i].bottom != b[i].bottom)
                return false;
        return a.size() == b.size();
    };
    for (int y : {900, 4500, 8600, 3000, 0, 6000}) {
        SCOPED_TRACE(y);
        column->SetScrollPos(SIZE{0, y});
        const std::vector<RECT> scrolled = positions();
        column->NeedUpdate();
        drv->Find("column");  // laid out anew
        EXPECT_TRUE(same(scrolled, positions()));
        EXPECT_EQ(column->GetScrollPos().cy, y);
    }
    // the row at the top of the view is drawn there and takes the click on its button
    column->SetScrollPos(SIZE{0, 3000});
    const int top = 3000 / 30;
    const RECT view = column->GetPos();
    EXPECT_EQ(labels[size_t(top)]->GetPos().top, view.top);
    EXPECT_GT(duitest::DarkPixels(drv->Grab(), labels[size_t(top)]->GetPos()), 10);
    drv->Clear();
    ASSERT_TRUE(drv->Click("button" + std::to_string(top)));
    ASSERT_FALSE(wnd->clicks.empty());
    EXPECT_EQ(wnd->clicks.back(), "button" + std::to_string(top));
}

// The column scrolled with the page around it, down and back: the window shows what it shows
// after a layout from scratch at each place, and the button at a place takes the click there.
TEST_F(ScrolledColumnTest, AColumnScrolledWithItsPageIsDrawnAndHitWhereItStands) {
    Open(kPageSkin, "scrolled page");
    CVerticalLayoutUI* page = nullptr;
    CVerticalLayoutUI* column = nullptr;
    Find("page", page);
    Find("column", column);
    Fill(column);
    drv->Find("column");  // laid out
    for (int y : {20, 3000, 2990, 8700, 8000, 100, 0}) {
        SCOPED_TRACE(y);
        page->SetScrollPos(SIZE{0, y});
        const QImage scrolled = drv->Grab();
        page->NeedUpdate();
        drv->Find("column");  // laid out anew
        EXPECT_EQ(scrolled, drv->Grab());
        // the row whose top is 100 pixels down the window
        const int row = (y + 100 - 40) / 30;
        if ((y + 100 - 40) % 30 == 0) {
            drv->Clear();
            ASSERT_TRUE(drv->ClickAt(POINT{255, 110}));
            ASSERT_FALSE(wnd->clicks.empty());
            EXPECT_EQ(wnd->clicks.back(), "button" + std::to_string(row));
        }
        EXPECT_GT(duitest::DarkPixels(drv->Grab(), labels[size_t(row)]->GetPos()), 10);
    }
}
