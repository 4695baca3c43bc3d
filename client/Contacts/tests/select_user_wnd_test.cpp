// The contact selector under Xvfb over the fakes of the services: the skin and tabs the options
// pick, the sources offered, the limit and its message, the organisation trees' rules on real
// rows, confirming and cancelling.
#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>

#include "Common/MsgPayloads.h"
#include "Contacts/SelectUserWnd.h"
#include "Records/SessionStruct.h"
#include "Trees/DeptTreeNode.h"
#include "Trees/MemTreeNode.h"
#include "dui/TestDriver.h"
#include "testing/FakeServices.h"
#include "testing/TempEnv.h"

using namespace DuiLib;

namespace {

// Runs the contact selector modally against fake services and checks both its controls and the
// parameter object it shares with its caller. A test builds that object with Param, prepares the
// fakes, and hands Run a body that works the open window through a test driver. Search and
// organisation answers are posted to the window by the body itself, so their content and timing
// are under the test's control. Choices appear in the shared selection as they are made, and the
// modal result tells confirming (6) from cancelling (2).
std::shared_ptr<CSessionStruct> Session(const std::string& jid, ConversationKind kind) {
    auto s = std::make_shared<CSessionStruct>();
    s->conversation = CJid(jid);
    s->msgType = kind;
    return s;
}

// The window and the test share this object, so choices can be read from it while the window is
// open and after it closed. The selection and the two name maps are allocated here, empty. With
// maxPeople at -1 a test below chooses seven people, while a limit of 1 refuses the second.
// Entries in the selection are keyed by kind: 0 for a department, 1 for a person, 4 for a room and
// 128 for a phone number.
std::shared_ptr<stSelectUserParam> Param(int options, int maxPeople = -1) {
    auto p = std::make_shared<stSelectUserParam>();
    p->optionBits = options;
    p->maxPeople = maxPeople;
    p->selection = std::make_shared<stSelection>();
    p->chosenNames = std::make_shared<stChosenMap>();
    p->chosenTrees = std::make_shared<stChosenMap>();
    return p;
}

// Ids come in display order, top row first. A list the skin lacks gives the same empty result as a
// list without rows, so an empty expectation does not tell the two apart.
std::vector<std::string> RowIds(CTestDriver& d, const char* list) {
    std::vector<std::string> ids;
    auto* l = static_cast<CListUI*>(d.Find(list));
    for (int i = 0; l && i < l->GetCount(); ++i)
        ids.push_back(l->GetItemAt(i)->GetUserData());
    return ids;
}

// The box is searched inside the matching row because the rows' boxes all share the name "select".
// Without such a row the result is null, and callers use it unchecked, so a test must expect the
// row to be there.
COptionUI* RowOption(CTestDriver& d, const char* list, const std::string& id) {
    auto* l = static_cast<CListUI*>(d.Find(list));
    for (int i = 0; l && i < l->GetCount(); ++i)
        if (l->GetItemAt(i)->GetUserData() == id)
            return static_cast<COptionUI*>(d.GetManager()->FindSubControlByName(l->GetItemAt(i), "select"));
    return nullptr;
}

// Gives the point in the window's coordinates that ClickAt takes, or (-1, -1) when the row or its
// name is missing.
POINT RowNameCenter(CTestDriver& d, const char* list, const std::string& id) {
    auto* l = static_cast<CListUI*>(d.Find(list));
    for (int i = 0; l && i < l->GetCount(); ++i)
        if (l->GetItemAt(i)->GetUserData() == id)
            if (CControlUI* name = d.GetManager()->FindSubControlByName(l->GetItemAt(i), "name")) {
                const RECT rc = name->GetPos();
                return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
            }
    return POINT{-1, -1};
}

class SelectUserWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before a window is opened, since the skins are loaded from below this path.
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");  // client/
        // Confirming is refused while offline, so tests start online and switch it off themselves.
        fakes.account.online = true;
        // Names are keyed by the bare id, while sessions and friends carry the full jid such as
        // "11@z".
        fakes.org.names = {{"11", "张三"}, {"12", "李四"}, {"13", "王五"}};
        // Besides people and one room the list holds "sec.z", "relnotice.z" and a service account,
        // which no expected session list contains. A test that opens the session list thus checks
        // as well that these are dropped.
        fakes.sessions.sessions = {Session("11@z", ConversationKind::Chat),
                                   Session("sec.z", ConversationKind::Chat),
                                   Session("relnotice.z", ConversationKind::Chat),
                                   Session("7@service.z", ConversationKind::Chat),
                                   Session("r1@conference.z", ConversationKind::GroupChat),
                                   Session("12@z", ConversationKind::Chat),
                                   Session("me@z", ConversationKind::Chat)};
    }

    // The message box and the group name prompt are replaced by recorders that answer at once, so
    // no second dialog blocks the modal loop. Both capture the fixture, which outlives the window
    // because Run returns only after the window closed.
    stSelectUserWndParts Parts() {
        stSelectUserWndParts parts;
        parts.services = fakes.Bundle();
        parts.messageBox = [this](const std::string& text, HWND, const std::string& caption, uint32_t) {
            // Recorded as caption, colon, text, which is the form the expectations on boxes use.
            boxes.push_back(caption + ":" + text);
            return 1;
        };
        parts.askGroupName = [this](HWND, std::string& name) {
            // The name arrives as the window's proposal and is recorded before it is overwritten.
            // It is overwritten even when the prompt reports a cancel, so the window has to go by
            // the return value.
            askedNames.push_back(name);
            name = "新群";
            return groupNameConfirmed;
        };
        return parts;
    }

    // Shows the selector modally; body runs once it is up and ends it (a window left open is
    // cancelled). Returns the modal result.
    int Run(std::shared_ptr<stSelectUserParam> param,
            const std::function<void(CSelectUserWnd&, CTestDriver&)>& body) {
        CSelectUserWnd* wnd = CSelectUserWnd::Open(nullptr, std::move(param), Parts());
        // EXPECT is used because ASSERT needs a function returning void. The explicit return below
        // stops the run instead.
        EXPECT_TRUE(wnd);
        if (!wnd)
            return -1;
        // Kept apart from the object because the body may close the window. Afterwards only the
        // handle is asked whether the window still exists.
        HWND hwnd = wnd->GetHWND();
        // the body runs inside the modal loop, never inside the showing that comes before it
        const int level = QThread::currentThread()->loopLevel();
        // ShowModal blocks this function, so the body has to be started from an event within the
        // modal loop. The references the handler captures stay valid because this frame waits in
        // ShowModal meanwhile.
        auto* timer = new QTimer;
        // A tick does nothing until the loop is nested deeper than at the start. If the level was
        // 0 before, ticks at level 0 are skipped and the first one at level 1 with the window
        // visible goes on.
        QObject::connect(timer, &QTimer::timeout, [&, timer, wnd, hwnd, level] {
            if (QThread::currentThread()->loopLevel() <= level || !IsWindowVisible(hwnd))
                return;
            // Stopped before the body runs, because the body pumps events while it waits and
            // another tick would start it a second time. The timer is in the middle of its own
            // signal here, so it is deleted later rather than at once.
            timer->stop();
            timer->deleteLater();
            {
                // The driver lives only in this block and is gone before the window is waited for
                // or closed below.
                CTestDriver d(hwnd);
                // A control has an empty position until the first layout, so a positive right edge
                // shows that the window can be clicked.
                bool up = CTestDriver::WaitFor([&] { return d.GetPos("ConfirmBtn").right > 0; });
                EXPECT_TRUE(up);
                if (up)
                    body(*wnd, d);
            }
            // A body that clicked confirm or cancel gets 300 ms for the window to go. If it still
            // stands, it is closed with the cancelled result, so ShowModal returns even when the
            // body merely looked at the window.
            if (IsWindow(hwnd) &&
                !CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }, std::chrono::milliseconds(300)))
                PostMessage(hwnd, WM_CLOSE, CSelectUserWnd::kCancelled, 0);
        });
        timer->start(10);
        return static_cast<int>(wnd->ShowModal());
    }

    vt::test::TempEnv env;
    FakeServices fakes;
    // What the message box showed and which group names were proposed, oldest first. Both gather
    // over the whole test, also across several calls of Run.
    std::vector<std::string> boxes, askedNames;
    // The answer of the name prompt. A body may change it between two clicks on confirm.
    bool groupNameConfirmed = true;
};

}  // namespace

TEST_F(SelectUserWndTest, OptionsPickTheSkinTabsAndSessions) {
    // Bit 0x8 brings the session tab and bit 0x1 the rooms' tab. 0x2F has both, 0x16 has neither,
    // and 0x30E has the sessions without the rooms.
    const struct {
        int options;
        bool meetingRow;  // only the meeting skin has it
        std::vector<std::string> sessions;
    } cases[] = {
        // rows go in at the top: the list reads newest last
        {0x2F, false, {"me@z", "12@z", "r1@conference.z", "11@z"}},
        {0x16, false, {}},
        {0x30E, true, {"me@z", "12@z", "11@z"}},  // no rooms in meeting mode
    };
    for (const auto& c : cases) {
        // A failure prints the options in decimal, so 0x2F shows up as 47.
        SCOPED_TRACE(c.options);
        auto p = Param(c.options);
        Run(p, [&](CSelectUserWnd&, CTestDriver& d) {
            // A skin may lack the title row or merely hide it, and either counts as not having it.
            EXPECT_EQ(d.Find("createMeetingtitle") != nullptr && d.IsVisible("createMeetingtitle"),
                      c.meetingRow);
            EXPECT_EQ(d.IsVisible("Session"), (c.options & 0x8) != 0);
            EXPECT_EQ(d.IsVisible("MucRoom"), (c.options & 0x1) != 0);
            EXPECT_EQ(RowIds(d, "SessionList"), c.sessions);
            EXPECT_TRUE(d.Click("CancelBtn"));
        });
    }
    // excluded users are never listed, among the sessions nor the friends
    for (const char* jid : {"13@z", "me@z"}) {
        // The friends are added after the loop, so they are seen only by the window opened below.
        auto f = std::make_shared<stFriendInfo>();
        f->jid = jid;
        fakes.org.friends.push_back(f);
    }
    auto p = Param(0x2F);
    p->filterNames = {"me@z"};
    Run(p, [&](CSelectUserWnd&, CTestDriver& d) {
        EXPECT_EQ(RowIds(d, "SessionList"), (std::vector<std::string>{"12@z", "r1@conference.z", "11@z"}));
        EXPECT_EQ(RowIds(d, "FriendList"), (std::vector<std::string>{"13@z"}));
        // Choosing through the friends' row must enter the person under kind 1 and leave the box
        // checked.
        RowOption(d, "FriendList", "13@z")->Selected(true);
        EXPECT_EQ(*p->selection, (stSelection{{1, "13@z"}}));
        EXPECT_TRUE(RowOption(d, "FriendList", "13@z")->IsSelected());
        RowOption(d, "SessionList", "12@z")->Selected(true);
        // The chosen rows have buttons of the same name and the driver takes the first. 13@z was
        // chosen before 12@z, so it is the one removed, and its box in the friends' list has to
        // follow.
        d.Click("deleteBtn");  // the first chosen row: unchecked everywhere
        EXPECT_EQ(*p->selection, (stSelection{{1, "12@z"}}));
        EXPECT_FALSE(RowOption(d, "FriendList", "13@z")->IsSelected());
        EXPECT_TRUE(d.SaveDocGrab("select-user-sessions"));
    });
}

TEST_F(SelectUserWndTest, RoomMemberModeListsOnlyTheRoomsMembers) {
    stMUCRoomMembers members;
    // One jid carries a resource, "11@z/pc", and is expected in the list as plain "11@z".
    for (const char* jid : {"11@z/pc", "12@z", "me@z"}) {
        auto m = std::make_shared<stMUCRoomMember>();
        m->jid = jid;
        members.members.push_back(m);
    }
    fakes.rooms.members["r1@conference.z"] = members;
    // All eleven low bits are set, among them the one for the rooms' tab. The tabs checked below
    // are hidden although options ask for them, so the room member mode must outrank those bits.
    auto p = Param(0x7FF);
    p->roomJid = "r1@conference.z";
    p->filterNames = {"me@z"};
    Run(p, [&](CSelectUserWnd&, CTestDriver& d) {
        // The session list now shows the room's members, last one on top. The fixture's own
        // sessions, such as the room itself, do not appear.
        EXPECT_EQ(RowIds(d, "SessionList"), (std::vector<std::string>{"12@z", "11@z"}));
        for (const char* hidden : {"MucRoom", "MobileContact", "Friend", "Organization"})
            EXPECT_FALSE(d.IsVisible(hidden)) << hidden;
    });
}

TEST_F(SelectUserWndTest, TheLimitRefusesTheSecondChoiceAndRestoresItsBox) {
    auto p = Param(0x2F, 1);
    int result = Run(p, [&](CSelectUserWnd&, CTestDriver& d) {
        // Nothing is chosen yet, so there is nothing to confirm.
        EXPECT_FALSE(d.IsEnabled("ConfirmBtn"));
        // a click on a row's name chooses it like its box
        ASSERT_TRUE(d.ClickAt(RowNameCenter(d, "SessionList", "11@z")));
        EXPECT_TRUE(RowOption(d, "SessionList", "11@z")->IsSelected());
        // The click first reaches a row that is not chosen. The limit of 1 is already used up by
        // 11@z, so the message appears, this box goes back to unchecked and the earlier choice
        // stays untouched.
        ASSERT_TRUE(d.ClickAt(RowNameCenter(d, "SessionList", "12@z")));
        EXPECT_EQ(boxes, (std::vector<std::string>{"提示:已经到达最大人数，添加失败。"}));
        EXPECT_FALSE(RowOption(d, "SessionList", "12@z")->IsSelected());
        EXPECT_TRUE(RowOption(d, "SessionList", "11@z")->IsSelected());
        EXPECT_EQ(RowIds(d, "selectedList"), (std::vector<std::string>{"11@z"}));
        EXPECT_EQ(d.GetText("SelectedTip"), "已选人数（1）");
        EXPECT_TRUE(d.IsEnabled("ConfirmBtn"));
        EXPECT_TRUE(d.Click("ConfirmBtn"));
    });
    EXPECT_EQ(result, 6);
    EXPECT_EQ(*p->selection, (stSelection{{1, "11@z"}}));
}

TEST_F(SelectUserWndTest, CancelEmptiesThePreselectionAndOfflineConfirmStays) {
    auto p = Param(0x2F);
    // A choice made before opening has to show up in the chosen list and as a checked box in the
    // sessions.
    p->selection->emplace(1, "12@z");
    int result = Run(p, [&](CSelectUserWnd&, CTestDriver& d) {
        EXPECT_EQ(RowIds(d, "selectedList"), (std::vector<std::string>{"12@z"}));
        EXPECT_TRUE(RowOption(d, "SessionList", "12@z")->IsSelected());
        // Switched off only once the window is up, which shows that the state is asked when
        // confirm is clicked and not just on opening.
        fakes.account.online = false;
        EXPECT_TRUE(d.Click("ConfirmBtn"));
        EXPECT_EQ(
            boxes,
            (std::vector<std::string>{"提示:您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录"}));
        EXPECT_TRUE(IsWindow(d.GetManager()->GetPaintWindow()));
        EXPECT_TRUE(d.Click("CancelBtn"));
    });
    EXPECT_EQ(result, 2);
    // Cancelling clears even the entry the caller put in beforehand, so a caller who still needs
    // its preselection has to keep its own copy.
    EXPECT_TRUE(p->selection->empty());
}

TEST_F(SelectUserWndTest, TheGroupNameProposesAtMostFiveNames) {
    // Adds seven people, 20@z to 26@z, two more than a proposed name may list.
    for (int i = 0; i < 7; ++i)
        fakes.sessions.sessions.push_back(Session(std::to_string(20 + i) + "@z", ConversationKind::Chat));
    for (int i = 0; i < 7; ++i)
        fakes.org.names[std::to_string(20 + i)] = "成员" + std::to_string(i);
    // 0x46 does not contain the session bit, so 0x8 is added to get a list the body can choose
    // from.
    auto p = Param(0x46 | 0x8);
    groupNameConfirmed = false;
    int result = Run(p, [&](CSelectUserWnd&, CTestDriver& d) {
        // Chosen in ascending order, and the proposed name below lists them in that same order.
        for (int i = 0; i < 7; ++i)
            RowOption(d, "SessionList", std::to_string(20 + i) + "@z")->Selected(true);
        EXPECT_TRUE(d.Click("ConfirmBtn"));  // the name is cancelled: the selector stays
        EXPECT_TRUE(IsWindow(d.GetManager()->GetPaintWindow()));
        // The second click meets a prompt that is accepted, which lets the window close with 6.
        groupNameConfirmed = true;
        EXPECT_TRUE(d.Click("ConfirmBtn"));
    });
    EXPECT_EQ(result, 6);
    // One prompt for each of the two clicks on confirm, so the cancelled one did not use up the
    // question.
    ASSERT_EQ(askedNames.size(), 2u);
    // After the leading label come 成员0 to 成员4. The sixth and seventh names are left out although
    // all seven people are chosen.
    EXPECT_EQ(askedNames[0], "群组名称、成员0、成员1、成员2、成员3、成员4");
    // The name typed in the prompt goes back to the caller through the parameter, not the
    // proposal.
    EXPECT_EQ(p->groupNameLabel, "新群");
}

TEST_F(SelectUserWndTest, TreeRowsFollowTheDepartmentRules) {
    auto p = Param(0x16);
    p->filterNames = {"14@z"};  // the signed-in account: never a row
    Run(p, [&](CSelectUserWnd& wnd, CTestDriver& d) {
        // The department says it has three people, while four are sent below. The fourth is the
        // excluded account, so the tree ends up with the stated number.
        auto root = std::make_shared<stDepartment>();
        root->deptid = 5;
        root->orgid = 9;
        root->roottype = 1;
        root->deptname = "研发部";
        root->nCount = 3;
        // The payload is handed over with the message and the window handles it later from its
        // queue, hence the wait for the node.
        PostPayloadMessage<MSG_DEPT_TREE>(wnd.GetHWND(),
                                          std::make_unique<std::vector<std::shared_ptr<stDepartment>>>(
                                              std::vector<std::shared_ptr<stDepartment>>{root}));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return wnd.Trees().FindDeptNode(5) != nullptr; }));
        // The arrival of the top department alone makes the window ask for its members, without a
        // click.
        EXPECT_EQ(fakes.org.asked.back(), "dept-members 5 1");
        // The answer carries the people and, separately, the links that place them in a
        // department. Both are filled for every id, the excluded 14 included, so that only the
        // filter can keep 14 out.
        auto members = std::make_unique<stAllMemSummaryDept>();
        members->department = root;
        for (int id : {11, 12, 13, 14}) {
            auto m = std::make_shared<stMemberInfo>();
            m->profileid = id;
            m->jid = std::to_string(id) + "@z";
            m->name = fakes.org.names[std::to_string(id)];
            members->members[id] = m;
            auto link = std::make_shared<stMemberDept>();
            link->profileid = id;
            link->deptid = 5;
            link->orgid = 9;
            members->memberDepts.push_back(link);
        }
        PostPayloadMessage<MSG_DEPT_MEMBERS>(wnd.GetHWND(), std::move(members));
        CreatTreeHelper::CDeptTreeNode* dept = nullptr;
        // The node is looked up again on each pass, and the wait ends only when its three members
        // are in, not when the node exists.
        ASSERT_TRUE(CTestDriver::WaitFor([&] {
            dept = wnd.Trees().FindDeptNode(5);
            return dept && dept->GetMemberCount() == 3;
        }));
        EXPECT_EQ(dept->FindMemberNode(14), nullptr);
        // Checks the members one by one. When the last is checked the department is complete, and
        // the single entries are replaced by one entry of kind 0 with the department's id "5".
        for (CreatTreeHelper::CMemTreeNode* m : dept->GetChildMembers())
            m->GetCheckBox()->Selected(true);
        EXPECT_EQ(*p->selection, (stSelection{{0, "5"}}));
        EXPECT_TRUE(dept->IsCheckBoxSelected());
        // The tip counts people, so it says 3 although the selection holds one entry.
        EXPECT_EQ(d.GetText("SelectedTip"), "已选人数（3）");
        // Releasing one member breaks the department up again: the other two become entries of
        // their own, and the department's box is unchecked.
        dept->GetChildMembers()[1]->GetCheckBox()->Selected(false);
        const std::string released = dept->GetChildMembers()[1]->GetUserData();
        EXPECT_EQ(p->selection->size(), 2u);
        EXPECT_FALSE(p->IsSelected(released));
        EXPECT_FALSE(dept->IsCheckBoxSelected());
        // Beside the choice the window keeps the organisation's id, here "9" from the member's
        // department link.
        EXPECT_EQ(p->chosenTrees->begin()->second, "9");
        EXPECT_TRUE(d.SaveDocGrab("select-user-organisation"));

        // a sub-department asks for its members when it is opened, by its box or its row
        auto below = std::make_unique<stAllMemSummaryDept>();
        below->department = root;
        auto sub = std::make_shared<stDepartment>();
        sub->deptid = 6;
        sub->orgid = 9;
        sub->parentid = 5;
        sub->roottype = 1;
        sub->deptname = "前端组";
        below->children.push_back(sub);
        PostPayloadMessage<MSG_DEPT_MEMBERS>(wnd.GetHWND(), std::move(below));
        CreatTreeHelper::CDeptTreeNode* node = nullptr;
        // The assignment in the condition keeps the node that ended the wait, for use below.
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return (node = wnd.Trees().FindDeptNode(6)) != nullptr; }));
        CCheckBoxUI* folder = node->GetFolderButton();
        // Only a change of the box counts as opening, so a box that is already open is closed
        // first. The record is cleared after that, so it holds just the requests made from here
        // on.
        if (folder->IsSelected())
            folder->Selected(false);
        fakes.org.asked.clear();
        folder->Selected(true);
        EXPECT_EQ(fakes.org.asked, (std::vector<std::string>{"dept-members 6 1"}));
        d.GetManager()->SendNotify(node, "itemclick");  // closes it
        EXPECT_FALSE(node->IsExpanded());
        // Opening by the row asks again. No answer for department 6 was posted in between, so the
        // same request stands in the record twice.
        d.GetManager()->SendNotify(node, "itemclick");
        EXPECT_TRUE(node->IsExpanded());
        EXPECT_EQ(fakes.org.asked, (std::vector<std::string>{"dept-members 6 1", "dept-members 6 1"}));
    });
}

namespace {

// Builds the answer of a member search with consecutive ids: Found(30, 5) holds 30 to 34. A count
// of 0 gives an empty list rather than a null one, which is how the tests report that nothing
// matched.
std::unique_ptr<std::vector<std::shared_ptr<stMemberSummary>>> Found(int first, int count) {
    auto list = std::make_unique<std::vector<std::shared_ptr<stMemberSummary>>>();
    for (int id = first; id < first + count; ++id) {
        auto m = std::make_shared<stMemberSummary>();
        m->profileid = id;
        m->jid = std::to_string(id) + "@z";
        m->name = "成员" + std::to_string(id);
        list->push_back(m);
    }
    return list;
}

// A missing tab gives -1, which no expected page equals, so it fails the comparison instead of
// crashing.
int SelectedPage(CTestDriver& d, const char* tab) {
    auto* t = static_cast<CTabLayoutUI*>(d.Find(tab));
    return t ? t->GetCurSel() : -1;
}

}  // namespace

TEST_F(SelectUserWndTest, SearchOffersTheNextPageOrTheService) {
    auto p = Param(0x2F);
    // 31@z lies within the first results below, so its row has to come up checked.
    p->selection->emplace(1, "31@z");
    Run(p, [&](CSelectUserWnd& wnd, CTestDriver& d) {
        // the box takes text once the window's first moments are over
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsEnabled("SearchEdit"); }));
        ASSERT_TRUE(d.Type("SearchEdit", "成员"));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return !fakes.search.stored.empty(); }));
        // the search is queued once typing stopped, members and (0x20) rooms, page 1
        EXPECT_EQ(fakes.search.stored.back(), (FakeSearchService::Stored{StoreSearch::Members, "成员", 1}));
        EXPECT_EQ(fakes.search.stored.front().which, StoreSearch::Rooms);
        EXPECT_EQ(SelectedPage(d, "PageSwitch"), 5);  // the results

        // five stored matches: the next stored page is offered
        PostPayloadMessage<MSG_SEARCH_MEMBERS_RESULT>(wnd.GetHWND(), Found(30, 5));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return RowIds(d, "SearchContactList").size() == 5; }));
        EXPECT_EQ(SelectedPage(d, "cntMoreBtnTab"), 2);
        EXPECT_TRUE(RowOption(d, "SearchContactList", "31@z")->IsSelected());  // chosen already
        // Showing 31@z checked must not count that person a second time.
        EXPECT_EQ(d.GetText("SelectedTip"), "已选人数（1）");
        EXPECT_FALSE(RowOption(d, "SearchContactList", "32@z")->IsSelected());
        ASSERT_TRUE(d.Click("loalNextPageBtn"));
        EXPECT_EQ(fakes.search.stored.back(), (FakeSearchService::Stored{StoreSearch::Members, "成员", 2}));

        // a short second page: the service is offered from its page 1
        PostPayloadMessage<MSG_SEARCH_MEMBERS_RESULT>(wnd.GetHWND(), Found(35, 4));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return SelectedPage(d, "cntMoreBtnTab") == 1; }));
        // the button stands whole below the rows, inside its section
        const RECT button = d.GetPos("ToServerSearchBtn"), rows = d.GetPos("SearchContactList"),
                   section = d.GetPos("SearchContactResult");
        EXPECT_EQ(button.bottom - button.top, 28);
        EXPECT_GE(button.top, rows.bottom);
        EXPECT_LE(button.bottom, section.bottom);
        // Nine rows push the button out of view, and a click needs it on screen.
        d.Wheel("SearchContactList", -10);  // the button below the nine rows
        ASSERT_TRUE(d.Click("ToServerSearchBtn"));
        // The service gets the text between wildcards and counts its own pages from 1, although
        // the store's search had reached page 2.
        EXPECT_EQ(fakes.search.profiles, (std::vector<std::pair<std::string, int>>{{"%成员%", 1}}));
        // the service's results show nobody checked
        PostPayloadMessage<MSG_PROFILE_SEARCH_RESULT>(wnd.GetHWND(), Found(50, 2));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return RowIds(d, "SearchContactList").size() == 11; }));
        EXPECT_EQ(SelectedPage(d, "cntMoreBtnTab"), 0);
        EXPECT_FALSE(d.IsEnabled("SearchMoreContact"));
        EXPECT_EQ(d.GetText("SearchMoreContact"), "无更多结果");
        EXPECT_TRUE(d.SaveDocGrab("select-user-search"));

        // choosing a result row chooses the member
        RowOption(d, "SearchContactList", "50@z")->Selected(true);
        EXPECT_TRUE(p->IsSelected("50@z"));

        // emptying the box returns to the source tab
        d.Find("SearchEdit")->SetText("");
        d.GetManager()->SendNotify(d.Find("SearchEdit"), "textchanged");
        EXPECT_EQ(SelectedPage(d, "PageSwitch"), 0);
    });
}

TEST_F(SelectUserWndTest, MeetingModeOffersATypedMobileNumber) {
    // Eleven digits pass bare, with "+86" or with "86-" in front. The number beginning with 154
    // and the one with ten digits are turned down.
    const struct {
        const char* text;
        bool offered;
    } cases[] = {{"13812345678", true},
                 {"+8613812345678", true},
                 {"86-13812345678", true},
                 {"15412345678", false},
                 {"1381234567", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The fakes live through all the cases. Without clearing, the wait for the search below
        // would be met by the previous case's request.
        fakes.search.stored.clear();
        auto p = Param(0x30E);
        Run(p, [&](CSelectUserWnd& wnd, CTestDriver& d) {
            ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsEnabled("SearchEdit"); }));
            ASSERT_TRUE(d.Type("SearchEdit", c.text));
            // A typed number is still looked up in the store, whether or not it is offered as a
            // row.
            ASSERT_TRUE(CTestDriver::WaitFor([&] { return !fakes.search.stored.empty(); }));
            EXPECT_EQ(d.IsVisible("SearchMobileResult"), c.offered);
            // The empty answer makes the window decide between showing results and saying there
            // are none.
            PostPayloadMessage<MSG_SEARCH_MEMBERS_RESULT>(wnd.GetHWND(), Found(1, 0));
            ASSERT_TRUE(CTestDriver::WaitFor([&] { return SelectedPage(d, "cntMoreBtnTab") == 1; }));
            // nothing stored matched: the number alone keeps the results page
            EXPECT_EQ(SelectedPage(d, "MainWnd_sercRetTab"), c.offered ? 0 : 2);
            // Leaves only the body. Run then finds the window still open and cancels it.
            if (!c.offered)
                return;
            auto* row = d.Find("SearchMobileListElement");
            auto* option = static_cast<COptionUI*>(d.GetManager()->FindSubControlByName(row, "select"));
            option->Selected(true);
            // The number is kept just as it was typed, prefix included, under kind 128.
            EXPECT_EQ(*p->selection, (stSelection{{128, c.text}}));
            EXPECT_EQ(d.GetText("Title"), "已选择 1 个成员");
            // The text is a plain character pointer, so one side is made a string to compare
            // contents rather than addresses. One picture is enough for the five cases.
            if (c.text == std::string("13812345678"))
                EXPECT_TRUE(d.SaveDocGrab("select-user-meeting"));
        });
    }
}

TEST_F(SelectUserWndTest, RoomsOfTheTwoGroupKindsAreShownAndChosen) {
    // One room of each type from 0 to 3. Types 1 and 2 are the two that should be offered.
    for (int type : {0, 1, 2, 3}) {
        auto room = std::make_shared<stMUCRoomInfo>();
        room->jid = "r" + std::to_string(type) + "@conference.z";
        room->subject = "群" + std::to_string(type);
        room->type = type;
        fakes.rooms.storedRooms.push_back(room);
    }
    auto p = Param(0x2F);
    Run(p, [&](CSelectUserWnd&, CTestDriver& d) {
        // The stored rooms are asked for once, while the window opens and before their tab is
        // selected.
        EXPECT_EQ(fakes.rooms.roomQueries, 1);
        static_cast<COptionUI*>(d.Find("MucRoom"))->Selected(true);  // the rooms' tab
        auto* tree = static_cast<CTreeViewUI*>(d.Find("MucRoomTree"));
        ASSERT_NE(tree, nullptr);
        // the other kinds stay hidden, also once their group is opened
        auto* discussion = static_cast<CTreeNodeUI*>(d.Find("DiscussionRoom"));
        ASSERT_NE(discussion, nullptr);
        EXPECT_FALSE(discussion->IsExpanded());
        EXPECT_FALSE(discussion->IsVisible());
        // Opening the hidden group must not bring its rooms into view, which the map below checks.
        discussion->Expand(true);
        std::map<std::string, bool> shown;
        COptionUI* select = nullptr;
        for (int i = 0; i < tree->GetCount(); ++i) {
            CControlUI* row = tree->GetItemAt(i);
            // The tree also holds the group nodes. Only rows of this name are rooms.
            if (row->GetName() != "MucRoom")
                continue;
            // Keyed by jid, so the comparison covers which rooms have a row as well as which are
            // visible. Hidden rooms do have one.
            shown[row->GetUserData()] = row->IsVisible();
            if (row->GetUserData() == "r2@conference.z")
                select = static_cast<COptionUI*>(d.GetManager()->FindSubControlByName(row, "select"));
        }
        EXPECT_EQ(shown, (std::map<std::string, bool>{{"r0@conference.z", false},
                                                      {"r1@conference.z", true},
                                                      {"r2@conference.z", true},
                                                      {"r3@conference.z", false}}));
        ASSERT_NE(select, nullptr);
        select->Selected(true);
        // A room is entered under kind 4 with its full jid.
        EXPECT_EQ(*p->selection, (stSelection{{4, "r2@conference.z"}}));
        EXPECT_EQ(RowIds(d, "selectedList"), (std::vector<std::string>{"r2@conference.z"}));
        EXPECT_TRUE(d.SaveDocGrab("select-user-rooms"));
    });
}

namespace {

// A phone contact and its card (name, first mobile number); stored unless only found.
std::shared_ptr<stPhoneContactStruct> AddPhoneContact(FakeContactService& contacts, const std::string& name,
                                                      const std::string& phonetic, const std::string& number,
                                                      const std::string& profileId = {}, bool stored = true) {
    auto contact = std::make_shared<stPhoneContactStruct>();
    // The id is made from the number, so contacts with different numbers stay apart.
    contact->luid = "L" + number;
    contact->name = name;
    contact->phoneticize = phonetic;
    contact->primaryProfileID = profileId;
    // The contact itself holds no number. This text is the key under which the fake finds the
    // card, and the number is read from there.
    contact->detailInfo = "card " + number;
    stContactCard card;
    card.name = name;
    card.entries[stContactCard::kPhone] = {{"mobile", number}};
    contacts.cards[contact->detailInfo] = card;
    // A contact that is only found by a search is kept out of the stored list but still has its
    // card, without which its row would have no number.
    if (stored)
        contacts.stored.push_back(contact);
    return contact;
}

std::unique_ptr<std::vector<std::shared_ptr<stPhoneContactStruct>>> PhoneFound(
    FakeContactService& contacts, const std::vector<std::string>& numbers) {
    auto list = std::make_unique<std::vector<std::shared_ptr<stPhoneContactStruct>>>();
    // Names end in the last two digits of the number: 13800000101 becomes 手机01. A number needs at
    // least two characters, as the subtraction would wrap around for a shorter one.
    for (const std::string& n : numbers)
        list->push_back(AddPhoneContact(contacts, "手机" + n.substr(n.size() - 2), "", n, {}, false));
    return list;
}

}  // namespace

TEST_F(SelectUserWndTest, PhoneContactsAreListedByKeyAndFoundInMeetingMode) {
    // This member's number ends in 61, and two of the contacts below are tied to the member.
    auto member = std::make_shared<stMemberSummary>();
    member->profileid = 61;
    member->mobile = "13800000061";
    fakes.org.members["61"] = member;
    AddPhoneContact(fakes.contacts, "9号仓库", "", "13800000009");
    AddPhoneContact(fakes.contacts, "张三", "zhang san", "13800000061", "61");
    AddPhoneContact(fakes.contacts, "Bob", "", "13800000002");
    // Tied to member 61 but with a different number on its card, which separates a filter on the
    // member's number from one on the card's.
    AddPhoneContact(fakes.contacts, "已排除", "yi pai chu", "13800000077", "61");
    auto p = Param(0x30E);
    p->filterNames = {"13800000077"};  // not a member's number: the contact stays
    p->selection->emplace(128, "13800000102");
    Run(p, [&](CSelectUserWnd& wnd, CTestDriver& d) {
        EXPECT_TRUE(d.IsVisible("MobileContact"));
        // The order follows the pinyin, or the name where there is none: Bob, yi, zhang. The name
        // starting with a digit comes after the letters.
        EXPECT_EQ(RowIds(d, "MobileContactList"),
                  (std::vector<std::string>{"13800000002", "13800000077", "13800000061", "13800000009"}));
        static_cast<COptionUI*>(d.Find("MobileContact"))->Selected(true);
        EXPECT_EQ(SelectedPage(d, "PageSwitch"), 4);
        RowOption(d, "MobileContactList", "13800000002")->Selected(true);
        EXPECT_TRUE(p->IsSelected("13800000002"));
        // The number chosen beforehand, which no stored contact has, counts along with Bob.
        EXPECT_EQ(d.GetText("SelectedTip"), "已选人数（2）");
        EXPECT_TRUE(d.SaveDocGrab("select-user-phone-contacts"));

        // the search asks the stored phone contacts too, page by page
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsEnabled("SearchEdit"); }));
        ASSERT_TRUE(d.Type("SearchEdit", "手机"));
        // Two requests are expected, one for phone contacts and one for members, so the wait is
        // for both before the first is looked at.
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return fakes.search.stored.size() >= 2; }));
        EXPECT_EQ(fakes.search.stored.front(),
                  (FakeSearchService::Stored{StoreSearch::PhoneContacts, "手机", 1}));
        // Five numbers are a full page, so more may be asked for. 13800000102 is the one chosen
        // before opening.
        PostPayloadMessage<MSG_SEARCH_PHONE_CONTACTS_RESULT>(
            wnd.GetHWND(), PhoneFound(fakes.contacts, {"13800000101", "13800000102", "13800000103",
                                                       "13800000104", "13800000105"}));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return RowIds(d, "SearchMobileContactList").size() == 5; }));
        EXPECT_TRUE(d.IsVisible("SearchMobileContactResult"));
        EXPECT_TRUE(d.IsEnabled("SearchMoreMobileContact"));
        EXPECT_TRUE(RowOption(d, "SearchMobileContactList", "13800000102")->IsSelected());  // chosen already
        EXPECT_FALSE(RowOption(d, "SearchMobileContactList", "13800000101")->IsSelected());
        // nothing else matched: the phone contacts keep the results page
        PostPayloadMessage<MSG_SEARCH_MEMBERS_RESULT>(wnd.GetHWND(), Found(1, 0));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return SelectedPage(d, "cntMoreBtnTab") == 1; }));
        EXPECT_EQ(SelectedPage(d, "MainWnd_sercRetTab"), 0);

        d.Wheel("SearchMobileContactList", -10);
        // Asks for page 2 of the phone contacts alone, apart from the paging of the members.
        ASSERT_TRUE(d.Click("SearchMoreMobileContact"));
        EXPECT_EQ(fakes.search.stored.back(),
                  (FakeSearchService::Stored{StoreSearch::PhoneContacts, "手机", 2}));
        // a short second page: appended, a number listed already once
        PostPayloadMessage<MSG_SEARCH_PHONE_CONTACTS_RESULT>(
            wnd.GetHWND(), PhoneFound(fakes.contacts, {"13800000105", "13800000106"}));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return RowIds(d, "SearchMobileContactList").size() == 6; }));
        EXPECT_FALSE(d.IsEnabled("SearchMoreMobileContact"));
        EXPECT_EQ(d.GetText("SearchMoreMobileContact"), "无更多结果");
        RowOption(d, "SearchMobileContactList", "13800000106")->Selected(true);
        EXPECT_TRUE(p->IsSelected("13800000106"));
        // released from the chosen list: unchecked in the results as well
        for (int i = 0; i < static_cast<CListUI*>(d.Find("selectedList"))->GetCount(); ++i) {
            CControlUI* row = static_cast<CListUI*>(d.Find("selectedList"))->GetItemAt(i);
            if (row->GetUserData() == "13800000106")
                d.GetManager()->SendNotify(d.GetManager()->FindSubControlByName(row, "deleteBtn"), "click");
        }
        EXPECT_FALSE(p->IsSelected("13800000106"));
        EXPECT_FALSE(RowOption(d, "SearchMobileContactList", "13800000106")->IsSelected());
    });
    // a contact whose member's number is excluded is not listed
    p = Param(0x30E);
    // The filter names the number of member 61. Both contacts tied to that member go, also the one
    // whose card shows 13800000077.
    p->filterNames = {"13800000061"};
    Run(p, [&](CSelectUserWnd&, CTestDriver& d) {
        EXPECT_EQ(RowIds(d, "MobileContactList"), (std::vector<std::string>{"13800000002", "13800000009"}));
    });
}

TEST_F(SelectUserWndTest, LiveClassMembersAreFoundPageByPage) {
    // The account's jid has a resource and the found members only a bare id, so "me" has to be
    // recognised across the two forms.
    fakes.account.ownJid = "me@z/pc";
    auto member = [](const std::string& id) {
        auto m = std::make_shared<stTavloMember>();
        m->profileid = id;
        m->name = "学生" + id;
        return m;
    };
    // The first page holds five answers, one of them the account itself. The second holds one new
    // member and repeats 71.
    fakes.liveClasses.found[0] = {member("71"), member("72"), member("73"), member("74"), member("me")};
    fakes.liveClasses.found[1] = {member("75"), member("71")};
    auto p = Param(0x2F);
    p->filterNames = {"me@z"};
    // A live-class member is chosen under the bare id, without a domain.
    p->selection->emplace(1, "72");
    Run(p, [&](CSelectUserWnd&, CTestDriver& d) {
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsEnabled("SearchEdit"); }));
        ASSERT_TRUE(d.Type("SearchEdit", "学生"));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return !fakes.liveClasses.requests.empty(); }));
        // These pages are counted from 0, unlike those of the stored search, and five are asked
        // for at a time.
        EXPECT_EQ(fakes.liveClasses.requests.back(), "search 学生 0 5");
        // the signed-in account is left out; a chosen member shows checked
        EXPECT_EQ(RowIds(d, "searchTavlomemberList"), (std::vector<std::string>{"74", "73", "72", "71"}));
        EXPECT_TRUE(d.IsVisible("search_tavlo"));
        EXPECT_TRUE(RowOption(d, "searchTavlomemberList", "72")->IsSelected());
        // Only four rows are shown, yet the service sent a full five, so more is still offered.
        EXPECT_TRUE(d.IsEnabled("searchTavloMoreBtn"));
        // The list is exactly as high as its four rows of 34.
        EXPECT_EQ(d.GetPos("searchTavlomemberList").bottom - d.GetPos("searchTavlomemberList").top, 4 * 34);
        // the live-class members alone keep the results page
        PostPayloadMessage<MSG_SEARCH_MEMBERS_RESULT>(d.GetManager()->GetPaintWindow(), Found(1, 0));
        ASSERT_TRUE(CTestDriver::WaitFor([&] { return SelectedPage(d, "cntMoreBtnTab") == 1; }));
        EXPECT_EQ(SelectedPage(d, "MainWnd_sercRetTab"), 0);
        d.Wheel("searchTavlomemberList", -10);
        ASSERT_TRUE(d.Click("searchTavloMoreBtn"));
        EXPECT_EQ(fakes.liveClasses.requests.back(), "search 学生 1 5");
        // 75 goes in at the top, and the repeated 71 does not get a second row.
        EXPECT_EQ(RowIds(d, "searchTavlomemberList"),
                  (std::vector<std::string>{"75", "74", "73", "72", "71"}));
        // Two answers to a request for five mean that there is no further page.
        EXPECT_FALSE(d.IsEnabled("searchTavloMoreBtn"));
        RowOption(d, "searchTavlomemberList", "75")->Selected(true);
        EXPECT_TRUE(p->IsSelected("75"));
    });
}

TEST_F(SelectUserWndTest, TheMeetingTitlesPromptShowsWhileTheBoxIsEmpty) {
    // dark pixels inside the box's border
    auto drawn = [](CTestDriver& d) {
        // Looks at the drawn picture because the prompt is not part of the box's text. Three
        // pixels on each side are left out so that the border is not counted, and a pixel counts
        // as dark below a grey value of 200.
        const QImage grab = d.GrabControl("titleEdt");
        int dark = 0;
        for (int y = 3; y < grab.height() - 3; ++y)
            for (int x = 3; x < grab.width() - 3; ++x)
                dark += qGray(grab.pixel(x, y)) < 200;
        return dark;
    };
    auto p = Param(0x30E);
    int result = Run(p, [&](CSelectUserWnd&, CTestDriver& d) {
        ASSERT_TRUE(d.IsVisible("createMeetingtitle"));
        // With the box empty, more than 20 dark pixels can only come from the prompt.
        EXPECT_GT(drawn(d), 20);  // "视频会议"
        ASSERT_TRUE(d.Type("titleEdt", "周会"));
        // The text is just what was typed, with nothing of the prompt in it.
        EXPECT_EQ(d.GetText("titleEdt"), "周会");
        // Someone has to be chosen, since confirm is disabled without a choice.
        RowOption(d, "SessionList", "11@z")->Selected(true);
        EXPECT_TRUE(d.Click("ConfirmBtn"));
    });
    EXPECT_EQ(result, 6);
    // On confirming, the typed title reaches the caller through the shared parameter.
    EXPECT_EQ(p->meetingTitle, "周会");
}
