// The group settings window under Xvfb over the fakes of the services: one window per room, the
// record's options selected without a request, remove mode's buttons, the administrators' limit,
// the invitation's limit, a row label's request and the QR code's menu while it is covered.
#include <gtest/gtest.h>

#include "Common/MsgPayloads.h"
#include "Rooms/MUCSettingWnd.h"
#include "RoomsTestWindows.h"
#include "dui/TestDriver.h"
#include "testing/FakeServices.h"
#include "utilix/SysUtil.h"

using namespace DuiLib;

namespace {

// Drives a settings window with a test driver while fakes stand in for the services, and checks
// what the window shows against what it asked for. Open seeds the fakes with a room and its
// members, shows the window through the keeper, attaches the driver and waits for the member list;
// a test uses the driver and the row helpers only after that. Clicks and posted payload messages
// go in. Results come back as selected options and tab pages, and in three recorders: the request
// list of the fake rooms, the recorded menus and selectors, and the texts of message boxes.
constexpr char kRoom[] = "sb100@conference.z";
// The bare JID, as the member lists hold it; SetUp appends a resource, so the window has to match
// a full own JID against bare member JIDs.
constexpr char kOwn[] = "1001@z";

class SettingsWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");  // client/
        // Set again for each test because the flag is global and the label test leaves it false.
        g_bOnline = true;
        fakes.account.ownJid = std::string(kOwn) + "/pc_win";
        fakes.org.names = {{"1001", "Alice"}, {"9101", "Carol"}, {"9102", "Bob"}, {"9103", "Dave"}};
    }
    void TearDown() override {
        // The keeper goes while the fakes and recorders are still there. Left to the destructor it
        // would outlive boxes and driver, which are declared after it, although the window's box
        // callback writes to boxes.
        keeper.reset();
        CTestDriver::Pump(std::chrono::milliseconds(10));
    }
    // The room cached with its members; the window opened over a record of its kind.
    CMUCSettingWnd* Open(int type, std::vector<std::pair<std::string, int>> members, int invite = 0,
                         bool mayManage = true) {
        // The fakes must hold the room and its members before Show. The result is null when no
        // window came up or the list never filled, so tests assert on it before they touch driver.
        auto room = std::make_shared<stMUCRoomInfo>();
        room->jid = kRoom;
        room->subject = "演示群";
        room->type = type;
        room->membercount = static_cast<uint32_t>(members.size());
        fakes.org.rooms[kRoom] = room;
        stMUCRoomMembers list;
        list.roomJid = kRoom;
        for (auto& [jid, role] : members) {
            auto m = std::make_shared<stMUCRoomMember>();
            m->jid = jid;
            // Roles as the tests use them: 3 the owner, 4 a manager, 2 a plain member.
            m->affiliation = role;
            list.members.push_back(m);
        }
        fakes.rooms.members[kRoom] = list;
        auto attr = std::make_unique<stMUCAttr>();
        attr->roomJid = kRoom;
        attr->name = "演示群";
        attr->invite = invite;
        attr->notice = 1;
        attr->roomType = type;
        attr->mayManage = mayManage;
        // Show takes the record over; attr is empty afterwards.
        CMUCSettingWnd* wnd = keeper->Show(std::move(attr), Services());
        if (!wnd)
            return nullptr;
        // Replaces the modal box, which would block the test. The answer follows confirm: 1 for
        // yes, 0 for no. It is set after Show, so a box raised during the opening would not be
        // recorded.
        wnd->box = [this](HWND, const std::string& text, const std::string&, bool, unsigned) {
            boxes.push_back(text);
            return confirm ? 1 : 0;
        };
        driver = std::make_unique<CTestDriver>(wnd->GetHWND());
        const size_t rows = members.size();
        // The rows are complete once their count equals the members handed in, e.g. 98 rows for 98
        // members; before that a lookup by JID could find nothing.
        if (!CTestDriver::WaitFor([&] {
                auto* l = static_cast<CListUI*>(driver->Find("groupMember"));
                return l && l->GetCount() == static_cast<int>(rows);
            }))
            return nullptr;
        return wnd;
    }
    ClientServices Services() {
        ClientServices s = fakes.Bundle();
        // The bundle points at the fixture's recorder, which therefore has to outlive the window.
        s.windows = &windows;
        return s;
    }
    CControlUI* Row(const std::string& jid) { return driver->Find(jid); }
    // The page of the row's corner tab: 0 no mark, 1 the remove button, 4 the user's own row in a
    // self-built group. The row must exist, since the lookup is not checked for null.
    int MarkOf(const std::string& jid) {
        auto* row = static_cast<CContainerUI*>(Row(jid)->GetInterface("Container"));
        return static_cast<CTabLayoutUI*>(row->FindSubControl("rightUpperIconTab"))->GetCurSel();
    }
    COptionUI* RowOption(const std::string& jid, const char* name) {
        auto* row = static_cast<CContainerUI*>(Row(jid)->GetInterface("Container"));
        return static_cast<COptionUI*>(row->FindSubControl(name));
    }
    // The page of the button bar tells the mode: 1 while removing, 6 while choosing
    // administrators; 3 and 4 are the resting pages the tests return to.
    int BarPage() { return static_cast<CTabLayoutUI*>(driver->Find("MUCWnd_BtnTab"))->GetCurSel(); }
    // Refreshes the member list of an open window. A failed ASSERT here leaves only this helper;
    // the calling test runs on.
    void Post(std::vector<std::pair<std::string, int>> members, HWND hwnd) {
        auto list = std::make_unique<stMUCRoomMembers>();
        list->roomJid = kRoom;
        for (auto& [jid, role] : members) {
            auto m = std::make_shared<stMUCRoomMember>();
            m->jid = jid;
            m->affiliation = role;
            list->members.push_back(m);
        }
        // Cleared before the post, so that the wait below is met by this message and not by an
        // earlier one.
        driver->Clear();
        ASSERT_TRUE(PostPayloadMessage<MSG_ROOM_PAGE_REFRESH>(hwnd, std::move(list)));
        ASSERT_TRUE(driver->WaitForMessage(MSG_ROOM_PAGE_REFRESH));
    }

    FakeServices fakes;
    roomstest::RecordingWindows windows;
    // Held by pointer so that a test can destroy all windows halfway and start again with a fresh
    // keeper.
    std::unique_ptr<CMUCSettingWindows> keeper = std::make_unique<CMUCSettingWindows>();
    std::unique_ptr<CTestDriver> driver;
    std::vector<std::string> boxes;
    bool confirm = true;
};

TEST_F(SettingsWndTest, OneWindowPerRoomOpensOnTheRecordsOptionsWithoutARequest) {
    CMUCSettingWnd* wnd = Open(0, {{kOwn, 3}, {"9102@z", 2}}, 1);
    ASSERT_NE(wnd, nullptr);
    // A copy, because Show consumes the record it is given; the second call must return the window
    // that is already open.
    auto again = std::make_unique<stMUCAttr>(wnd->Attr());
    EXPECT_EQ(keeper->Show(std::move(again), Services()), wnd);
    EXPECT_EQ(keeper->Find(kRoom), wnd->GetHWND());
    EXPECT_TRUE(driver->IsSelected("inviteAuth_admin"));
    EXPECT_TRUE(driver->IsSelected("msgRemind_withRem"));
    EXPECT_FALSE(driver->IsVisible("mucSetting_QRCode"));
    // only the member list's configuration query went out
    EXPECT_EQ(fakes.rooms.requests, std::vector<std::string>{std::string("config? ") + kRoom});
    EXPECT_TRUE(fakes.rooms.noticeFlags.empty());
    EXPECT_TRUE(driver->SaveDocGrab("room-settings-members"));
    ASSERT_TRUE(driver->Click("mucSetting_set"));
    EXPECT_TRUE(driver->SaveDocGrab("room-settings-settings"));
    // a configuration selects too, and sends nothing
    auto config = std::make_unique<stMUCRoomConfig>();
    config->roomJid = kRoom;
    // The configuration counts the other way round from the record: invite 1 in the record
    // selected the administrators' option above, while 1 here selects the one for all.
    config->invite = 1;
    driver->Clear();
    ASSERT_TRUE(PostPayloadMessage<MSG_ROOM_MEMBER_LIST_CHANGED>(wnd->GetHWND(), std::move(config)));
    ASSERT_TRUE(driver->WaitForMessage(MSG_ROOM_MEMBER_LIST_CHANGED));
    EXPECT_TRUE(driver->IsSelected("inviteAuth_All"));
    EXPECT_TRUE(driver->IsVisible("mucSetting_QRCode"));
    EXPECT_EQ(fakes.rooms.requests.size(), 1u);
}

TEST_F(SettingsWndTest, ShareOpensTheForwardMenuWithTheRoomAndItsChoiceIsLeftToTheQueue) {
    CMUCSettingWnd* wnd = Open(2, {{kOwn, 3}, {"9102@z", 2}}, 0);
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(driver->Click("mucSetting_set"));
    CControlUI* share = nullptr;
    // Yields null until the tab stands on page 2, which keeps the wait going; only then is the
    // page's container taken.
    ASSERT_TRUE(CTestDriver::WaitFor([&] {
        // the owner's page of the action buttons
        share = static_cast<CTabLayoutUI*>(driver->Find("GroupActionTab"))->GetCurSel() == 2
                    ? static_cast<CContainerUI*>(driver->Find("GroupActionTab"))->GetItemAt(2)
                    : nullptr;
        return share != nullptr;
    }));
    TNotifyUI click;
    click.sType = DUI_MSGTYPE_CLICK;
    click.pSender = static_cast<CContainerUI*>(share)->FindSubControl("btnShareSelfGroup");
    ASSERT_NE(click.pSender, nullptr);
    // The handler is called directly with a hand-built notification, so the button need not be
    // within reach of the mouse.
    wnd->OnClick(click);
    ASSERT_EQ(windows.menus.size(), 1u);
    EXPECT_EQ(windows.menus[0].menu, MessageMenu::Forward);
    EXPECT_EQ(windows.menus[0].forwarded, kRoom);
    // the menu's answer: freed, the window stays
    driver->Clear();
    ASSERT_TRUE(PostPayloadMessage<MSG_MENU_FORWARD>(
        wnd->GetHWND(), std::make_unique<stMenuIndexText>(stMenuIndexText{0, kRoom})));
    ASSERT_TRUE(driver->WaitForMessage(MSG_MENU_FORWARD));
    EXPECT_TRUE(::IsWindow(wnd->GetHWND()));
}

TEST_F(SettingsWndTest, TheHistoryPairFollowsTheConfigurationAndSendsTheUsersChoice) {
    CMUCSettingWnd* wnd = Open(2, {{kOwn, 3}, {"9102@z", 2}}, 0);
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(driver->Click("mucSetting_set"));
    ASSERT_TRUE(driver->IsVisible("HistoryBefore_access"));
    // Drops what the opening and the tab click sent, so that the emptiness check below speaks for
    // the two messages alone.
    fakes.rooms.requests.clear();
    auto config = std::make_unique<stMUCRoomConfig>();
    config->roomJid = kRoom;
    config->privacy = 0;
    driver->Clear();
    ASSERT_TRUE(PostPayloadMessage<MSG_ROOM_MEMBER_LIST_CHANGED>(wnd->GetHWND(), std::move(config)));
    ASSERT_TRUE(driver->WaitForMessage(MSG_ROOM_MEMBER_LIST_CHANGED));
    EXPECT_TRUE(driver->IsSelected("HistoryBefore_noAccess"));
    // an announced change selects as well; neither sends
    driver->Clear();
    // Moves the selection to the other option, which also makes the later choice of
    // HistoryBefore_noAccess a real change; selecting an already selected option would notify
    // nobody.
    ASSERT_TRUE(PostPayloadMessage<MSG_ROOM_NAME_OR_ICON_CHANGED>(wnd->GetHWND(),
                                                                  std::make_unique<std::string>("1"), 2));
    ASSERT_TRUE(driver->WaitForMessage(MSG_ROOM_NAME_OR_ICON_CHANGED));
    EXPECT_TRUE(driver->IsSelected("HistoryBefore_access"));
    EXPECT_TRUE(fakes.rooms.requests.empty());
    // the user's choice (the row lies below the fold of the tab)
    static_cast<COptionUI*>(driver->Find("HistoryBefore_noAccess"))->Selected(true);
    // Asserted first because back() on an empty vector is undefined.
    ASSERT_FALSE(fakes.rooms.requests.empty());
    EXPECT_EQ(fakes.rooms.requests.back(), std::string("config ") + kRoom + " privacy=0");
}

TEST_F(SettingsWndTest, ALabelClickSelectsItsOptionAndSendsThroughTheClickAndTheChange) {
    ASSERT_NE(Open(2, {{kOwn, 3}, {"9102@z", 2}}, 0), nullptr);
    ASSERT_TRUE(driver->Click("mucSetting_set"));
    ASSERT_TRUE(driver->IsSelected("inviteAuth_All"));
    fakes.rooms.requests.clear();
    // the first "settingAddMember" is the label of the administrators' row
    ASSERT_TRUE(driver->Click("settingAddMember"));
    EXPECT_TRUE(driver->IsSelected("inviteAuth_admin"));
    // Two equal requests are expected: selecting the option reports a change, and the click is
    // handled as well. Both carry invite=0, the configuration's value for administrators only.
    EXPECT_EQ(fakes.rooms.requests, (std::vector<std::string>{std::string("config ") + kRoom + " invite=0",
                                                              std::string("config ") + kRoom + " invite=0"}));
    // offline nothing is sent and the box tells why
    g_bOnline = false;
    fakes.rooms.requests.clear();
    // The record opened with notice 1, the reminding option, so this is a change and reaches the
    // online check.
    static_cast<COptionUI*>(driver->Find("msgRemind_withoutRem"))->Selected(true);
    EXPECT_TRUE(fakes.rooms.noticeFlags.empty());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录");
}

TEST_F(SettingsWndTest, RemoveModeShowsTheButtonsItsStartAndTheRolesAllow) {
    // a discussion group's manager: plain members only
    CMUCSettingWnd* wnd = Open(0, {{"9101@z", 3}, {kOwn, 4}, {"9102@z", 4}, {"9103@z", 2}});
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(driver->Click("MUCWnd_delete"));
    EXPECT_EQ(BarPage(), 1);
    EXPECT_EQ(MarkOf("9101@z"), 0);
    EXPECT_EQ(MarkOf("9102@z"), 0);
    EXPECT_EQ(MarkOf("9103@z"), 1);
    EXPECT_EQ(MarkOf(kOwn), 0);
    ASSERT_TRUE(driver->Click("MUCWnd_complete"));
    EXPECT_EQ(BarPage(), 4);
    EXPECT_EQ(MarkOf("9103@z"), 0);
    // Closes the first window; with it still open, the second Open would get that same window back
    // for the same room.
    keeper.reset();

    // a self-built group's owner: every row but the own, and after a refresh the may-remove rule
    keeper = std::make_unique<CMUCSettingWindows>();
    wnd = Open(2, {{kOwn, 3}, {"9102@z", 4}, {"9103@z", 2}});
    ASSERT_NE(wnd, nullptr);
    ASSERT_EQ(BarPage(), 3);
    ASSERT_TRUE(driver->Click("MUC_delete_selfGroup"));
    EXPECT_EQ(MarkOf(kOwn), 4);
    EXPECT_EQ(MarkOf("9102@z"), 1);
    EXPECT_EQ(MarkOf("9103@z"), 1);
    // The refresh arrives in the middle of remove mode: the bar must stay on page 1 and the added
    // 9104 must get its button too.
    Post({{kOwn, 3}, {"9102@z", 4}, {"9103@z", 2}, {"9104@z", 2}}, wnd->GetHWND());
    EXPECT_EQ(BarPage(), 1);
    EXPECT_EQ(MarkOf(kOwn), 4);
    EXPECT_EQ(MarkOf("9102@z"), 1);
    EXPECT_EQ(MarkOf("9104@z"), 1);
    // Looked up again after the refresh, since the list may have rebuilt its rows.
    auto* row = static_cast<CContainerUI*>(Row("9102@z")->GetInterface("Container"));
    const RECT kick = row->FindSubControl("btnKickMember")->GetPos();
    ASSERT_TRUE(driver->ClickAt({(kick.left + kick.right) / 2, (kick.top + kick.bottom) / 2}));
    EXPECT_EQ(fakes.rooms.requests.back(), std::string("remove ") + kRoom + " 9102@z");
}

TEST_F(SettingsWndTest, SixAdministratorsAreRefusedFiveAreSet) {
    std::vector<std::pair<std::string, int>> members{{kOwn, 3}};
    // Gives 9200 as the present manager and 9201 to 9206 as plain members, eight rows with the
    // owner.
    for (int i = 0; i < 7; ++i)
        members.emplace_back(std::to_string(9200 + i) + "@z", i == 0 ? 4 : 2);
    ASSERT_NE(Open(2, members), nullptr);
    ASSERT_TRUE(driver->Click("MUC_SetOwner"));
    EXPECT_EQ(BarPage(), 6);
    EXPECT_TRUE(RowOption("9200@z", "btnSetAdminOpt")->IsSelected());
    // Adds 9201 to 9205 to the preselected 9200: six chosen, one over the limit of five.
    for (int i = 1; i < 6; ++i)
        RowOption(std::to_string(9200 + i) + "@z", "btnSetAdminOpt")->Selected(true);
    fakes.rooms.requests.clear();
    ASSERT_TRUE(driver->Click("MUC_completeAction"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.back(), "最多设置5个管理员");
    EXPECT_TRUE(fakes.rooms.requests.empty());
    EXPECT_EQ(BarPage(), 6);
    // Leaves exactly five. The request then lists only differences from the present roles: 9200
    // loses the role, five gain it, and the untouched 9206 does not appear.
    RowOption("9200@z", "btnSetAdminOpt")->Selected(false);
    ASSERT_TRUE(driver->Click("MUC_completeAction"));
    EXPECT_EQ(boxes.back(), "确定要更改成员的管理员身份吗?");
    EXPECT_EQ(fakes.rooms.requests,
              (std::vector<std::string>{std::string("admins ") + kRoom +
                                        " -9200@z +9201@z +9202@z +9203@z +9204@z +9205@z"}));
    EXPECT_EQ(BarPage(), 3);
    EXPECT_EQ(MarkOf("9201@z"), 0);
}

TEST_F(SettingsWndTest, AnInvitationInARoomOf98LetsTheSelectorTakeTwo) {
    std::vector<std::pair<std::string, int>> members{{kOwn, 3}};
    // Makes 97 members, 98 with the owner; the selector may then take 2, which fills the room to
    // 100.
    for (int i = 1; i < 98; ++i)
        members.emplace_back(std::to_string(9000 + i) + "@z", 2);
    ASSERT_NE(Open(0, members), nullptr);
    ASSERT_TRUE(driver->Click("MUCWnd_add"));
    ASSERT_EQ(windows.selectors.size(), 1u);
    const auto& param = *windows.selectors[0];
    EXPECT_EQ(param.maxPeople, 2);
    EXPECT_EQ(param.minPeople, 1);
    EXPECT_TRUE(param.IsExcluded(kOwn));
    // Lies within 9001 to 9097, so it stands for the members already in the room.
    EXPECT_TRUE(param.IsExcluded("9050@z"));
    EXPECT_EQ(fakes.rooms.requests.back(), std::string("add ") + kRoom + " 9300@z");
}

TEST_F(SettingsWndTest, ARightClickOnTheCoveredCodeOffersTheRealPicture) {
    std::vector<std::pair<std::string, int>> members{{kOwn, 3}};
    for (int i = 1; i < 50; ++i)
        members.emplace_back(std::to_string(9000 + i) + "@z", 2);
    ASSERT_NE(Open(0, members, 1), nullptr);
    static_cast<CTabLayoutUI*>(driver->Find("InfoTab"))->SelectItem(2);
    CControlUI* code = driver->Find("MUCQRCode");
    // The cover is the foreground image and the real code stays in the background image, which is
    // why the menu must carry the latter.
    EXPECT_EQ(code->GetForeImage(), "MUCQRCode_Cover.png");
    EXPECT_EQ(driver->GetText("MUCQRMemCount"), "50人");
    EXPECT_TRUE(driver->SaveDocGrab("room-settings-qr-code"));
    ASSERT_TRUE(driver->RightClick("MUCQRCode"));
    // Waits for the menu to be recorded before the first entry is read.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !windows.menus.empty(); }));
    EXPECT_EQ(windows.menus[0].menu, MessageMenu::Picture);
    EXPECT_EQ(windows.menus[0].picturePath, code->GetBkImage());
    EXPECT_NE(windows.menus[0].picturePath, "MUCQRCode_Cover.png");
}

}  // namespace
