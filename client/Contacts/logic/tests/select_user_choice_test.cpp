#include <deque>
#include <set>

#include <gtest/gtest.h>

#include "ContactsLogic/SelectUserChoice.h"
#include "testing/FakeServices.h"

namespace {

// An organisation tree held in plain records.
class TestTree : public ISelectTree {
public:
    struct Row {
        std::string id;
        bool person = false;
        bool checked = false;
        bool enabled = true;
        Row* parent = nullptr;
        std::vector<Row*> children;
    };

    Row* Add(const std::string& id, bool person, Row* parent = nullptr) {
        Row& r = m_rows.emplace_back();
        r.id = id;
        r.person = person;
        r.parent = parent;
        if (parent)
            parent->children.push_back(&r);
        return &r;
    }
    // A department with members "<prefix>1@z" .. "<prefix>n@z".
    Row* AddDept(const std::string& id, Row* parent, int members, const std::string& prefix) {
        Row* d = Add(id, false, parent);
        for (int i = 1; i <= members; ++i)
            Add(prefix + std::to_string(i) + "@z", true, d);
        return d;
    }
    Row* Find(const std::string& id) {
        for (Row& r : m_rows)
            if (r.id == id)
                return &r;
        return nullptr;
    }

    Node Parent(Node n) const override { return R(n)->parent; }
    std::vector<Node> Children(Node n) const override {
        return {R(n)->children.begin(), R(n)->children.end()};
    }
    std::string Id(Node n) const override { return R(n)->id; }
    bool IsPerson(Node n) const override { return R(n)->person; }
    bool IsChecked(Node n) const override { return R(n)->checked; }
    void SetChecked(Node n, bool checked) override { const_cast<Row*>(R(n))->checked = checked; }
    bool IsBoxEnabled(Node n) const override { return R(n)->enabled; }
    std::string FullName(Node n) const override { return "name of " + R(n)->id; }
    std::string TreeId(Node) const override { return "org7"; }

private:
    static const Row* R(Node n) { return static_cast<const Row*>(n); }
    std::deque<Row> m_rows;
};

class RecordingView : public ISelectChoiceView {
public:
    void ItemAdded(const stChosenItem& item) override { items.push_back(item.id); }
    void ItemRemoved(const std::string& id) override { std::erase(items, id); }
    void ChecksChanged(const std::string& id, bool checked) override { checks[id] = checked; }
    void Refused(const std::string& text) override { refusals.push_back(text); }

    std::vector<std::string> items;
    std::map<std::string, bool> checks;
    std::vector<std::string> refusals;
};

struct Choice {
    explicit Choice(int maxPeople = -1, int options = 0x16) {
        param->maxPeople = maxPeople;
        param->optionBits = options;
        param->selection = std::make_shared<stSelection>();
        param->chosenNames = std::make_shared<stChosenMap>();
        param->chosenTrees = std::make_shared<stChosenMap>();
        model = std::make_unique<CSelectUserChoice>(param, &org, [this](const std::string& id) {
            return deptNames.count(id) ? deptNames.at(id) : std::string();
        });
        model->SetView(&view);
    }
    stSelection Entries() const { return *param->selection; }

    FakeOrgService org;
    std::map<std::string, std::string> deptNames;
    std::shared_ptr<stSelectUserParam> param = std::make_shared<stSelectUserParam>();
    RecordingView view;
    std::unique_ptr<CSelectUserChoice> model;
};

}  // namespace

TEST(SelectUserRecordTest, AddRemoveAndCountFollowKindsLimitAndCache) {
    stSelectUserParam p;
    auto counts = [](const std::string& id) -> std::optional<int> {
        if (id == "30")
            return 30;
        return std::nullopt;
    };
    EXPECT_EQ(p.AddSelected(SelectKind::Person, "a@z", counts), -1);  // no list
    p.selection = std::make_shared<stSelection>();
    p.maxPeople = 20;
    EXPECT_EQ(p.AddSelected(SelectKind::Department, "30", counts), 1);  // 30 people under 20
    EXPECT_EQ(p.chosen, 0);
    EXPECT_EQ(p.AddSelected(SelectKind::Department, "77", counts), 0);  // not cached: adds 0
    EXPECT_EQ(p.chosen, 0);
    EXPECT_EQ(p.AddSelected(SelectKind::Phone, "13812345678", counts), 0);
    EXPECT_EQ(p.AddSelected(SelectKind::Room, "r@conference.z", counts), 0);
    EXPECT_EQ(p.AddSelected(SelectKind::Person, "a@z", counts), 0);
    EXPECT_EQ(p.AddSelected(SelectKind::Person, "a@z", counts), 0);  // already there
    EXPECT_EQ(p.chosen, 3);
    // read back: departments, people, rooms, phone numbers
    EXPECT_EQ(*p.selection,
              (stSelection{{0, "77"}, {1, "a@z"}, {4, "r@conference.z"}, {128, "13812345678"}}));
    EXPECT_EQ(CountChosenPeople(*p.selection, counts), 3);
    EXPECT_TRUE(p.RemoveSelected("13812345678", counts));
    EXPECT_FALSE(p.RemoveSelected("13812345678", counts));
    EXPECT_EQ(p.chosen, 2);
    EXPECT_TRUE(p.IsSelected("a@z"));
    p.filterNames = {"me@z"};
    EXPECT_TRUE(p.IsExcluded("me@z"));
    EXPECT_FALSE(p.IsExcluded("a@z"));
    p.chosen = 0;  // a count below what is listed never goes negative
    EXPECT_TRUE(p.RemoveSelected("a@z", counts));
    EXPECT_EQ(p.chosen, 0);
    EXPECT_EQ(CountChosenPeople({{0, "30"}, {1, "b@z"}}, counts), 31);
}

TEST(SelectUserChoiceTest, ListRowsRespectTheLimit) {
    {
        Choice c(1);
        EXPECT_TRUE(c.model->ToggleListItem(1, "a@z", "", "A", true));
        EXPECT_FALSE(c.model->ToggleListItem(1, "b@z", "", "B", true));
        EXPECT_EQ(c.view.refusals, (std::vector<std::string>{"已经到达最大人数，添加失败。"}));
        EXPECT_FALSE(c.view.checks.at("b@z"));  // the box the user clicked is restored
        EXPECT_EQ(c.Entries(), (stSelection{{1, "a@z"}}));
        EXPECT_EQ(c.view.items, (std::vector<std::string>{"a@z"}));
    }
    {
        Choice c(-1);
        for (int i = 0; i < 600; ++i)
            ASSERT_TRUE(c.model->ToggleListItem(1, std::to_string(i) + "@z", "", "", true));
        EXPECT_EQ(c.param->chosen, 600);
        EXPECT_TRUE(c.view.refusals.empty());
    }
    {
        Choice c(5);
        c.param->selection.reset();  // a record without a list
        CSelectUserChoice model(c.param, &c.org);
        model.SetView(&c.view);
        c.param->selection.reset();
        EXPECT_FALSE(model.ToggleListItem(1, "a@z", "", "A", true));
        EXPECT_EQ(c.view.refusals, (std::vector<std::string>{"添加失败。"}));
    }
}

TEST(SelectUserChoiceTest, PhoneNumbersCountOneAndCancelEmptiesEverything) {
    Choice c(-1);
    c.param->selection->emplace(1, "pre@z");
    c.param->chosen = 1;
    c.model->ShowChosen();
    EXPECT_EQ(c.view.items, (std::vector<std::string>{"pre@z"}));
    EXPECT_TRUE(c.view.checks.at("pre@z"));
    ASSERT_TRUE(c.model->ToggleListItem(128, "13812345678", "", "13812345678", true));
    EXPECT_EQ(c.param->chosen, 2);
    ASSERT_TRUE(c.model->ToggleListItem(128, "13812345678", "", "13812345678", false));
    EXPECT_EQ(c.param->chosen, 1);
    (*c.param->chosenNames)["x"] = "X";
    c.model->Cancel();
    EXPECT_TRUE(c.param->selection->empty());
    EXPECT_TRUE(c.param->chosenNames->empty());
    EXPECT_EQ(c.param->chosen, 0);
    EXPECT_TRUE(c.view.items.empty());
    EXPECT_TRUE(c.model->Items().empty());
}

TEST(SelectUserChoiceTest, AnIdFromAListAndATreeStandsOnce) {
    Choice c(-1, 0x6);
    TestTree tree;
    TestTree::Row* dept = tree.AddDept("5", nullptr, 3, "m");
    dept->enabled = false;  // mode 1: members only
    ASSERT_TRUE(c.model->ToggleListItem(1, "m1@z", "", "M1", true));
    ASSERT_TRUE(c.model->ToggleTreeNode(tree, tree.Find("m1@z"), true));
    EXPECT_EQ(c.Entries(), (stSelection{{1, "m1@z"}}));
    EXPECT_EQ(c.view.items, (std::vector<std::string>{"m1@z"}));
    EXPECT_EQ(c.param->chosen, 1);
    // mode 1: the last member does not make the department whole
    ASSERT_TRUE(c.model->ToggleTreeNode(tree, tree.Find("m2@z"), true));
    ASSERT_TRUE(c.model->ToggleTreeNode(tree, tree.Find("m3@z"), true));
    EXPECT_EQ(c.Entries(), (stSelection{{1, "m1@z"}, {1, "m2@z"}, {1, "m3@z"}}));
    EXPECT_FALSE(dept->checked);
    EXPECT_EQ(c.param->chosenTrees->at("m2@z"), "org7");
    EXPECT_EQ(c.param->chosenNames->at("m3@z"), "name of m3@z");
}

TEST(SelectUserChoiceTest, TheLastMemberOfADepartmentChoosesTheDepartment) {
    Choice c(-1);
    c.org.deptCounts = {{"5", 3}, {"1", 4}};
    TestTree tree;
    TestTree::Row* top = tree.Add("1", false);
    tree.AddDept("5", top, 3, "m");
    tree.Add("solo@z", true, top);
    ASSERT_TRUE(c.model->ToggleTreeNode(tree, tree.Find("m1@z"), true));
    ASSERT_TRUE(c.model->ToggleTreeNode(tree, tree.Find("m2@z"), true));
    EXPECT_EQ(c.param->chosen, 2);
    ASSERT_TRUE(c.model->ToggleTreeNode(tree, tree.Find("m3@z"), true));
    EXPECT_EQ(c.Entries(), (stSelection{{0, "5"}}));
    EXPECT_EQ(c.view.items, (std::vector<std::string>{"5"}));
    EXPECT_EQ(c.param->chosen, 3);
    EXPECT_TRUE(tree.Find("5")->checked);
    EXPECT_FALSE(top->checked);
    EXPECT_EQ(c.param->chosenNames->at("5"), "name of 5");
    EXPECT_EQ(c.param->chosenNames->count("m1@z"), 0u);
    // and the department's last sibling makes the top whole
    ASSERT_TRUE(c.model->ToggleTreeNode(tree, tree.Find("solo@z"), true));
    EXPECT_EQ(c.Entries(), (stSelection{{0, "1"}}));
    EXPECT_EQ(c.param->chosen, 4);
    EXPECT_TRUE(top->checked);
}

TEST(SelectUserChoiceTest, UncheckingAMemberBelowAWholeDepartmentReleasesOnlyThatMember) {
    // levels: how far below the whole department the member lies
    for (int levels : {1, 2, 3}) {
        SCOPED_TRACE(levels);
        Choice c(-1);
        TestTree tree;
        // the top "1" holds a member "t1@z" and a chain of departments down to the member's
        // parent, each with a member of its own beside the next level
        TestTree::Row* top = tree.AddDept("1", nullptr, 1, "t");
        TestTree::Row* parent = top;
        stSelection expected{{1, "t1@z"}, {1, "m1@z"}, {1, "m3@z"}};
        for (int level = 1; level < levels; ++level) {
            std::string id = std::to_string(10 + level);
            parent = tree.AddDept(id, parent, 1, "l" + id + "-");
            expected.emplace(1, "l" + id + "-1@z");
        }
        for (const char* m : {"m1@z", "m2@z", "m3@z"})
            tree.Add(m, true, parent);
        ASSERT_TRUE(c.model->ToggleTreeNode(tree, top, true));
        ASSERT_EQ(c.Entries(), (stSelection{{0, "1"}}));
        EXPECT_TRUE(tree.Find("m2@z")->checked);
        EXPECT_TRUE(parent->checked);

        ASSERT_TRUE(c.model->ToggleTreeNode(tree, tree.Find("m2@z"), false));
        const stSelection entries = c.Entries();
        std::multiset<std::pair<int, std::string>> got(entries.begin(), entries.end()),
            want(expected.begin(), expected.end());
        EXPECT_EQ(got, want);
        EXPECT_FALSE(top->checked);
        EXPECT_FALSE(parent->checked);
        EXPECT_FALSE(tree.Find("m2@z")->checked);
        EXPECT_TRUE(tree.Find("m1@z")->checked);
        EXPECT_EQ(c.param->chosen, static_cast<int>(want.size()));
        EXPECT_EQ(c.view.items.size(), want.size());
        EXPECT_EQ(c.view.checks.at("m2@z"), false);
    }
}

TEST(SelectUserChoiceTest, ADepartmentOverTheLimitIsRefusedAndNothingChanges) {
    Choice c(20);
    c.org.deptCounts = {{"5", 30}};
    TestTree tree;
    TestTree::Row* dept = tree.AddDept("5", nullptr, 30, "m");
    ASSERT_TRUE(c.model->ToggleTreeNode(tree, tree.Find("m1@z"), true));
    EXPECT_FALSE(c.model->ToggleTreeNode(tree, dept, true));
    EXPECT_EQ(c.view.refusals, (std::vector<std::string>{"已经到达最大人数，添加失败。"}));
    EXPECT_FALSE(dept->checked);
    EXPECT_TRUE(tree.Find("m1@z")->checked);
    EXPECT_FALSE(tree.Find("m2@z")->checked);
    EXPECT_EQ(c.Entries(), (stSelection{{1, "m1@z"}}));
    EXPECT_EQ(c.view.items, (std::vector<std::string>{"m1@z"}));
    EXPECT_TRUE(c.view.checks.at("m1@z"));
    EXPECT_EQ(c.param->chosen, 1);
}

// The window's box is set by the click before the model hears of it; a refusal sets it back
// either way.
TEST(SelectUserChoiceTest, ARefusedRowsBoxIsSetBackAlsoWhenTheClickSetItFirst) {
    for (bool clickedFirst : {false, true}) {
        SCOPED_TRACE(clickedFirst);
        Choice c(1);
        TestTree tree;
        tree.AddDept("5", nullptr, 2, "m")->enabled = false;  // people only
        TestTree::Row* first = tree.Find("m1@z");
        TestTree::Row* second = tree.Find("m2@z");
        first->checked = clickedFirst;
        ASSERT_TRUE(c.model->ToggleTreeNode(tree, first, true));
        second->checked = clickedFirst;
        EXPECT_FALSE(c.model->ToggleTreeNode(tree, second, true));
        EXPECT_FALSE(second->checked);
        EXPECT_TRUE(first->checked);
        EXPECT_EQ(c.Entries(), (stSelection{{1, "m1@z"}}));
        if (clickedFirst)
            EXPECT_FALSE(c.view.checks.at("m2@z"));
    }
}

TEST(SelectUserChoiceTest, PreselectedEntriesShowTheirNames) {
    Choice c(-1);
    c.org.names = {{"42", "Member 42"}};
    c.deptNames = {{"8", "Dept 8"}, {"9", "Dept 9"}};
    (*c.param->chosenNames)["9"] = "Org / Dept 9";
    *c.param->selection = {{0, "8"}, {0, "9"}, {1, "42@z"}, {128, "13800000000"}};
    c.model->ShowChosen();
    std::map<std::string, std::string> names;
    for (const stChosenItem& i : c.model->Items())
        names[i.id] = i.name;
    EXPECT_EQ(
        names,
        (std::map<std::string, std::string>{
            {"8", "Dept 8"}, {"9", "Org / Dept 9"}, {"42@z", "Member 42"}, {"13800000000", "13800000000"}}));
    EXPECT_TRUE(c.model->CanConfirm());
}

TEST(SelectUserChoiceTest, AnUncountedPreselectionIsCounted) {
    FakeOrgService org;
    org.deptCounts = {{"3", 7}};
    auto param = std::make_shared<stSelectUserParam>();
    param->selection = std::make_shared<stSelection>(stSelection{{0, "3"}, {1, "a@z"}});
    CSelectUserChoice model(param, &org);
    EXPECT_EQ(param->chosen, 8);
    EXPECT_EQ(model.SelectedTip(), "已选人数（8）");
    param->chosen = 2;  // a caller's own count stands
    CSelectUserChoice again(param, &org);
    EXPECT_EQ(param->chosen, 2);
}

TEST(SelectUserChoiceTest, TipTitleConfirmAndGroupName) {
    Choice c(-1);
    c.param->minPeople = 2;
    c.param->groupNameLabel = "群组名称";
    EXPECT_EQ(c.model->MeetingTitle(), "请选择联系人");
    c.model->ToggleListItem(1, "a@z", "", "甲", true);
    EXPECT_FALSE(c.model->CanConfirm());
    const char* names[] = {"乙", "", "丁", "戊", "己", "庚"};
    for (int i = 0; i < 6; ++i)
        c.model->ToggleListItem(1, std::to_string(i) + "@z", "", names[i], true);
    EXPECT_TRUE(c.model->CanConfirm());
    EXPECT_EQ(c.model->SelectedTip(), "已选人数（7）");
    EXPECT_EQ(c.model->MeetingTitle(), "已选择 7 个成员");
    EXPECT_EQ(c.model->ProposedGroupName(), "群组名称、甲、乙、丁、戊");
}
