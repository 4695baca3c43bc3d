// The meeting records page on the main window's controls (built from the skins, no window) over
// a record manager that keeps its requests: groups and counts, follow-up pages, running meetings
// on top of the session list, a deleted running meeting in a batch, the details page.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/MsgPayloads.h"
#include "Meeting/MeetingRecordUI.h"
#include "Records/MeetingEvents.h"
#include "Services/ClientWindows.h"
#include "SessionList/SessionList.h"
#include "WindowParts/PageHost.h"
#include "dui/UIlib.h"
#include "kernova/IMeetingRecordManager.h"
#include "testing/EventLoop.h"
#include "testing/FakeServices.h"
#include "testing/FakeWindows.h"
#include "win/WinUser.h"

#include <QObject>

using namespace DuiLib;

namespace {

class KeptRecordManager : public IMeetingRecordManager {
public:
    void getMeetingRecord(int status, int offset, int count, OnGetMeetingRecordResult* result) override {
        asked.push_back(std::to_string(status) + "," + std::to_string(offset) + "," + std::to_string(count));
        records.push_back(result);
    }
    void getMeetingMember(const std::string& id, int, int count, OnGetMeetingMemberResult* result) override {
        asked.push_back("members " + id + "," + std::to_string(count));
        members.push_back(result);
    }
    void getMeetingInfo(const std::vector<std::string>&, OnGetMeetingInfoResult*) override {}
    void modifyMeetingInfo(const std::string&, const std::string&, const std::map<std::string, std::string>&,
                           CVT::OnResult*, bool) override {}
    void setListener(IMeetingRecordListener*) override {}
    void searchMeetingRecord(const std::string&, int, int, int, OnSearchMeetingRecordResult*) override {}
    // a core going away fails what it still holds
    ~KeptRecordManager() {
        for (auto* r : records)
            if (r)
                r->onFailure(22, "");
        for (auto* r : members)
            if (r)
                r->onFailure(22, "");
    }
    void AnswerRecords(size_t i, const std::vector<CVT::MeetingRecord>& page) {
        records[i]->onSuccess(page);
        records[i] = nullptr;
    }
    void AnswerMembers(size_t i, const std::string& id, const std::vector<CVT::MeetingMember>& page) {
        members[i]->onSuccess(id, page);
        members[i] = nullptr;
    }
    std::vector<std::string> asked;
    std::vector<OnGetMeetingRecordResult*> records;
    std::vector<OnGetMeetingMemberResult*> members;
};

class RecordPageWindows : public CFakeClientWindows {
public:
    void EnterMeeting(const std::string& id, int role) override {
        entered.push_back(id + " " + std::to_string(role));
    }
    void StartMeetingWith(const std::map<CVT::Account, int>& members, const std::string& subject) override {
        std::string line;
        for (const auto& [account, value] : members)
            line += account.account + ":" + std::to_string(account.kind) + "=" + std::to_string(value) + " ";
        started.push_back(line + subject);
    }
    bool IsMeetingWndOpen() override { return open; }
    bool open = false;
    std::vector<std::string> entered;
    std::vector<std::string> started;
};

class RecordsMeetingService : public FakeMeetingService {
public:
    IMeetingRecordManager* MeetingRecordManager() override { return &manager; }
    KeptRecordManager manager;
};

CVT::MeetingRecord Record(const std::string& id, const std::string& tag, int64_t start, int status = 0) {
    CVT::MeetingRecord r;
    r.idMeeting = id;
    r.tag = tag;
    r.subject = "周会";
    r.creator = "u1002@z";
    r.startTime = start;
    r.endTime = start + 90;
    r.status = status;
    r.relevance = 1;
    r.memberCount = 3;
    return r;
}

constexpr const char* kControls = R"(<Window><VerticalLayout>
  <Label name="nosessionTip"/><SessionList name="listsessions"/>
  <Label name="noMeetingTip"/><List name="listMeetingRecord"/>
  <TabLayout name="switch"/><TabLayout name="tabHeadMiddle"/>
  <TabLayout name="right"><Control/><Control/><Control/><Control/></TabLayout>
  <TabLayout name="tabChatLayout"/><Label name="meetingDetailTitle"/><TabLayout name="meetingDetails"/>
</VerticalLayout></Window>)";

// The main window's session list, which finds its rows by their user data.
class SessionListMaker : public IDialogBuilderCallback {
public:
    CControlUI* CreateControl(const std::string& cls) override {
        return cls == "SessionList" ? new CSessionList : nullptr;
    }
};

// The main window, which hands its messages to the page as the program does.
class MainWndForward : public IWindowProc {
public:
    explicit MainWndForward(CPageHost& host) : m_host(host) { hwnd = RegisterWindowHandle(&context, this); }
    ~MainWndForward() override { DestroyWindowHandle(hwnd); }
    LRESULT WindowProc(HWND, UINT msg, WPARAM w, LPARAM l) override {
        LRESULT result = 0;
        m_host.Dispatch(msg, w, l, &result);
        return result;
    }
    QObject context;
    HWND hwnd = nullptr;

private:
    CPageHost& m_host;
};

class MeetingRecordPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../skin/");
        CDialogBuilder builder;
        SessionListMaker maker;
        CControlUI* root = builder.Create(kControls, nullptr, &maker, &pm);
        ASSERT_NE(root, nullptr);
        pm.AttachDialog(root);
        fakes.account.ownJid = "u1001@z/pc_win";
        fakes.org.names["u1002"] = "Bob";
        auto bob = std::make_shared<stMemberSummary>();
        bob->jid = "u1002@z";
        bob->name = "Bob";
        fakes.org.members["u1002"] = bob;
        services = fakes.Bundle();
        services.meetings = &meetings;
        services.windows = &windows;
        host = std::make_unique<CPageHost>(nullptr, &pm, [](const std::string&) {});
        page = std::make_unique<CMeetingRecordUI>(*host, services);
        page->InitPage();
        records = static_cast<CListUI*>(pm.FindControl("listMeetingRecord"));
        sessions = static_cast<CListUI*>(pm.FindControl("listsessions"));
    }
    void TearDown() override {
        page.reset();
        host.reset();
    }
    // Selects the list's first element; the one details page it opened, or null.
    CContainerUI* OpenDetails(CListUI* list) {
        list->SelectItem(0);
        TNotifyUI select;
        select.sType = "itemselect";
        select.pSender = list;
        EXPECT_TRUE(page->Notify(select));
        auto* details = static_cast<CTabLayoutUI*>(pm.FindControl("meetingDetails"));
        return details && details->GetCount() == 1 ? static_cast<CContainerUI*>(details->GetItemAt(0))
                                                   : nullptr;
    }
    std::string Text(CControlUI* item, const char* name) {
        auto* box = dynamic_cast<CContainerUI*>(item);
        CControlUI* c = box ? box->FindSubControl(name) : nullptr;
        return c ? c->GetText() : std::string("<none>");
    }

    CPaintManagerUI pm;
    FakeServices fakes;
    RecordsMeetingService meetings;
    RecordPageWindows windows;
    ClientServices services;
    std::unique_ptr<CPageHost> host;
    std::unique_ptr<CMeetingRecordUI> page;
    CListUI* records = nullptr;
    CListUI* sessions = nullptr;
};

}  // namespace

// The page asks running meetings, then ended ones, 20 at a time; a page of 20 that forms fewer
// than 20 groups asks the next at the count held; a meeting delivered twice counts once; the
// groups are newest first with their counts.
TEST_F(MeetingRecordPageTest, PagesOfRecordsFormGroupsNewestFirst) {
    EXPECT_TRUE(meetings.manager.asked.empty());
    LRESULT result = 0;
    EXPECT_TRUE(host->Dispatch(MSG_MEETING_RECORDS_DUE, 0, 0, &result));
    const std::vector<std::string> first{"1,0,20", "0,0,20"};
    EXPECT_EQ(meetings.manager.asked, first);
    const int64_t now = std::time(nullptr);
    std::vector<CVT::MeetingRecord> page20;
    for (int i = 0; i < 20; ++i)
        page20.push_back(
            Record("m" + std::to_string(i), i < 18 ? "weekly" : "t" + std::to_string(i), now - 1000 + i));
    page->OnMeetingRecords(page20);
    ASSERT_EQ(records->GetCount(), 3);
    EXPECT_EQ(meetings.manager.asked.back(), "0,20,20");
    EXPECT_EQ(records->GetItemAt(0)->GetName(), "m19");
    CControlUI* weekly = records->GetItemAt(2);
    EXPECT_EQ(weekly->GetName(), "m17");
    EXPECT_EQ(Text(weekly, "userName"), "周会 (18)");
    EXPECT_EQ(Text(weekly, "message"), "[视频呼入] 发起人：Bob");

    // again by a batch of changes: no second count; a short page asks nothing more
    page->RefreshRunningMeetings({Record("m3", "weekly", now - 997)});
    EXPECT_EQ(Text(records->GetItemAt(2), "userName"), "周会 (18)");
    const size_t asked = meetings.manager.asked.size();
    page->OnMeetingRecords({Record("old", "weekly", now - 5000)});
    EXPECT_EQ(meetings.manager.asked.size(), asked);
    EXPECT_EQ(Text(records->GetItemAt(2), "userName"), "周会 (19)");
}

// A running meeting is pinned on top of the session list and takes a rename (its row and its open
// details page); a batch whose deleted running meeting comes first still applies the rest, and the
// list stays sorted.
TEST_F(MeetingRecordPageTest, RunningMeetingsAndABatchWithADeletedMeetingFirst) {
    const int64_t now = std::time(nullptr);
    CVT::MeetingRecord running = Record("r1", "R", now - 60, 1);
    running.subject = "项目例会";
    running.resource = "android";
    running.relevance = 0;
    page->OnMeetingRecords({running});
    ASSERT_EQ(sessions->GetCount(), 1);
    EXPECT_EQ(sessions->GetItemAt(0)->GetUserData(), "r1@meeting.z");
    EXPECT_EQ(Text(sessions->GetItemAt(0), "userName"), "项目例会");
    EXPECT_EQ(Text(sessions->GetItemAt(0), "message"), "<c #3EADF5>[进行中] <c><c #808080>发起人:Bob<c>");
    // the host renamed it, its details page open; another meeting's rename changes nothing here
    sessions->SelectItem(0);
    TNotifyUI select;
    select.sType = "itemselect";
    select.pSender = sessions;
    EXPECT_TRUE(page->Notify(select));
    EXPECT_EQ(pm.FindControl("meetingDetailTitle")->GetText(), "项目例会");
    page->UpdateMeetingSubject("r1", "项目周会");
    page->UpdateMeetingSubject("r9", "x");
    EXPECT_EQ(Text(sessions->GetItemAt(0), "userName"), "项目周会");
    EXPECT_EQ(pm.FindControl("meetingDetailTitle")->GetText(), "项目周会");

    CVT::MeetingRecord deleted = running;
    deleted.flag = "2";
    page->RefreshRunningMeetings({deleted, Record("e1", "A", now - 500), Record("e2", "B", now - 100)});
    EXPECT_EQ(sessions->GetCount(), 0);
    ASSERT_EQ(records->GetCount(), 2);
    EXPECT_EQ(records->GetItemAt(0)->GetName(), "e2");
}

// A running meeting whose member answer holds two people keeps its subject and icon when its
// details open; a two-party call the user started is named by the other party once its members come.
TEST_F(MeetingRecordPageTest, AMeetingOfTwoKeepsItsNameAndACallTakesTheOtherPartys) {
    const int64_t now = std::time(nullptr);
    CVT::MeetingRecord meeting = Record("m1", "M", now - 60, 1);
    meeting.subject = "Tavlo demo meeting";
    meeting.memberCount = 0;  // the running meeting's record names no count
    CVT::MeetingRecord call = Record("c1", "C", now - 30, 1);
    call.creator = "u1001@z";
    call.memberCount = 2;
    page->OnMeetingRecords({meeting, call});
    ASSERT_EQ(sessions->GetCount(), 2);
    auto* list = dynamic_cast<CSessionList*>(sessions);
    CControlUI* meetingRow = list->FindSessionItem("m1@meeting.z");
    CControlUI* callRow = list->FindSessionItem("c1@meeting.z");
    ASSERT_NE(meetingRow, nullptr);
    ASSERT_NE(callRow, nullptr);
    auto picture = [&](CControlUI* row) {
        auto* avatar =
            dynamic_cast<CButtonUI*>(static_cast<CContainerUI*>(row)->FindSubControl("userAvatar"));
        return avatar ? avatar->GetNormalImage() : std::string();
    };
    CVT::MeetingMember alice, bob;
    alice.jid = "u1001@z/pc_win";
    alice.role = 1;
    bob.jid = "u1002@z/pc_win";
    // the meeting's details open and its members come
    sessions->SelectItem(sessions->GetItemIndex(meetingRow));
    TNotifyUI select;
    select.sType = "itemselect";
    select.pSender = sessions;
    EXPECT_TRUE(page->Notify(select));
    page->OnMeetingMembers("m1", {alice, bob});
    EXPECT_EQ(Text(meetingRow, "userName"), "Tavlo demo meeting");
    EXPECT_EQ(picture(meetingRow), meeting_records::kMeetingIcon);
    // the call: its other party
    const auto& asked = meetings.manager.asked;
    EXPECT_NE(std::find(asked.begin(), asked.end(), "members c1,2"), asked.end());
    page->OnMeetingMembers("c1", {alice, bob});
    EXPECT_EQ(Text(callRow, "userName"), "Bob");
    EXPECT_NE(picture(callRow), meeting_records::kMeetingIcon);
}

// Each running meeting's row is found by its own user data, however many run and in whichever
// order they go.
TEST_F(MeetingRecordPageTest, EveryRunningMeetingIsFoundInTheSessionList) {
    auto* list = dynamic_cast<CSessionList*>(sessions);
    ASSERT_NE(list, nullptr);
    const int64_t now = std::time(nullptr);
    page->OnMeetingRecords(
        {Record("r1", "A", now - 60, 1), Record("r2", "B", now - 50, 1), Record("r3", "C", now - 40, 1)});
    ASSERT_EQ(sessions->GetCount(), 3);
    for (const char* id : {"r1", "r2", "r3"}) {
        CControlUI* row = list->FindSessionItem(std::string(id) + "@meeting.z");
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->GetName(), id);
    }
    page->RemoveRunningMeeting("r2");
    EXPECT_EQ(list->FindSessionItem("r2@meeting.z"), nullptr);
    ASSERT_NE(list->FindSessionItem("r3@meeting.z"), nullptr);
    page->RemoveRunningMeeting("r3");
    ASSERT_NE(list->FindSessionItem("r1@meeting.z"), nullptr);
    EXPECT_EQ(list->FindSessionItem("r1@meeting.z")->GetName(), "r1");
    // a selected running row opens that meeting's details
    sessions->SelectItem(0);
    TNotifyUI select;
    select.sType = "itemselect";
    select.pSender = sessions;
    EXPECT_TRUE(page->Notify(select));
    EXPECT_EQ(pm.FindControl("meetingDetailTitle")->GetUserData(), "r1");
}

// Selecting a group opens its details: the creator, the records by day, the members asked and shown
// host first; a second selection re-selects the page.
TEST_F(MeetingRecordPageTest, TheDetailsPageOfAGroup) {
    const int64_t now = std::time(nullptr);
    page->OnMeetingRecords({Record("a", "A", now - 120), Record("b", "A", now - 60)});
    ASSERT_EQ(records->GetCount(), 1);
    records->SelectItem(0);
    TNotifyUI select;
    select.sType = "itemselect";
    select.pSender = records;
    EXPECT_TRUE(page->Notify(select));
    EXPECT_EQ(pm.FindControl("meetingDetailTitle")->GetText(), "周会");
    auto* details = static_cast<CTabLayoutUI*>(pm.FindControl("meetingDetails"));
    ASSERT_EQ(details->GetCount(), 1);
    auto* detailsPage = static_cast<CContainerUI*>(details->GetItemAt(0));
    EXPECT_EQ(Text(detailsPage, "Veltismeeting_who"), "Bob");
    auto* lines = static_cast<CContainerUI*>(detailsPage->FindSubControl("detailsLst"));
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->GetCount(), 4);  // spacer, "今天", two lines
    EXPECT_EQ(meetings.manager.asked.back(), "members b,-1");

    CVT::MeetingMember bob, alice, phone;
    bob.jid = "u1002@z/pc_win";
    alice.jid = "u1001@z/pc_win";
    alice.role = 1;
    phone.phone = "13900000000";
    phone.is_phone_entered = 1;
    page->OnMeetingMembers("b", {bob, alice, phone, phone});
    auto* tiles = static_cast<CContainerUI*>(detailsPage->FindSubControl("VeltisMeeting_MemberList"));
    ASSERT_EQ(tiles->GetCount(), 3);
    EXPECT_EQ(tiles->GetItemAt(0)->GetName(), "u1001@z");
    EXPECT_EQ(static_cast<CTabLayoutUI*>(
                  static_cast<CContainerUI*>(tiles->GetItemAt(0))->FindSubControl("rightUpperIconTab"))
                  ->GetCurSel(),
              1);
    EXPECT_EQ(tiles->GetItemAt(2)->GetUserData(), "13900000000");
    EXPECT_EQ(static_cast<CContainerUI*>(tiles->GetItemAt(2))->FindSubControl("memberIcon")->GetBkImage(),
              "Meeting/SwitchToTel.png");
    EXPECT_TRUE(detailsPage->FindSubControl("VeltisMeeting_startMeetingBtn")->IsEnabled());
    page->SetHostMark("b", "u1002@z/pc_win");
    EXPECT_EQ(static_cast<CTabLayoutUI*>(
                  static_cast<CContainerUI*>(tiles->GetItemAt(0))->FindSubControl("rightUpperIconTab"))
                  ->GetCurSel(),
              0);
    EXPECT_EQ(static_cast<CTabLayoutUI*>(
                  static_cast<CContainerUI*>(tiles->GetItemAt(1))->FindSubControl("rightUpperIconTab"))
                  ->GetCurSel(),
              1);

    EXPECT_TRUE(page->Notify(select));
    EXPECT_EQ(details->GetCount(), 1);

    // "发起会议": the page's members, users by JID, the telephone member by number, and the subject
    TNotifyUI click;
    click.sType = "click";
    click.pSender = detailsPage->FindSubControl("VeltisMeeting_startMeetingBtn");
    EXPECT_TRUE(page->OnClick(click));
    EXPECT_EQ(windows.started, std::vector<std::string>{"13900000000:3=1 u1001@z:0=0 u1002@z:0=0 周会"});
}

// The meeting window's copies of its events: the user's place taken on another terminal (7, 16)
// offers the move to this computer on the running meeting's details page; the user removed (9)
// drops the running meeting from the session list.
TEST_F(MeetingRecordPageTest, TheMeetingWindowsTakeOverAndRemovalReachTheRunningMeeting) {
    windows.open = true;
    CVT::MeetingRecord running = Record("r1", "R", std::time(nullptr) - 60, 1);
    running.resource = "pc_win";
    running.relevance = 0;
    running.role = 1;
    CVT::MeetingRecord other = running;
    other.idMeeting = "r2";
    page->OnMeetingRecords({other, running});
    ASSERT_EQ(sessions->GetCount(), 2);
    ASSERT_EQ(sessions->GetItemAt(0)->GetName(), "r1");
    CContainerUI* detailsPage = OpenDetails(sessions);
    ASSERT_NE(detailsPage, nullptr);
    auto* right = static_cast<CTabLayoutUI*>(pm.FindControl("right"));
    EXPECT_EQ(right->GetCurSel(), 0);
    auto* buttons = static_cast<CTabLayoutUI*>(detailsPage->FindSubControl("BtnTab"));
    EXPECT_EQ(buttons->GetCurSel(), 1);

    MainWndForward main(*host);
    auto post = [&](MeetingEventCode code) {
        auto event = std::make_unique<stMeetingEvent>();
        event->meetingId = "r1";
        ASSERT_TRUE(
            PostPayloadMessage<MSG_MEETING_EVENT>(main.hwnd, std::move(event), static_cast<LPARAM>(code)));
        vt::test::PumpFor(std::chrono::milliseconds(30));
    };
    for (MeetingEventCode code : {MeetingEventCode::Replaced, MeetingEventCode::PhoneReplaced}) {
        buttons->SelectItem(1);
        post(code);
        EXPECT_EQ(buttons->GetCurSel(), 2);
        EXPECT_EQ(detailsPage->FindSubControl("VeltisMeeting_ToPCMeetingBtn")->GetUserData(), "r1");
    }
    TNotifyUI click;
    click.sType = "click";
    click.pSender = detailsPage->FindSubControl("VeltisMeeting_ToPCMeetingBtn");
    EXPECT_TRUE(page->OnClick(click));
    EXPECT_EQ(windows.entered, std::vector<std::string>{"r1 1"});
    post(MeetingEventCode::Removed);
    ASSERT_EQ(sessions->GetCount(), 1);
    EXPECT_EQ(sessions->GetItemAt(0)->GetName(), "r2");
    // its details page is no more found, the empty page shows instead
    EXPECT_EQ(detailsPage->GetName(), "r1/del");
    EXPECT_EQ(right->GetCurSel(), 3);
}

// A creator not cached yet shows the placeholder until a member summary arrives, or the
// organisation page has cached the stored members.
TEST_F(MeetingRecordPageTest, PendingNamesAreResolvedWhenTheProfileArrives) {
    int n = 0;
    for (UINT arrived : {UINT(MSG_MEMBER_SUMMARY), UINT(MSG_MEMBER_NAMES_CHANGED)}) {
        SCOPED_TRACE(arrived);
        const std::string creator = "u100" + std::to_string(3 + n);
        CVT::MeetingRecord r = Record("c" + std::to_string(++n), "C", std::time(nullptr) - 60 + n);
        r.creator = creator + "@z";
        page->OnMeetingRecords({r});
        ASSERT_GE(records->GetCount(), 1);
        EXPECT_EQ(Text(records->GetItemAt(0), "message"), "[视频呼入] 发起人：名称加载中...");
        auto carol = std::make_shared<stMemberSummary>();
        carol->jid = creator + "@z";
        carol->name = "Carol";
        fakes.org.members[creator] = carol;
        LRESULT result = 0;
        host->Dispatch(arrived, 0, 0, &result);
        EXPECT_EQ(Text(records->GetItemAt(0), "message"), "[视频呼入] 发起人：Carol");
    }
}

// A member the organisation did not know when the members came: the details page's tile takes the
// name and the picture when the profile arrives (MSG_MEMBER_SUMMARY), and a stored picture later
// (MSG_UPDATEAVATAR) reaches the tile and the creator's picture; the members asked again when they
// changed, only for a meeting whose page is open.
TEST_F(MeetingRecordPageTest, TheDetailsPagesMembersTakeTheirProfilesAndPictures) {
    CVT::MeetingRecord r = Record("d1", "D", std::time(nullptr) - 60);
    r.creator = "u1003@z";
    page->OnMeetingRecords({r});
    ASSERT_EQ(records->GetCount(), 1);
    CContainerUI* detailsPage = OpenDetails(records);
    ASSERT_NE(detailsPage, nullptr);
    CVT::MeetingMember carol, bob;
    carol.jid = "u1003@z/pc_win";
    carol.role = 1;
    bob.jid = "u1002@z/pc_win";
    page->OnMeetingMembers("d1", {carol, bob});
    auto* tiles = static_cast<CContainerUI*>(detailsPage->FindSubControl("VeltisMeeting_MemberList"));
    ASSERT_EQ(tiles->GetCount(), 2);
    auto* carolTile = static_cast<CContainerUI*>(tiles->GetItemAt(0));
    ASSERT_EQ(carolTile->GetName(), "u1003@z");
    EXPECT_NE(Text(carolTile, "memberName"), "Carol");

    MainWndForward main(*host);
    auto summary = std::make_unique<stMemberSummary>();
    summary->profileid = 1003;
    summary->jid = "u1003@z";
    summary->name = "Carol";
    fakes.org.avatars["1003"] = "file='carol.png'";
    fakes.org.members["u1003"] = std::make_shared<stMemberSummary>(*summary);
    ASSERT_TRUE(PostPayloadMessage<MSG_MEMBER_SUMMARY>(main.hwnd, std::move(summary)));
    vt::test::PumpFor(std::chrono::milliseconds(30));
    EXPECT_EQ(Text(carolTile, "memberName"), "Carol");
    EXPECT_EQ(carolTile->FindSubControl("memberIcon")->GetBkImage(), "file='carol.png'");
    EXPECT_EQ(Text(detailsPage, "Veltismeeting_who"), "Carol");

    fakes.org.avatars["1003"] = "file='carol2.png'";
    auto avatar = std::make_unique<stAvatarRequest>();
    avatar->ownerKey = "u1003";
    avatar->extra = "carol2.png";
    ASSERT_TRUE(PostPayloadMessage<MSG_UPDATEAVATAR>(main.hwnd, std::move(avatar)));
    vt::test::PumpFor(std::chrono::milliseconds(30));
    EXPECT_EQ(carolTile->FindSubControl("memberIcon")->GetBkImage(), "file='carol2.png'");
    EXPECT_EQ(detailsPage->FindSubControl("Veltismeeting_memberIcon")->GetBkImage(), "file='carol2.png'");
    EXPECT_NE(static_cast<CContainerUI*>(tiles->GetItemAt(1))->FindSubControl("memberIcon")->GetBkImage(),
              "file='carol2.png'");

    const size_t asked = meetings.manager.asked.size();
    page->RequestMeetingMembers("elsewhere");
    EXPECT_EQ(meetings.manager.asked.size(), asked);
    page->RequestMeetingMembers("d1");
    ASSERT_EQ(meetings.manager.asked.size(), asked + 1);
    EXPECT_EQ(meetings.manager.asked.back(), "members d1,-1");
}

// A running meeting the user is in on this computer, reported while no meeting window is open,
// offers to enter again once per report; confirming enters it with its role.
TEST_F(MeetingRecordPageTest, ARunningMeetingLeftOnThisComputerOffersReentryOncePerReport) {
    std::vector<std::string> asked;
    int answer = 0;
    page->SetBox([&](HWND, const std::string& text, const std::string&, int) {
        asked.push_back(text);
        return answer;
    });
    CVT::MeetingRecord left = Record("r9", "R", std::time(nullptr) - 60, 1);
    left.resource = "pc_win";
    left.relevance = 0;
    left.role = 1;
    page->OnMeetingRecords({left});
    EXPECT_EQ(asked, (std::vector<std::string>{"上次会议异常退出，可重新进入"}));
    EXPECT_TRUE(windows.entered.empty());
    answer = 1;
    page->RefreshRunningMeetings({left});
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(windows.entered, (std::vector<std::string>{"r9 1"}));
    EXPECT_EQ(sessions->GetCount(), 1);
    windows.open = true;
    page->RefreshRunningMeetings({left});
    EXPECT_EQ(asked.size(), 2u);
}
