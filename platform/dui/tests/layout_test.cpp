// Layout rules: fixed sizes, stretch, padding, inset, child padding, float, min/max, hidden
// children and tile columns give the expected rectangles.
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dui/UIlib.h"

using namespace DuiLib;

namespace {

struct Case {
    const char* title;
    SIZE client;
    const char* skin;
    std::map<std::string, RECT> expected;
};

const Case kCases[] = {
    {"fixed and stretch stack vertically",
     {200, 300},
     R"(<VerticalLayout><Control name="a" height="50"/><Control name="b"/><Control name="c" height="30"/></VerticalLayout>)",
     {{"a", {0, 0, 200, 50}}, {"b", {0, 50, 200, 270}}, {"c", {0, 270, 200, 300}}}},
    {"inset, padding and child padding",
     {200, 100},
     R"(<VerticalLayout inset="10,5,10,5" childpadding="4">
          <Control name="a" height="20" padding="2,3,4,5"/><Control name="b" height="10"/></VerticalLayout>)",
     {{"a", {12, 8, 186, 28}}, {"b", {10, 37, 190, 47}}}},
    {"stretch children share and the last takes the rest",
     {100, 20},
     R"(<HorizontalLayout><Control name="a"/><Control name="b"/><Control name="c"/></HorizontalLayout>)",
     {{"a", {0, 0, 33, 20}}, {"b", {33, 0, 66, 20}}, {"c", {66, 0, 100, 20}}}},
    {"max width caps a stretch child",
     {300, 40},
     R"(<HorizontalLayout><Control name="a" maxwidth="50"/><Control name="b"/></HorizontalLayout>)",
     {{"a", {0, 0, 50, 40}}, {"b", {50, 0, 300, 40}}}},
    {"min height raises a fixed child",
     {100, 200},
     R"(<VerticalLayout><Control name="a" height="10" minheight="25"/><Control name="b" height="10"/></VerticalLayout>)",
     {{"a", {0, 0, 100, 25}}, {"b", {0, 25, 100, 35}}}},
    {"fixed width in a vertical layout",
     {100, 100},
     R"(<VerticalLayout><Control name="a" width="40" height="10"/></VerticalLayout>)",
     {{"a", {0, 0, 40, 10}}}},
    {"hidden children take no room",
     {100, 100},
     R"(<VerticalLayout childpadding="5"><Control name="a" height="20" visible="false"/><Control name="b" height="30"/></VerticalLayout>)",
     {{"b", {0, 0, 100, 30}}}},
    {"float by position",
     {200, 100},
     R"(<Container><Control name="f" float="true" pos="10,20,60,40"/></Container>)",
     {{"f", {10, 20, 60, 40}}}},
    {"float following the right edge",
     {200, 100},
     R"(<Container><Control name="f" float="1,0,1,0" pos="-30,0,0,20"/></Container>)",
     {{"f", {170, 0, 200, 20}}}},
    {"float children leave the flow alone",
     {100, 100},
     R"(<VerticalLayout><Control name="f" float="true" pos="5,5,15,15"/><Control name="a" height="10"/></VerticalLayout>)",
     {{"f", {5, 5, 15, 15}}, {"a", {0, 0, 100, 10}}}},
    {"tile layout with fixed columns",
     {300, 200},
     R"(<TileLayout columns="3"><Control height="50"/><Control height="50"/><Control height="50"/>
          <Control name="d" height="50"/><Control name="e" height="50"/></TileLayout>)",
     {{"d", {0, 50, 100, 100}}, {"e", {100, 50, 200, 100}}}},
    {"tile layout with an item size and padding",
     {310, 200},
     R"(<TileLayout itemsize="90,40" childpadding="10"><Control/><Control/><Control/>
          <Control name="d" width="50"/></TileLayout>)",
     {{"d", {23, 50, 73, 90}}}},
    {"nested layouts",
     {200, 100},
     R"(<VerticalLayout><HorizontalLayout height="40" inset="5,5,5,5"><Control name="l" width="30"/><Control name="r"/></HorizontalLayout><Control name="rest"/></VerticalLayout>)",
     {{"l", {5, 5, 35, 35}}, {"r", {35, 5, 195, 35}}, {"rest", {0, 40, 200, 100}}}},
    {"tab layout shows the selected page over the whole area",
     {120, 80},
     R"(<TabLayout selectedid="1" inset="1,1,1,1"><Control name="p0"/><Control name="p1"/></TabLayout>)",
     {{"p1", {1, 1, 119, 79}}}},
};

class LayoutTest : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutTest, GivesExpectedRectangles) {
    const Case& c = GetParam();
    CPaintManagerUI pm;
    pm.SetClientSize(c.client.cx, c.client.cy);
    CDialogBuilder builder;
    CControlUI* root = builder.Create(c.skin, nullptr, nullptr, &pm);
    ASSERT_NE(root, nullptr) << builder.GetLastErrorMessage();
    pm.AttachDialog(root);
    pm.UpdateLayout();
    for (const auto& [name, rc] : c.expected) {
        CControlUI* ctl = pm.FindControl(name);
        ASSERT_NE(ctl, nullptr) << name;
        const RECT& got = ctl->GetPos();
        EXPECT_TRUE(got.left == rc.left && got.top == rc.top && got.right == rc.right &&
                    got.bottom == rc.bottom)
            << c.title << ": " << name << " is " << got.left << "," << got.top << "," << got.right << ","
            << got.bottom << " want " << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, LayoutTest, ::testing::ValuesIn(kCases));

TEST(LayoutUpdate, ChangesAfterTheFirstLayoutAreLaidOutAgain) {
    CPaintManagerUI pm;
    pm.SetClientSize(100, 100);
    CDialogBuilder builder;
    pm.AttachDialog(builder.Create(
        R"(<VerticalLayout><Control name="a" height="10"/><Control name="b" height="10"/></VerticalLayout>)",
        nullptr, nullptr, &pm));
    pm.UpdateLayout();
    pm.FindControl("a")->SetFixedHeight(30);
    pm.UpdateLayout();
    EXPECT_EQ(pm.FindControl("b")->GetPos().top, 30);
    pm.FindControl("a")->SetVisible(false);
    pm.UpdateLayout();
    EXPECT_EQ(pm.FindControl("b")->GetPos().top, 0);
    pm.SetClientSize(50, 100);
    pm.UpdateLayout();
    EXPECT_EQ(pm.FindControl("b")->GetPos().right, 50);
}

// A scrolling list filling a 100 x 100 window, with ten rows of 30 pixels that row makes.
CVerticalLayoutUI* TenRows(CPaintManagerUI& pm, const std::function<CControlUI*(CDialogBuilder&)>& row) {
    pm.SetClientSize(100, 100);
    CDialogBuilder builder;
    auto* list = static_cast<CVerticalLayoutUI*>(
        builder.Create(R"(<VerticalLayout vscrollbar="true"/>)", nullptr, nullptr, &pm));
    pm.AttachDialog(list);
    for (int i = 0; i < 10; ++i) {
        CControlUI* c = row(builder);
        c->SetFixedHeight(30);
        list->Add(c);
    }
    return list;
}

TEST(LayoutScroll, OverflowShowsTheScrollBarAndEndDownReachesTheEnd) {
    CPaintManagerUI pm;
    CVerticalLayoutUI* list = TenRows(pm, [](CDialogBuilder&) { return new CControlUI; });
    list->EndDown();  // before any layout: applied when the layout runs
    pm.UpdateLayout();
    ASSERT_TRUE(list->GetVerticalScrollBar()->IsVisible());
    EXPECT_EQ(list->GetScrollRange().cy, 200);
    EXPECT_EQ(list->GetScrollPos().cy, 200);
    // Children keep the room of the bar.
    EXPECT_EQ(list->GetItemAt(0)->GetPos().right, 100 - list->GetVerticalScrollBar()->GetFixedWidth());
    EXPECT_EQ(list->GetItemAt(9)->GetPos().bottom, 100);
    list->SetScrollPos(SIZE{0, 30});
    EXPECT_EQ(list->GetItemAt(1)->GetPos().top, 0);
    list->RemoveAll();
    pm.UpdateLayout();
    EXPECT_FALSE(list->GetVerticalScrollBar()->IsVisible());
    EXPECT_EQ(list->GetScrollRange().cy, 0);
}

// A list scrolled further than its content later reaches (the view grew, rows shrank, or it was
// scrolled before its first real layout) stands at its new end, its rows with it.
TEST(LayoutScroll, AShorterRangeBringsTheRowsToItsEnd) {
    CPaintManagerUI pm;
    CVerticalLayoutUI* list = TenRows(pm, [](CDialogBuilder&) { return new CControlUI; });
    pm.UpdateLayout();
    list->SetScrollPos(SIZE{0, 200});
    const struct {
        const char* title;
        std::function<void()> change;
        LONG range;
    } cases[] = {
        {"a taller view", [&] { pm.SetClientSize(100, 250); }, 50},
        {"shorter rows",
         [&] {
             for (int i = 0; i < list->GetCount(); ++i)
                 list->GetItemAt(i)->SetFixedHeight(27);
         },
         20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        c.change();
        pm.UpdateLayout();
        EXPECT_EQ(list->GetScrollRange().cy, c.range);
        EXPECT_EQ(list->GetScrollPos().cy, c.range);
        EXPECT_EQ(list->GetItemAt(9)->GetPos().bottom, list->GetPos().bottom);
        EXPECT_EQ(list->GetItemAt(0)->GetPos().top, -c.range);
    }
}

// Rows that are containers move with everything in them by the scrolled distance, once, and end
// where a fresh layout at that scroll position puts them.
TEST(LayoutScroll, ScrollingMovesWhatRowsHoldOnce) {
    CPaintManagerUI pm;
    CVerticalLayoutUI* list = TenRows(pm, [&](CDialogBuilder& builder) {
        return builder.Create(R"(<HorizontalLayout inset="2,3,2,3"><Control name="avatar" width="20"/>
                 <VerticalLayout name="bubble"><Control name="text" height="12"/></VerticalLayout></HorizontalLayout>)",
                              nullptr, nullptr, &pm);
    });
    pm.UpdateLayout();
    auto sub = [&](int row, const char* name) {
        return static_cast<CContainerUI*>(list->GetItemAt(row))->FindSubControl(name)->GetPos();
    };
    const struct {
        const char* title;
        int scrollTo;
    } steps[] = {{"down", 90}, {"further down", 200}, {"up again", 40}, {"to the top", 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.title);
        list->SetScrollPos(SIZE{0, step.scrollTo});
        for (int i : {0, 3, 9}) {
            const LONG top = 30 * i - step.scrollTo;
            EXPECT_EQ(list->GetItemAt(i)->GetPos().top, top) << "row " << i;
            EXPECT_EQ(sub(i, "avatar").top, top + 3) << "row " << i;
            EXPECT_EQ(sub(i, "bubble").top, top + 3) << "row " << i;
            EXPECT_EQ(sub(i, "text").top, top + 3) << "row " << i;
        }
        // a layout from scratch at this position agrees
        const RECT moved = sub(5, "text");
        list->SetPos(list->GetPos());
        const RECT laid = sub(5, "text");
        EXPECT_TRUE(moved.left == laid.left && moved.top == laid.top && moved.bottom == laid.bottom);
    }
}

// Rows whose height is an estimate until they come into view: only the rows in view are measured,
// the end is reached with the last rows at their real heights, scrolling up keeps in place what
// stays in view, and once every row is measured the range and places are those of the real heights.
TEST(LayoutScroll, RowsTakeTheirRealHeightsWhenTheyComeIntoView) {
    constexpr int kRows = 100;
    const auto real = [](int row) { return 40 + 10 * (row % 3); };  // 40, 50, 60, ...
    for (const int estimate : {30, 80}) {
        SCOPED_TRACE(estimate);
        CPaintManagerUI pm;
        pm.SetClientSize(100, 100);
        auto* list = new CVerticalLayoutUI;
        list->EnableScrollBar();
        pm.AttachDialog(list);
        std::vector<int> measured;
        for (int i = 0; i < kRows; ++i) {
            auto* row = new CControlUI;
            row->SetFixedHeight(estimate);
            row->SetHeightToSettle([row, i, &real, &measured] {
                row->SetFixedHeight(real(i));
                measured.push_back(i);
            });
            list->Add(row);
        }
        pm.UpdateLayout();
        EXPECT_EQ(measured, (std::vector<int>{0, 1, 2}));  // 40 + 50 + 60 fill the 100 pixels
        EXPECT_EQ(list->GetItemAt(2)->GetPos().bottom, 150);

        list->EndDown();
        EXPECT_EQ(list->GetScrollPos().cy, list->GetScrollRange().cy);
        EXPECT_EQ(list->GetItemAt(kRows - 1)->GetPos().bottom, list->GetPos().bottom);
        EXPECT_EQ(list->GetItemAt(kRows - 1)->GetPos().top, 100 - real(kRows - 1));
        EXPECT_LE(measured.size(), 8u);

        // up ten pixels at a time, then most of a view: what stays in view moves by the scroll alone
        // (unless the top comes first)
        const auto firstSeen = [&] {
            for (int i = 0; i < kRows; ++i) {
                const RECT rc = list->GetItemAt(i)->GetPos();
                if (!list->GetItemAt(i)->IsHeightUnsettled() && rc.top >= 0 && rc.top < 100)
                    return i;
            }
            return -1;
        };
        for (int step = 0; list->GetScrollPos().cy > 0; ++step) {
            SCOPED_TRACE(step);
            const int seen = firstSeen();
            ASSERT_GE(seen, 0);
            const LONG top = list->GetItemAt(seen)->GetPos().top;
            const LONG target = std::max<LONG>(0, list->GetScrollPos().cy - (step < 10 ? 10 : 90));
            const LONG by = list->GetScrollPos().cy - target;
            list->SetScrollPos(SIZE{0, target});
            if (list->GetScrollPos().cy > 0)
                EXPECT_EQ(list->GetItemAt(seen)->GetPos().top, top + by);
        }
        EXPECT_EQ(int(measured.size()), kRows);
        int total = 0;
        for (int i = 0; i < kRows; ++i) {
            EXPECT_EQ(list->GetItemAt(i)->GetPos().top, total) << i;
            total += real(i);
        }
        EXPECT_EQ(list->GetScrollRange().cy, total - 100);
    }
}

// A row that counts its moves.
class CountedRow : public CHorizontalLayoutUI {
public:
    explicit CountedRow(int* moves) : m_moves(moves) {}
    void Move(SIZE offset, bool needInvalidate) override {
        ++*m_moves;
        CHorizontalLayoutUI::Move(offset, needInvalidate);
    }
    bool MoveChildrenLater(SIZE offset) override {
        ++*m_moves;
        return CHorizontalLayoutUI::MoveChildrenLater(offset);
    }

private:
    int* m_moves;
};

// A long stack scrolled through, alone or inside a scrolled page: each scroll moves the rows seen
// before or after it only (not one per row), and every row, and what it holds, is where a layout
// from scratch puts it when it is looked at, drawn or hit.
TEST(LayoutScroll, ALongStackMovesOnlyTheRowsInView) {
    constexpr int kRows = 10000;
    constexpr int kHeight = 30;
    constexpr int kView = 300;
    for (const bool inPage : {false, true}) {
        SCOPED_TRACE(inPage ? "a stack in a scrolled page" : "a scrolled stack");
        CPaintManagerUI pm;
        pm.SetClientSize(200, kView);
        auto* page = new CVerticalLayoutUI;
        auto* column = new CVerticalLayoutUI;
        if (inPage) {
            page->EnableScrollBar();
            auto* header = new CControlUI;
            header->SetFixedHeight(40);
            page->Add(header);
            column->SetFixedHeight(kRows * kHeight);
            page->Add(column);
        } else {
            column->EnableScrollBar();
            page->Add(column);
        }
        CContainerUI* scrolled = inPage ? static_cast<CContainerUI*>(page) : column;
        pm.AttachDialog(page);
        int moves = 0;
        std::vector<CControlUI*> labels;
        for (int i = 0; i < kRows; ++i) {
            auto* row = new CountedRow(&moves);
            row->SetFixedHeight(kHeight);
            auto* label = new CLabelUI;
            label->SetName("label" + std::to_string(i));
            row->Add(label);
            column->Add(row);
            labels.push_back(label);
        }
        pm.UpdateLayout();
        const LONG top = inPage ? 40 : 0;
        const RECT bar = scrolled->GetVerticalScrollBar()->GetPos();
        const struct {
            const char* title;
            int to;
        } steps[] = {
            {"a line", 10},          {"a view", 10 + kView}, {"far", 150000},  {"back a little", 149900},
            {"to the end", 1 << 30}, {"to the top", 0},      {"a jump", 77777}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.title);
            moves = 0;
            scrolled->SetScrollPos(SIZE{0, step.to});
            const LONG y = scrolled->GetScrollPos().cy;
            EXPECT_LE(moves, 2 * (kView / kHeight + 2)) << "rows moved";
            EXPECT_EQ(scrolled->GetVerticalScrollBar()->GetPos().top, bar.top);  // the bar stays
            for (int i : {0, 1, int(y / kHeight), int(y / kHeight) + 5, 5000, kRows - 1}) {
                EXPECT_EQ(labels[size_t(i)]->GetPos().top, top + LONG(i) * kHeight - y) << "row " << i;
                EXPECT_EQ(labels[size_t(i)]->GetParent()->GetPos().top, top + LONG(i) * kHeight - y)
                    << "row " << i;
            }
            // the control hit in the view is the label of the row there
            const int seen = int((y - top + 100) / kHeight);
            POINT pt{50, 100};
            CControlUI* hit = pm.FindControl(pt);
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->GetName(), "label" + std::to_string(seen));
        }
        // all rows agree with a layout from scratch at the last position
        std::vector<LONG> tops;
        for (CControlUI* label : labels)
            tops.push_back(label->GetPos().top);
        scrolled->SetPos(scrolled->GetPos());
        for (int i = 0; i < kRows; ++i)
            ASSERT_EQ(labels[size_t(i)]->GetPos().top, tops[size_t(i)]) << "row " << i;
    }
}

// A container's tree revision follows every change below it, at any depth, and only there.
TEST(ContainerTree, RevisionGrowsWithEveryChangeBelow) {
    CPaintManagerUI pm;
    pm.SetClientSize(100, 100);
    CDialogBuilder builder;
    pm.AttachDialog(builder.Create(R"(<VerticalLayout name="root"><HorizontalLayout name="row">
          <VerticalLayout name="cell"><Control name="a"/><Control name="b"/></VerticalLayout></HorizontalLayout>
          <HorizontalLayout name="other"/></VerticalLayout>)",
                                   nullptr, nullptr, &pm));
    auto box = [&](const char* name) { return static_cast<CContainerUI*>(pm.FindControl(name)); };
    CContainerUI* row = box("row");
    CContainerUI* cell = box("cell");
    CContainerUI* other = box("other");
    ASSERT_TRUE(row && cell && other);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"added deep", [&] { cell->Add(new CControlUI); }},
        {"moved among siblings", [&] { cell->SetItemIndex(cell->GetItemAt(0), 1); }},
        {"renamed deep", [&] { pm.FindControl("a")->SetName("c"); }},
        {"removed deep", [&] { cell->RemoveAt(0); }},
        {"all removed deep", [&] { cell->RemoveAll(); }},
    };
    for (const auto& [what, change] : changes) {
        const unsigned rowBefore = row->GetTreeRevision();
        const unsigned rootBefore = box("root")->GetTreeRevision();
        const unsigned otherBefore = other->GetTreeRevision();
        change();
        EXPECT_GT(row->GetTreeRevision(), rowBefore) << what;
        EXPECT_GT(box("root")->GetTreeRevision(), rootBefore) << what;
        EXPECT_EQ(other->GetTreeRevision(), otherBefore) << what << ": not below it";
    }
    const unsigned same = row->GetTreeRevision();
    cell->SetName("cell");  // unchanged
    cell->RemoveAll();      // already empty
    EXPECT_EQ(row->GetTreeRevision(), same);
}

// A control deleted with its manager finds no control by name, not even one deleted before it or
// one still to go; before that, a control taken out is no longer found while the others are.
TEST(ContainerTree, AManagerGoingAwayFindsNoControlByName) {
    struct Probe : CControlUI {
        std::vector<CControlUI*>* seen = nullptr;
        ~Probe() override {
            for (const char* name : {"first", "last", "probe"})
                seen->push_back(GetManager()->FindControl(name));
        }
    };
    std::vector<CControlUI*> seen;
    {
        CPaintManagerUI pm;
        pm.SetClientSize(100, 100);
        CDialogBuilder builder;
        pm.AttachDialog(builder.Create(R"(<VerticalLayout><Control name="first"/>
              <HorizontalLayout name="box"/><Control name="taken"/><Control name="last"/></VerticalLayout>)",
                                       nullptr, nullptr, &pm));
        auto* probe = new Probe;
        probe->seen = &seen;
        probe->SetName("probe");
        ASSERT_TRUE(static_cast<CContainerUI*>(pm.FindControl("box"))->Add(probe));
        ASSERT_EQ(pm.FindControl("probe"), probe);
        CControlUI* taken = pm.FindControl("taken");
        ASSERT_TRUE(taken && static_cast<CContainerUI*>(taken->GetParent())->Remove(taken));
        EXPECT_EQ(pm.FindControl("taken"), nullptr);
        EXPECT_NE(pm.FindControl("first"), nullptr);
        EXPECT_NE(pm.FindControl("last"), nullptr);
    }
    EXPECT_EQ(seen, std::vector<CControlUI*>(3, nullptr));
}

}  // namespace
