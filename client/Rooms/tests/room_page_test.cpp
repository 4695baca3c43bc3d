// The room page registered with the main window as the program does, over a real client core
// signed in to the scripted service: the group list of the organisation tab, a room's page for
// each own role and room kind, the changes the service pushes, and the settings window it opens.
#include <gtest/gtest.h>

#include <fstream>

#include <QDateTime>

#include "Common/MsgPayloads.h"
#include "Data/DataMgr.h"
#include "Bodies/NormalBody.h"
#include "Face/RichEditEx.h"
#include "Services/FileService.h"
#include "Logic/OrgCache.h"
#include "MainWnd/ChatSlot.h"
#include "Records/MessageKinds.h"
#include "Records/SessionStruct.h"
#include "SessionList/SessionList.h"
#include "Rooms/MUCRoomPage.h"
#include "Rooms/OrgMucRoomUI.h"
#include "RoomsTestWindows.h"
#include "service/GroupService.h"
#include "signedin/SignedInMainWnd.h"
#include "testing/EventLoop.h"

using namespace DuiLib;

namespace {

// Builds a room record by hand for the test that feeds the group list directly, so no service is
// involved. Fields not set here keep their defaults.
stMUCRoomInfo Room(const std::string& jid, int type, uint32_t members, const std::string& subject) {
    stMUCRoomInfo r;
    r.jid = jid;
    r.type = type;
    r.membercount = members;
    r.subject = subject;
    return r;
}

// Member JIDs are put together as user part plus "@z", so the own row on a room's page is found as
// "1001@z".
constexpr char kOwnId[] = "1001";
// The tests serve each of these three JIDs with one fixed type: this one as 2, the organisation
// room as 1 and the discussion group as 0. The type decides the section and which controls the
// page shows.
constexpr char kSelfBuilt[] = "sb100@conference.z";
constexpr char kOrgRoom[] = "og7101gp@conference.z";
constexpr char kTalk[] = "dt200@conference.z";

// Joins the signed-in main window, a driver for clicks and typing, and the factory for the windows
// a room page opens. A test first puts rooms into the service's directory with ServeRoom, then
// brings them into the client with ListRooms, and only then clicks a row through OpenRoom; a row
// has to be listed before it can be clicked.
class RoomPageTest : public mainwndtest::SignedInMainWndTest {
protected:
    RoomPageTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", kOwnId) {}
    void SetUp() override {
        SignedInMainWndTest::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it has to be
        // asked for here; otherwise the driver would be built on a main window that may not exist.
        if (HasFatalFailure())
            return;
        driver = std::make_unique<CTestDriver>(hwnd);
    }
    void TearDown() override {
        // The room windows go first, then the driver, and the main window they work with last.
        // roomWindows is a member of the fixture and would otherwise keep its windows until after
        // the base TearDown had run.
        roomWindows.settings.reset();
        roomWindows.chooser.reset();
        driver.reset();
        SignedInMainWndTest::TearDown();
    }
    ClientWindows& Windows() override { return roomWindows; }
    // Null when the slot holds no page or a page of another class, which is why ListRooms checks
    // it before the tests use it unchecked.
    CMUCRoomPage* Page() { return dynamic_cast<CMUCRoomPage*>(wnd->Pages()->Slot(MainWndSlot::Room)); }
    CControlUI* Find(const std::string& name) { return wnd->GetPaintManager()->FindControl(name); }
    // An overload next to the page accessor above: with a name it gives the selected index of that
    // tab layout. The control must exist, as the result of Find is not checked.
    int Page(const char* tab) { return static_cast<CTabLayoutUI*>(Find(tab))->GetCurSel(); }
    CListUI* List(const char* name) { return static_cast<CListUI*>(Find(name)); }
    // Takes null and gives null for it, and also for a control that is no container, so it can be
    // wrapped around Find. Its own result can still be null when the name is not found.
    static CControlUI* Sub(CControlUI* c, const char* name) {
        auto* box = c ? static_cast<CContainerUI*>(c->GetInterface("Container")) : nullptr;
        return box ? box->FindSubControl(name) : nullptr;
    }

    // Serves a room with the members (user parts with their roles, then plain members up to count).
    void ServeRoom(const std::string& jid, int type, const std::string& subject,
                   std::vector<std::pair<std::string, int>> members, size_t count = 0) {
        // Each access to svc.Directory() in these tests runs inside svc.Locked; keep to that when
        // adding one.
        svc.Locked([&] {
            vt::svc::DirectoryData::Room room;
            room.jid = jid;
            room.name = room.subject = subject;
            room.type = type;
            // Roles as the tests use them: 3 is the owner, 4 an administrator, 2 a plain member.
            for (auto& [user, role] : members)
                room.members.emplace_back(user + "@z", role);
            // Starts at the number of named members, so count is the total and not the number to
            // add. One named member and a count of 5 give 9501 to 9504 as the other four; a count
            // at or below the named members adds nobody.
            for (size_t i = room.members.size(); i < count; ++i)
                room.members.emplace_back(std::to_string(9500 + i) + "@z", 2);
            svc.Directory().rooms.push_back(room);
            // A changed etag marks the room list as new. With the old one the list could count as
            // unchanged, and the added room would not reach the client.
            svc.Directory().roomsEtag += "+";
        });
    }
    // The service's rooms in the group list.
    void ListRooms(int expected) {
        ASSERT_NE(Page(), nullptr);
        // The answer arrives through the window's messages, so the rows can appear only while the
        // loop below is pumped.
        bundle.rooms->QueryRooms(hwnd);
        ASSERT_TRUE(vt::test::PumpUntil([&] {
            // Counts both sections together, since types 1 and 2 go to the first list and type 0
            // to the second. An expected 0 already holds while both lists are empty, so it does
            // not prove that an answer has come.
            return List("departmentUnitList")->GetCount() + List("discusGroupList")->GetCount() == expected;
        }));
    }
    // Opens the room's page from its row and waits for its members.
    void OpenRoom(const std::string& jid, int members) {
        // The rows sit on the group tab, so that tab is brought up before the row is clicked. An
        // ASSERT failing in this helper ends the helper only; the calling test goes on.
        ASSERT_TRUE(driver->Click("group"));
        ASSERT_TRUE(driver->Click(jid));
        // The members come later than the click. If the room shown before has the same number of
        // members, this wait can end at once, and the check of CurrentRoom below is what tells the
        // two rooms apart.
        ASSERT_TRUE(vt::test::PumpUntil([&] { return List("groupMember")->GetCount() == members; }));
        ASSERT_EQ(Page()->CurrentRoom(), jid);
    }
    // What the input would send, as "<kind>:<text>" sections.
    static std::vector<std::string> Sections(CRichEditEx* input) {
        // Reads the input through the same structure a message is sent from, so tokens show up as
        // sections of their own. Text has kind 0 and a mention kind 2: "hi " followed by Bob's
        // token and a space gives "0:hi ", "2:9102@z", "0: ".
        stMsgToSend typed;
        input->GetMsgToSend(typed);
        std::vector<std::string> out;
        for (const auto& s : typed.sections)
            out.push_back(std::to_string(s->kind) + ":" + s->text);
        return out;
    }
    int MarkOf(const std::string& bareJid) {
        // The icon tab in the member's row tells the role: 4 for the owner, 5 for an
        // administrator, 0 for no mark. The row must be on the page, as a missing one is not
        // caught here.
        return static_cast<CTabLayoutUI*>(Sub(Find(bareJid), "rightUpperIconTab"))->GetCurSel();
    }

    // Holds the address of bundle, not a copy. The base class part of the fixture is built before
    // this member, so the address can be taken here.
    roomstest::RoomWindows roomWindows{stCommonWindowsParts{&bundle}};
    std::unique_ptr<CTestDriver> driver;
};

// The organisation service knows a member the client has not stored.
class RoomPageProfilesTest : public RoomPageTest {
protected:
    void AddDeps(stClientDeps&) override {
        // Registered with the scripted service to answer the "operate" requests of the group
        // namespace, and kept in the fixture so that the test can count afterwards what was asked.
        groups = std::make_shared<vt::svc::GroupService>();
        // All values are strings here, the id included; the name is what the member's row has to
        // show in the end.
        groups->AddProfile({{"profile-id", "9102"}, {"user-name", "9102"}, {"name", "陈小雨"}});
        svc.AddHandler("operate", "jabber:iq:group", groups);
    }
    std::shared_ptr<vt::svc::GroupService> groups;
};

// Covers the way from the service to the rows: three rooms, one of each type, are served and then
// fetched in a single query.
TEST_F(RoomPageTest, TheGroupTabListsTheRoomsInTheirSections) {
    ServeRoom(kSelfBuilt, 2, "演示自建群", {{kOwnId, 3}, {"9102", 4}, {"9103", 2}});
    ServeRoom(kOrgRoom, 1, "研发部", {{kOwnId, 3}, {"9102", 2}});
    // One named member and a count of 5, so four are filled in; the row shows the total as "(5)".
    ServeRoom(kTalk, 0, "讨论组", {{kOwnId, 2}}, 5);
    ListRooms(3);
    // The organisation group stands above the self-built one in the shared section, although the
    // self-built one was served first.
    EXPECT_EQ(List("departmentUnitList")->GetItemAt(0)->GetUserData(), kOrgRoom);
    EXPECT_EQ(List("discusGroupList")->GetItemAt(0)->GetUserData(), kTalk);
    EXPECT_EQ(Sub(Find(kTalk), "memberNum")->GetText(), "(5)");
    ASSERT_TRUE(driver->Click("group"));
    EXPECT_TRUE(driver->IsVisible(kSelfBuilt));
    EXPECT_TRUE(driver->SaveDocGrab("room-group-list"));
    // the discussion header folds its list
    ASSERT_TRUE(driver->Click("discusGroup"));
    EXPECT_FALSE(List("discusGroupList")->IsVisible());
    ASSERT_TRUE(driver->Click("discusGroup"));
    EXPECT_TRUE(List("discusGroupList")->IsVisible());
}

// The group list as the chat pages' folder tested it before it came here.
TEST_F(RoomPageTest, GroupListSortsRoomsIntoItsSections) {
    // the start-up's room list (none) has come
    bundle.rooms->QueryRooms(hwnd);
    // Waiting for this answer keeps it from arriving among the rows that are added by hand below.
    ASSERT_TRUE(driver->WaitForMessage(MSG_ROOM_MEMBER_RESULT));
    ASSERT_TRUE(driver->Click("group"));
    COrgMucRoomUI* rooms = Page()->GroupList();
    ASSERT_NE(rooms, nullptr);
    // An empty section keeps a height of 1, not 0.
    EXPECT_EQ(List("departmentUnitList")->GetFixedHeight(), 1);
    EXPECT_EQ(List("discusGroupList")->GetFixedHeight(), 1);
    rooms->AddRoom(Room("aa100bb@conference.z", 2, 5, "self-built"));
    rooms->AddRoom(Room("aa200bb@conference.z", 1, 9, "org group"));
    rooms->AddRoom(Room("aa300bb@conference.z", 1, 3, "second org"));
    rooms->AddRoom(Room("dd1@conference.z", 0, 4, "talk"));
    rooms->AddRoom(Room("dd2@conference.z", 0, 2, "chat"));
    // The JID identifies a row. This sixth call meets the JID of the first, so the section still
    // has three rows, and the existing one takes the new subject and the count 6.
    rooms->AddRoom(Room("aa100bb@conference.z", 2, 6, "renamed"));  // refreshed, not added
    CListUI* department = List("departmentUnitList");
    CListUI* discussion = List("discusGroupList");
    ASSERT_EQ(department->GetCount(), 3);
    ASSERT_EQ(discussion->GetCount(), 2);
    // A later organisation group goes in front of an earlier one, and the self-built group stays
    // below both even though it was added first: 300, 200, 100.
    EXPECT_EQ(department->GetItemAt(0)->GetUserData(), "aa300bb@conference.z");
    EXPECT_EQ(department->GetItemAt(1)->GetUserData(), "aa200bb@conference.z");
    EXPECT_EQ(department->GetItemAt(2)->GetName(), "aa100bb@conference.z");
    EXPECT_EQ(department->GetItemAt(2)->GetTag(), 4u);
    auto* row = static_cast<CContainerUI*>(department->GetItemAt(2)->GetInterface("Container"));
    EXPECT_EQ(row->FindSubControl("groupName")->GetText(), "renamed");
    EXPECT_EQ(row->FindSubControl("memberNum")->GetText(), "(6)");

    // the department of an organisation group's JID gets its member count; a short local part none
    int count = 0;
    // The department id is the local part without its first two and last two characters: "aa200bb"
    // gives "200", whose count becomes the 9 members of that room.
    EXPECT_TRUE(core->OrgCache().GetDeptMemberCount("200", &count));
    EXPECT_EQ(count, 9);
    EXPECT_TRUE(core->OrgCache().GetDeptMemberCount("100", &count));
    // The refresh with 6 members has replaced the 5 of the first call, so updating an existing row
    // updates the department's count as well.
    EXPECT_EQ(count, 6);
    // Only three characters stand before the at sign. Dropping two at the front leaves "c", and
    // there are not two more to drop at the end, so no department may get the count 7.
    rooms->AddRoom(Room("abc@conference.z", 1, 7, "short"));
    EXPECT_FALSE(core->OrgCache().GetDeptMemberCount("c", &count));  // no cut past the local part
    // Taken out again so that the heights below are those of five rows.
    EXPECT_TRUE(rooms->RemoveRoomItem("abc@conference.z"));
    rooms->UpdateLayout();
    // A row is 34 high, so three rows give 102 and the two discussion rows 68. The whole list has
    // 266: these 170, the 34 that remain when the sections are hidden, and 62 that go away with
    // them.
    EXPECT_EQ(department->GetFixedHeight(), 102);
    EXPECT_EQ(discussion->GetFixedHeight(), 68);
    EXPECT_EQ(rooms->GetFixedHeight(), 266);

    // the organisation header hides both sections and their headers
    static_cast<COptionUI*>(wnd->GetPaintManager()->FindControl("optionOrgName"))->Selected(true);
    // The option's state is set before the call, as a click on the header would leave it: selected
    // goes with hidden sections, not selected with shown ones.
    rooms->ToggleSections();
    EXPECT_FALSE(department->IsVisible());
    EXPECT_FALSE(discussion->IsVisible());
    EXPECT_FALSE(wnd->GetPaintManager()->FindControl("departmentUnit")->IsVisible());
    EXPECT_EQ(rooms->GetFixedHeight(), 34);
    static_cast<COptionUI*>(wnd->GetPaintManager()->FindControl("optionOrgName"))->Selected(false);
    rooms->ToggleSections();
    EXPECT_EQ(rooms->GetFixedHeight(), 266);

    EXPECT_EQ(rooms->GetSelectedRoomItem(), nullptr);
    discussion->SelectItem(1);
    EXPECT_EQ(rooms->GetSelectedRoomItem(), discussion->GetItemAt(1));
    // The discussion row was never deselected by the test, yet the department row is the one
    // returned next: the two lists together give one selected room.
    department->SelectItem(0);
    EXPECT_EQ(rooms->GetSelectedRoomItem(), department->GetItemAt(0));

    EXPECT_TRUE(rooms->RemoveRoomItem("dd1@conference.z"));
    // The result tells whether a row was there, so removing the same JID a second time gives false
    // and changes nothing.
    EXPECT_FALSE(rooms->RemoveRoomItem("dd1@conference.z"));
    EXPECT_EQ(discussion->GetFixedHeight(), 34);
    rooms->RemoveAll();
    EXPECT_EQ(department->GetCount(), 0);
    EXPECT_EQ(discussion->GetCount(), 0);
    // Clearing takes the room rows only; the headers stay for the next room list.
    EXPECT_NE(wnd->GetPaintManager()->FindControl("optionOrgName"), nullptr);
}

// The owner's view is the fullest one and the measure for the tests on other roles and kinds. It
// reads most of its values straight after OpenRoom, and waits only for the invite setting, which
// comes separately.
TEST_F(RoomPageTest, TheOwnerOfASelfBuiltGroupSeesTheOwnersControlsAndMarks) {
    ServeRoom(kSelfBuilt, 2, "演示自建群", {{kOwnId, 3}, {"9102", 4}, {"9103", 2}});
    // Set before the page is opened, because opening it is what asks for the configuration. On the
    // service's side "1" lets everybody invite.
    svc.Locked([&] { svc.Directory().FindRoom(kSelfBuilt)->config["invite"] = "1"; });
    ListRooms(1);
    OpenRoom(kSelfBuilt, 3);
    EXPECT_EQ(Page("right"), 0);
    EXPECT_EQ(Page("tabChatLayout"), 2);
    EXPECT_EQ(driver->GetText("MUCTitle"), "演示自建群");
    EXPECT_EQ(Page("GroupActionTab"), 2);
    // The tag of this control carries the own role, 3 for the owner here and 4 in the
    // administrator's test.
    EXPECT_EQ(Find("MUC_complete")->GetTag(), 3u);
    EXPECT_TRUE(driver->IsVisible("MUCSetting_ModiNameBtn"));
    EXPECT_TRUE(driver->IsEnabled("MUCSetting_Avatar"));
    // One member of each role, so that each mark is seen once: 4 for the owner, 5 for the
    // administrator, 0 for the plain member.
    EXPECT_EQ(MarkOf("1001@z"), 4);
    EXPECT_EQ(MarkOf("9102@z"), 5);
    EXPECT_EQ(MarkOf("9103@z"), 0);
    EXPECT_EQ(driver->GetText("MUC_member_count"), "3");
    EXPECT_EQ(Page("QrCodeTipTab"), 1);
    // The code itself is the background image. The foreground image is the cover, and empty means
    // that the code can be seen.
    EXPECT_EQ(Find("MUCQRCode")->GetForeImage(), "");
    EXPECT_FALSE(Find("MUCQRCode")->GetBkImage().empty());
    // the configuration the page asked for: everybody invites
    ASSERT_TRUE(vt::test::PumpUntil([&] { return driver->IsSelected("inviteAuth_All"); }));
    EXPECT_TRUE(driver->SaveDocGrab("room-page-owner"));
    ASSERT_TRUE(driver->Click("MUCSTTab_QRCode"));
    EXPECT_EQ(Page("MUCSTTabs"), 1);
    EXPECT_TRUE(driver->SaveDocGrab("room-page-qr-code"));
}

// Opens three rooms in a row in the same window, so it also shows that controls given by one room
// are taken back by the next.
TEST_F(RoomPageTest, AnAdministratorAndAMemberSeeLessAndAnOrganisationGroupGivesNobodyManagement) {
    ServeRoom(kSelfBuilt, 2, "自建群", {{"9102", 3}, {kOwnId, 4}, {"9103", 2}});
    ServeRoom(kOrgRoom, 1, "研发部", {{kOwnId, 3}, {"9102", 2}});
    ServeRoom(kTalk, 0, "讨论组", {{"9102", 3}, {kOwnId, 2}});
    ListRooms(3);
    OpenRoom(kSelfBuilt, 3);
    // The action tab goes with the own role: 3 for an administrator here, 2 for the owner and 1
    // for the plain member of the discussion group below.
    EXPECT_EQ(Page("GroupActionTab"), 3);
    EXPECT_EQ(Find("MUC_complete")->GetTag(), 4u);
    EXPECT_EQ(Page("MUC_BtnTab"), 4);
    EXPECT_TRUE(driver->IsVisible("MUCSetting_ModiNameBtn"));

    // The own role is 3 here too. The kind of room outweighs it: no renaming, no avatar change, no
    // action area, no QR code, and not even the owner's mark.
    OpenRoom(kOrgRoom, 2);
    EXPECT_FALSE(driver->IsVisible("MUCSetting_ModiNameBtn"));
    EXPECT_FALSE(Find("MUCSetting_Avatar")->IsEnabled());
    EXPECT_FALSE(Find("MUCSetting_diffActonLayout")->IsVisible());
    EXPECT_FALSE(Find("MUC_BtnTab")->IsVisible());
    EXPECT_FALSE(Find("MUCQRCode")->IsVisible());
    EXPECT_EQ(MarkOf("1001@z"), 0);

    // This room has two members like the one before, so the room check at the end of OpenRoom is
    // what shows that the page has changed.
    OpenRoom(kTalk, 2);
    EXPECT_EQ(Page("GroupActionTab"), 1);
    EXPECT_FALSE(driver->IsVisible("MUCSetting_ModiNameBtn"));
    EXPECT_FALSE(Find("MUC_BtnTab")->IsVisible());
    // The tip beside the QR code depends on the kind of room: 0 for a discussion group, 1 for the
    // self-built group in the owner's test.
    EXPECT_EQ(Page("QrCodeTipTab"), 0);
}

// Two rooms on either side of the limit, equal in all else: the cover appears from 50 members on,
// not after 50.
TEST_F(RoomPageTest, TheQrCodeOfADiscussionGroupIsPlainAt49MembersAndCoveredAt50) {
    ServeRoom(kTalk, 0, "讨论组", {{kOwnId, 3}}, 49);
    ServeRoom("dt300@conference.z", 0, "大讨论组", {{kOwnId, 3}}, 50);
    ListRooms(2);
    OpenRoom(kTalk, 49);
    EXPECT_EQ(Find("MUCQRCode")->GetForeImage(), "");
    EXPECT_EQ(driver->GetText("MUCQRMemCount"), "49人");
    OpenRoom("dt300@conference.z", 50);
    EXPECT_EQ(Find("MUCQRCode")->GetForeImage(), "MUCQRCode_Cover.png");
    EXPECT_EQ(driver->GetText("MUCQRMemCount"), "50人");
}

// One configuration message has to reach three places: the room page, the row in the group list
// and the open settings window. The room's name must stay in all three.
TEST_F(RoomPageTest, ANewAvatarAloneChangesOnlyTheAvatarsOfTheRoom) {
    ServeRoom(kSelfBuilt, 2, "演示自建群", {{kOwnId, 3}, {"9102", 2}});
    ListRooms(1);
    OpenRoom(kSelfBuilt, 2);
    // The settings window is opened first, as it has to be there when the change arrives.
    ASSERT_TRUE(driver->Click("MUCSettingBtn"));
    HWND settings = roomWindows.FindMUCSettingWnd(kSelfBuilt);
    ASSERT_NE(settings, nullptr);
    CMUCSettingWnd* open = roomWindows.settings->Window(kSelfBuilt);
    auto config = std::make_unique<stMUCRoomConfig>();
    config->roomJid = kSelfBuilt;
    // This subject is a marker and not a name: it says that the room keeps the name it has. Shown
    // as text, it would replace the name in the title, the row and the settings.
    config->subject = "info_not_change";
    config->avatar = "http://127.0.0.1:1/new-room.png";
    // stored already: the attribute names the file
    const std::string local = env.path("new-room.png").string();
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is used. Its content is no image; the test compares only the paths the controls hold.
    std::ofstream(local) << "png";
    // Links the avatar's URL to the file before the message is posted, so that the change finds it
    // stored and nothing has to be fetched.
    bundle.files->SetAvatarPath(config->avatar, local, false);
    // The payload's ownership goes with the message; config must not be used after this.
    ASSERT_TRUE(PostPayloadMessage<MSG_ROOM_CONFIG_CHANGED>(hwnd, std::move(config)));
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return Find("MUCSetting_Avatar")->GetForeImage().find("new-room") != std::string::npos; }));
    auto* icon = static_cast<CButtonUI*>(Sub(Find(kSelfBuilt), "groupIcon"));
    EXPECT_EQ(icon->GetNormalImage(), Find("MUCSetting_Avatar")->GetForeImage());
    EXPECT_EQ(driver->GetText("MUCTitle"), "演示自建群");
    EXPECT_EQ(Sub(Find(kSelfBuilt), "groupName")->GetText(), "演示自建群");
    CControlUI* settingsAvatar = open->GetPaintManager()->FindControl("MUCSetting_Avatar");
    // The settings window gets its picture separately from the page, so it has a wait of its own,
    // against the icon of the list row.
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return settingsAvatar->GetForeImage() == icon->GetNormalImage(); }));
    EXPECT_EQ(open->GetPaintManager()->FindControl("MUCSetting_NameLab")->GetText(), "演示自建群");
}

// Enters through the window factory instead of a click on a row, so the list's selection has to
// follow the page and not the other way round.
TEST_F(RoomPageTest, TheFactoryOpensAListedRoomsPageAndIgnoresOthers) {
    ServeRoom(kSelfBuilt, 2, "演示自建群", {{kOwnId, 3}, {"9102", 2}});
    ServeRoom(kTalk, 0, "讨论组", {{kOwnId, 2}}, 4);
    ListRooms(2);
    ASSERT_TRUE(driver->Click("group"));
    // A JID that is in neither section. The call for the listed room follows at once, and the page
    // must end up on that one.
    roomWindows.ShowMUCRoomInfo(hwnd, "unknown@conference.z");
    roomWindows.ShowMUCRoomInfo(hwnd, kTalk);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return List("groupMember")->GetCount() == 4; }));
    EXPECT_EQ(Page()->CurrentRoom(), kTalk);
    EXPECT_EQ(Find("MUCTitle")->GetText(), "讨论组");
    EXPECT_EQ(List("discusGroupList")->GetCurSel(), 0);
    // another room's page moves the selection to its section
    roomWindows.ShowMUCRoomInfo(hwnd, kSelfBuilt);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Page()->CurrentRoom() == kSelfBuilt; }));
    // Each section is a list with its own selection. The old one has to be cleared, or two rooms
    // would look chosen at the same time.
    EXPECT_EQ(List("discusGroupList")->GetCurSel(), -1);
    EXPECT_EQ(List("departmentUnitList")->GetCurSel(), 0);
}

// One notice that the room has gone must clean up the list row, the page with its members and the
// settings window.
TEST_F(RoomPageTest, ARoomGoneLeavesTheListAndItsPageAndClosesItsSettings) {
    ServeRoom(kSelfBuilt, 2, "演示自建群", {{kOwnId, 3}, {"9102", 2}});
    ListRooms(1);
    OpenRoom(kSelfBuilt, 2);
    ASSERT_TRUE(driver->Click("MUCSettingBtn"));
    ASSERT_NE(roomWindows.FindMUCSettingWnd(kSelfBuilt), nullptr);
    // the row's selection goes with it
    List("departmentUnitList")->SelectItem(-1);
    // The payload is only the room's JID.
    ASSERT_TRUE(PostPayloadMessage<MSG_ROOM_CHANGE>(hwnd, std::make_unique<std::string>(kSelfBuilt)));
    // The settings window is what the test waits for. The row, the page and the member list are
    // checked right after it without a wait, so they must be done by the time the window is gone.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return roomWindows.FindMUCSettingWnd(kSelfBuilt) == nullptr; }));
    EXPECT_EQ(Find(kSelfBuilt), nullptr);
    // The right side leaves index 0, where the room's page was, for index 3.
    EXPECT_EQ(Page("right"), 3);
    EXPECT_EQ(List("groupMember")->GetCount(), 0);
}

// Sessions are made by hand before the room list comes, one for a room in the list and one for a
// room that is not, to see how the list is matched against the sessions.
TEST_F(RoomPageTest, ARoomListDropsTheSessionOfARoomItLacksAndKeepsAMeetingsIcon) {
    ServeRoom(kSelfBuilt, 2, "演示自建群", {{kOwnId, 3}});
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    ASSERT_NE(sessions, nullptr);
    for (const char* jid : {kSelfBuilt, "gone1@conference.z"}) {
        CSessionStruct session;
        session.conversation = CJid(jid);
        session.msgType = ConversationKind::GroupChat;
        session.time = 1700000000;
        sessions->UpdateSessionItem(session);
    }
    ASSERT_NE(sessions->FindSessionItem("gone1@conference.z"), nullptr);
    CControlUI* avatar = Sub(sessions->FindSessionItem(kSelfBuilt), "userAvatar");
    // Put in by hand to stand for a room in a meeting: the picture the room list brings must not
    // replace it.
    avatar->SetBkImage("meetingicon.png");
    ListRooms(1);
    // The list holds only the self-built room, so the other session has to go.
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return sessions->FindSessionItem("gone1@conference.z") == nullptr; }));
    CControlUI* kept = sessions->FindSessionItem(kSelfBuilt);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(Sub(kept, "userName")->GetText(), "演示自建群");
    EXPECT_EQ(avatar->GetBkImage(), "meetingicon.png");
    // the room list the session asked for may still be on its way: a later list, renaming the
    // room, shows only after it, so nothing older overwrites what follows
    svc.Locked([&] {
        svc.Directory().FindRoom(kSelfBuilt)->subject = "演示自建群二";
        // The new subject alone is not enough; the etag has to change with it for the list to be
        // delivered as a new one.
        svc.Directory().roomsEtag += "+";
    });
    bundle.rooms->QueryRooms(hwnd);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Sub(kept, "userName")->GetText() == "演示自建群二"; }));
    // a new avatar alone reaches the session too
    auto config = std::make_unique<stMUCRoomConfig>();
    config->roomJid = kSelfBuilt;
    // The marker for an unchanged name again. The session must keep the second name, as the last
    // check of the test shows.
    config->subject = "info_not_change";
    config->avatar = "http://127.0.0.1:1/other.png";
    const std::string local = env.path("other.png").string();
    std::ofstream(local) << "png";
    bundle.files->SetAvatarPath(config->avatar, local, false);
    ASSERT_TRUE(PostPayloadMessage<MSG_ROOM_CONFIG_CHANGED>(hwnd, std::move(config)));
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        // A new avatar takes the place of the meeting icon, unlike a room list, which left it
        // alone.
        return avatar->GetBkImage().find("other.png") != std::string::npos;
    })) << avatar->GetBkImage();
    EXPECT_EQ(Sub(kept, "userName")->GetText(), "演示自建群二");
}

// Follows the invite setting from the service to the page and on into the settings window, where
// it is written differently.
TEST_F(RoomPageTest, TheSettingsOpenOncePerRoomWithTheInviteThePageFound) {
    ServeRoom(kSelfBuilt, 2, "演示自建群", {{kOwnId, 3}, {"9102", 2}});
    svc.Locked([&] { svc.Directory().FindRoom(kSelfBuilt)->config["invite"] = "0"; });
    ListRooms(1);
    OpenRoom(kSelfBuilt, 2);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return driver->IsSelected("inviteAuth_admin"); }));
    ASSERT_TRUE(driver->Click("MUCSettingBtn"));
    // The second click must lead back to the window that is already open for this room.
    ASSERT_TRUE(driver->Click("MUCSettingBtn"));
    CMUCSettingWnd* open = roomWindows.settings->Window(kSelfBuilt);
    ASSERT_NE(open, nullptr);
    // The two sides count differently: "0" in the service's configuration is 1 in the settings
    // record.
    EXPECT_EQ(open->Attr().invite, 1);  // administrators only, as the settings record says it
    CTestDriver settings(open->GetHWND());
    EXPECT_TRUE(settings.IsSelected("inviteAuth_admin"));
    EXPECT_FALSE(settings.IsVisible("mucSetting_QRCode"));
    // nothing was sent by opening: the service's configuration is as it was
    svc.Locked([&] { EXPECT_EQ(svc.Directory().FindRoom(kSelfBuilt)->config.size(), 1u); });
}

// Runs the whole way of a mention: typing, the list of suggestions, the choice, the token in the
// input and the message that leaves. Each step waits for the one before it, since the chooser is a
// window of its own.
TEST_F(RoomPageTest, AnAtSignInTheRoomsInputOffersItsMembersAndTheChoiceIsSentAsAMention) {
    ServeRoom(kSelfBuilt, 2, "演示自建群", {{kOwnId, 3}, {"9102", 2}, {"9103", 2}});
    // Stored before the room is opened, so the names and their spellings are there for the chooser
    // to search.
    for (auto [id, name, spelling] : {std::tuple{9102, "Bob", "bob"}, std::tuple{9103, "Abby", "abby"}}) {
        stMemberInfo m;
        m.profileid = id;
        m.jid = std::to_string(id) + "@z";
        m.name = name;
        m.phoneticize = spelling;
        ASSERT_TRUE(core->Store().Members().AddMemberInfo(m));
    }
    ListRooms(1);
    OpenRoom(kSelfBuilt, 3);  // the members are stored
    wnd->ChatPages()->UpdateChatLayout(kSelfBuilt, "演示自建群", ConversationKind::GroupChat);
    CControlUI* page = wnd->ChatPages()->FindChatPage(kSelfBuilt);
    ASSERT_NE(page, nullptr);
    auto* input = dynamic_cast<CRichEditEx*>(Sub(page, "richeditInputMsg"));
    ASSERT_NE(input, nullptr);
    // no at sign: no chooser
    ASSERT_TRUE(driver->Type("richeditInputMsg", "hi "));
    // The chooser's window does not exist before the first at sign; text without one must not
    // create it.
    EXPECT_EQ(roomWindows.chooser->Window(), nullptr);
    ASSERT_TRUE(driver->Type("richeditInputMsg", "@b"));
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        CMUCMemAtWnd* c = roomWindows.chooser->Window();
        // Existence is not enough: the window is hidden and kept after a choice, so its visibility
        // is what tells that it is offered.
        return c && ::IsWindowVisible(c->GetHWND());
    }));
    CMUCMemAtWnd* chooser = roomWindows.chooser->Window();
    auto* list = static_cast<CListUI*>(chooser->GetPaintManager()->FindControl("MemList"));
    // Two members and the entry for everybody. The own account is not offered, although it is a
    // member too.
    ASSERT_EQ(list->GetCount(), 3);  // "b" is in both names: Bob's first letter puts him first
    EXPECT_EQ(list->GetItemAt(0)->GetText(), "Bob");
    EXPECT_EQ(list->GetItemAt(1)->GetText(), "Abby");
    EXPECT_EQ(list->GetItemAt(2)->GetText(), "全体成员(剩余10次)");
    // below the caret
    RECT rc{};
    ::GetWindowRect(chooser->GetHWND(), &rc);
    // Caret and window are compared in screen coordinates. The left edge may be up to 10 off,
    // while the top has to be exactly 25 below the caret.
    const POINT caret = input->GetCaretPos();
    EXPECT_NEAR(rc.left, caret.x + 5, 10);  // within a character of the caret
    EXPECT_EQ(rc.top, caret.y + 25);
    // Three rows of 24 and 2 more for the window, so the height follows the number of suggestions.
    EXPECT_EQ(rc.bottom - rc.top, 3 * 24 + 2);
    CTestDriver chooserDriver(chooser->GetHWND());
    EXPECT_TRUE(chooserDriver.SaveDocGrab("room-mention-chooser-in-chat"));
    // a click on Bob: "@b" gives way to his token and a space
    ASSERT_TRUE(vt::test::PumpUntil([&] { return list->GetItemAt(0)->GetPos().bottom > 0; }));  // laid out
    const RECT bob = list->GetItemAt(0)->GetPos();
    ASSERT_TRUE(chooserDriver.ClickAt({(bob.left + bob.right) / 2, (bob.top + bob.bottom) / 2}));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !::IsWindowVisible(chooser->GetHWND()); }));
    // The input is changed by a message that the chooser sends, so the text may still hold "@b"
    // when the window has already gone.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return input->GetText().find('@') == std::string::npos; }));
    // The typed "@b" is gone as a whole, the letter included, and the space after the token lets
    // typing go on outside it.
    EXPECT_EQ(Sections(input), (std::vector<std::string>{"0:hi ", "2:9102@z", "0: "}));
    EXPECT_TRUE(driver->SaveDocGrab("room-mention-in-input"));
    // sent, the message carries the mention
    wnd->ChatPages()->SendFromPage(input);
    EXPECT_TRUE(vt::test::PumpUntil([&] {
        for (const auto& r : svc.AllReceived())
            if (r.name == "message" && r.raw.find("9102@z") != std::string::npos)
                return true;
        return false;
    }));
}

// Every road to a room's conversation: a group-list row's double click, the room page's "发消息" and
// a room found by the search (its row chosen, which keeps the results in view, then double-clicked);
// each shows the conversation beside the session list with the room's session selected, and the
// conversation carries messages both ways.
TEST_F(RoomPageTest, EachRoadOpensTheRoomsConversationOnTheMessageTab) {
    // The three rooms are of different kinds and each is used for one road, so the sessions at the
    // end can be counted.
    ServeRoom(kSelfBuilt, 2, "演示自建群", {{kOwnId, 3}, {"9102", 2}});
    ServeRoom(kOrgRoom, 1, "研发部", {{kOwnId, 3}, {"9102", 2}});
    ServeRoom(kTalk, 0, "讨论组", {{kOwnId, 2}, {"9102", 2}});
    // Tells the service separately who takes part in the conversation; the directory entry above
    // serves the room list and the page.
    svc.SetRoom(kSelfBuilt, {std::string(kOwnId) + "@z", "9102@z"});
    ListRooms(3);
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    ASSERT_NE(sessions, nullptr);
    // Looks at the page that the tab layout has in front, not one found by its JID, so it shows
    // what the user would see.
    auto shownPage = [&]() -> CControlUI* {
        auto* pages = static_cast<CTabLayoutUI*>(Find("personChat"));
        return pages->GetItemAt(pages->GetCurSel());
    };
    // Shared by the three roads. A failing ASSERT leaves only this lambda, and the trace adds the
    // room to each failure message.
    auto opened = [&](const char* room, const char* subject) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return wnd->ChatPages()->GetCurSessionId() == room; }));
        EXPECT_TRUE(driver->IsSelected("message"));
        EXPECT_EQ(Page("switch"), 0);  // the session list
        EXPECT_EQ(Page("right"), 0);
        EXPECT_EQ(Page("tabChatLayout"), 0);
        // The session row and the chat page each keep a kind. Both have to say group chat,
        // whichever road opened the conversation.
        EXPECT_EQ(wnd->ChatPages()->Conversations().RowKind(room), ConversationKind::GroupChat);
        EXPECT_EQ(wnd->ChatPages()->Conversations().PageKind(room), ConversationKind::GroupChat);
        CControlUI* element = sessions->FindSessionItem(room);
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(element->IsVisible());
        EXPECT_EQ(sessions->GetItemAt(sessions->GetCurSel()), element);
        EXPECT_EQ(Sub(element, "userName")->GetText(), subject);
        ASSERT_NE(shownPage(), nullptr);
        EXPECT_EQ(shownPage()->GetName(), room);
        EXPECT_TRUE(Sub(shownPage(), "richeditInputMsg")->IsVisible());
        EXPECT_EQ(Find("chatDialogTitle")->GetText(), subject);
    };
    // the group list: a row's double click
    ASSERT_TRUE(driver->Click("group"));
    ASSERT_TRUE(driver->Click(kTalk));
    // The first click shows the room's page. Waiting for it keeps that click from mixing with the
    // double click that follows.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Page()->CurrentRoom() == kTalk; }));
    ASSERT_TRUE(driver->DoubleClick(kTalk));
    opened(kTalk, "讨论组");
    // the room's page: "发消息"
    ASSERT_TRUE(driver->Click("group"));
    ASSERT_TRUE(driver->Click(kOrgRoom));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Page()->CurrentRoom() == kOrgRoom; }));
    ASSERT_TRUE(driver->IsVisible("MUCSendMsgBtn"));
    EXPECT_TRUE(driver->SaveDocGrab("room-page-send-message"));
    ASSERT_TRUE(driver->Click("MUCSendMsgBtn"));
    opened(kOrgRoom, "研发部");
    // the search: the found room's row shows its page and keeps the results in view; its double
    // click opens the conversation
    ASSERT_TRUE(driver->Type("searchEdit", "演示"));
    // The text is part of one subject only, so exactly one room may be found.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return List("sercMucList")->GetCount() == 1; }));
    ASSERT_TRUE(driver->Click("SercMUCItem"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Page()->CurrentRoom() == kSelfBuilt; }));
    // There is no event to wait for when nothing should happen; the pause gives a late switch away
    // from the results the time to show itself.
    vt::test::PumpFor(std::chrono::milliseconds(100));
    ASSERT_TRUE(driver->IsVisible("SercMUCItem"));
    // Index 3 is the search results and 0 the session list, so choosing a found room leaves the
    // left side where it was.
    EXPECT_EQ(Page("switch"), 3);
    ASSERT_TRUE(driver->DoubleClick("SercMUCItem"));
    opened(kSelfBuilt, "演示自建群");
    // Each road has added exactly one session, and none opened a second one for its room.
    EXPECT_EQ(sessions->GetCount(), 3);

    // a text to the room, and one of another member
    CControlUI* page = shownPage();
    auto* input = dynamic_cast<CRichEditEx*>(Sub(page, "richeditInputMsg"));
    ASSERT_NE(input, nullptr);
    input->SetText("大家好");
    wnd->ChatPages()->SendFromPage(input);
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        // All three parts must be in the same message: its kind, the room it goes to and the text.
        for (const auto& r : svc.AllReceived())
            if (r.name == "message" && r.raw.find("groupchat") != std::string::npos &&
                r.raw.find(kSelfBuilt) != std::string::npos && r.raw.find("大家好") != std::string::npos)
                return true;
        return false;
    }));
    const std::string own = core->GetClientJid();
    const std::string now =
        QDateTime::currentDateTime().toString("yyyy-M-d h:m:s").toStdString();  // as the service dates
    // A room's message comes from the room's JID; the member who wrote it is named in the operator
    // element. It is pushed to the bare own JID, while the "to" attribute carries the full one.
    ASSERT_TRUE(
        svc.Push(CJid(own).bare(), "<message type='groupchat' id='G9102A' from='" + std::string(kSelfBuilt) +
                                       "' to='" + own +
                                       "'><operator>9102@z</operator><body type='1'><![CDATA[<sections><s "
                                       "type=\"0\">欢迎</s></sections>]]></body><x xmlns='jabber:x:data' "
                                       "type='result'><field var='date'><value>" +
                                       now +
                                       "</value></field><field var='sequence'><value>2</value></field><field "
                                       "var='status'><value>0</value></field></x></message>"));
    // Searches the content of each row in the room's output list. Rows without a content control
    // are passed over, and a missing list counts as not shown.
    auto shows = [&](const std::string& text) {
        auto* list = static_cast<CContainerUI*>(Sub(page, "richeditOutputMsg"));
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (CControlUI* content = Sub(list->GetItemAt(i), "chatcontent");
                content && content->GetText().find(text) != std::string::npos)
                return true;
        return false;
    };
    // the other member's text comes next to the own one (the service numbered that 1)
    EXPECT_TRUE(vt::test::PumpUntil([&] { return shows("大家好") && shows("欢迎"); }));
    EXPECT_TRUE(driver->SaveDocGrab("room-conversation"));
}

// A member the client does not know yet is asked for once (the page fills from the store and again
// from the service); the answer names the member's row in place of the loading name.
TEST_F(RoomPageProfilesTest, AMemberNotKnownYetIsAskedForAndNamedOnThePage) {
    // Member 9102 is not stored in the client; only the group service of this fixture knows the
    // name.
    ServeRoom(kSelfBuilt, 2, "演示自建群", {{kOwnId, 3}, {"9102", 2}});
    ListRooms(1);
    OpenRoom(kSelfBuilt, 2);
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return Sub(Find("9102@z"), "memberName")->GetText() == "陈小雨"; }));
    EXPECT_NE(Sub(Find("9102@z"), "memberIcon")->GetBkImage(), "");
    // the page again: the member is known now
    ASSERT_TRUE(driver->Click(kSelfBuilt));
    // Time for a second request to go out, if there were one. Without the pause the count below
    // could be taken too early.
    vt::test::PumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(Sub(Find("9102@z"), "memberName")->GetText(), "陈小雨");
    size_t asked = 0;
    // Counts only profile requests for 9102. The tests for empty tables and for the key come
    // before the lookups that need them.
    for (const auto& r : groups->RequestsOf("get-profile"))
        asked += !r.tables.empty() && !r.tables[0].empty() && r.tables[0][0].count("profile-id") &&
                 r.tables[0][0].at("profile-id") == "9102";
    EXPECT_EQ(asked, 1u);
}

// A text of a room the user was added to after the room list came (another member created it):
// its session asks for the room list once, which names it.
TEST_F(RoomPageTest, ATextOfARoomNotListedYetNamesItsSessionOnceTheRoomListComes) {
    // Comes before ServeRoom, so the client has no row for the room when its message arrives.
    ListRooms(0);
    ServeRoom(kTalk, 0, "新讨论组", {{"9102", 3}, {kOwnId, 2}});
    const std::string own = core->GetClientJid();
    ASSERT_TRUE(
        svc.Push(CJid(own).bare(), "<message type='groupchat' id='G9102B' from='" + std::string(kTalk) +
                                       "' to='" + own +
                                       "'><operator>9102@z</operator><body type='1'><![CDATA[<sections><s "
                                       "type=\"0\">加入了</s></sections>]]></body><x xmlns='jabber:x:data' "
                                       "type='result'><field var='sequence'><value>1</value></field><field "
                                       "var='status'><value>1</value></field></x></message>"));
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    // The session appears with the message. Its name may come later, so it is waited for
    // separately.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sessions->FindSessionItem(kTalk) != nullptr; }));
    EXPECT_TRUE(vt::test::PumpUntil([&] {
        return Sub(sessions->FindSessionItem(kTalk), "userName")->GetText() == "新讨论组";
    })) << Sub(sessions->FindSessionItem(kTalk), "userName")->GetText();
    // The test itself never queries after serving the room, so this row shows that the message led
    // to the request for the list.
    EXPECT_EQ(List("discusGroupList")->GetCount(), 1);
}

// Posts the choices directly instead of using the chooser window, so that a choice for a room
// other than the one shown can be made.
TEST_F(RoomPageTest, AllMembersChosenGiveTheirTokenAndAChoiceForAnotherPageIsIgnored) {
    ServeRoom(kSelfBuilt, 2, "演示自建群", {{kOwnId, 3}, {"9102", 2}});
    ListRooms(1);
    wnd->ChatPages()->UpdateChatLayout(kSelfBuilt, "演示自建群", ConversationKind::GroupChat);
    CControlUI* page = wnd->ChatPages()->FindChatPage(kSelfBuilt);
    ASSERT_NE(page, nullptr);
    auto* input = dynamic_cast<CRichEditEx*>(Sub(page, "richeditInputMsg"));
    input->SetText("a@b.c x @");
    // The text has nine characters, so this places the caret behind the last at sign, where a user
    // typing a mention would have it.
    input->SetSel(9, 9);
    auto chosen = [&](const std::string& room, const std::string& member) {
        auto m = std::make_unique<stRoomMember>();
        m->roomJid = room;
        m->memberId = member;
        ASSERT_TRUE(PostPayloadMessage<MSG_MENTION_CHOSEN>(hwnd, std::move(m)));
    };
    // handled in turn: the other room's choice changes nothing
    chosen("other@conference.z", "9102");
    // Posted messages are handled in their order, so once this choice has changed the input, the
    // one for the other room has been handled as well.
    chosen(kSelfBuilt, "all");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return input->GetText().find("x @") == std::string::npos; }));
    // only the last at sign before the caret goes
    EXPECT_EQ(Sections(input), (std::vector<std::string>{"0:a@b.c x ", "2:all@z", "0: "}));
}

// The summary is posted to the main window, which has to pass it on to the settings window that is
// open for the room.
TEST_F(RoomPageTest, AMembersNewSummaryRenamesItsRowInTheOpenSettingsWindow) {
    ServeRoom(kSelfBuilt, 2, "演示自建群", {{kOwnId, 3}, {"9102", 2}});
    ListRooms(1);
    OpenRoom(kSelfBuilt, 2);
    ASSERT_TRUE(driver->Click("MUCSettingBtn"));
    CMUCSettingWnd* open = roomWindows.settings->Window(kSelfBuilt);
    ASSERT_NE(open, nullptr);
    CPaintManagerUI* settings = open->GetPaintManager();
    // The settings window fills its member list after opening; a summary posted earlier would find
    // no row to rename.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return settings->FindControl("9102@z") != nullptr; }));
    auto summary = std::make_unique<stMemberSummary>();
    summary->profileid = 9102;
    // The JID carries a resource, while the row is named by the bare "9102@z". The resource has to
    // be dropped for the row to be found.
    summary->jid = "9102@z/pc";
    summary->name = "Bob Renamed";
    ASSERT_TRUE(PostPayloadMessage<MSG_MEMBER_SUMMARY>(hwnd, std::move(summary)));
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return Sub(settings->FindControl("9102@z"), "memberName")->GetText() == "Bob Renamed"; }));
    EXPECT_NE(Sub(settings->FindControl("9102@z"), "memberIcon")->GetBkImage(), "");
}

// Both actions go the whole way to the service, and each is checked first in the window and then
// in the service's directory.
TEST_F(RoomPageTest, TheOwnersPageRenamesTheRoomAndInvitesThroughTheSelector) {
    ServeRoom(kSelfBuilt, 2, "演示自建群", {{kOwnId, 3}, {"9102", 2}});
    // administrators only: the owner still invites
    svc.Locked([&] { svc.Directory().FindRoom(kSelfBuilt)->config["invite"] = "0"; });
    ListRooms(1);
    OpenRoom(kSelfBuilt, 2);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return driver->IsVisible("MUCSetting_ModiNameBtn"); }));
    // cancelled: nothing changes
    ASSERT_TRUE(driver->Click("MUCSetting_ModiNameBtn"));
    EXPECT_EQ(Find("MUCSetting_NameLab")->GetText(), "演示自建群");
    roomWindows.newName = "新的群名";
    ASSERT_TRUE(driver->Click("MUCSetting_ModiNameBtn"));
    // The label is checked without a wait, so the new name shows at once; the service's copy is
    // waited for below.
    EXPECT_EQ(Find("MUCSetting_NameLab")->GetText(), "新的群名");
    EXPECT_TRUE(vt::test::PumpUntil([&] {
        std::string subject;
        // Only the copy is made under the lock; the comparison works on the local string.
        svc.Locked([&] { subject = svc.Directory().FindRoom(kSelfBuilt)->subject; });
        return subject == "新的群名";
    }));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return driver->IsVisible("addToGroup"); }));
    ASSERT_TRUE(driver->Click("addToGroup"));
    ASSERT_EQ(roomWindows.selectors.size(), 1u);
    // Two people are in the room already, so 98 more bring it to 100.
    EXPECT_EQ(roomWindows.selectors[0]->maxPeople, 98);
    // A present member cannot be chosen a second time.
    EXPECT_TRUE(roomWindows.selectors[0]->IsExcluded("9102@z"));
    EXPECT_TRUE(vt::test::PumpUntil([&] {
        size_t members = 0;
        svc.Locked([&] { members = svc.Directory().FindRoom(kSelfBuilt)->members.size(); });
        // The two members from the start and the one that the test's selector brought in.
        return members == 3;
    }));
}

}  // namespace
