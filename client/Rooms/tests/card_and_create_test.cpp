// The create-group window and the group card under Xvfb over the fakes of the services: the name
// the create refuses, the people a choice sends, the card's default avatar, another room's
// download, and joining offline and online.
#include <gtest/gtest.h>

#include "Common/MsgPayloads.h"
#include "Records/RoomRecords.h"
#include "Rooms/CreateGroupWnd.h"
#include "Rooms/SelfGroupDetailWnd.h"
#include "RoomsTestWindows.h"
#include "dui/TestDriver.h"
#include "testing/FakeServices.h"
#include "utilix/SysUtil.h"

using namespace DuiLib;

namespace {

constexpr char kCardRoom[] = "sb100@conference.z";

// Runs both windows over the fakes and records message boxes instead of showing them. The create
// window's handle is kept beside its pointer, so a test can ask whether the window is gone without
// touching an object that may be deleted.
class CardAndCreateTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");  // client/
        g_bOnline = true;
        // Carries a resource, so the tests can tell that the bare "1001@z" is what gets excluded
        // and joined.
        fakes.account.ownJid = "1001@z/pc_win";
    }
    void TearDown() override {
        // The open cards are destroyed before the pump, so that messages left over from them run
        // while the fakes still exist.
        cards.reset();
        // Only the handle is tested, as the window may have closed itself during the test.
        if (create && ::IsWindow(createHwnd))
            ::DestroyWindow(createHwnd);
        CTestDriver::Pump(std::chrono::milliseconds(10));
    }
    ClientServices Services() {
        ClientServices s = fakes.Bundle();
        // Replaces the bundle's window factory with the recording one, which answers the selector
        // at once.
        s.windows = &windows;
        return s;
    }
    CCreateGroupWnd* OpenCreate() {
        create = CCreateGroupWnd::Create(nullptr, Services());
        if (!create)
            return nullptr;
        createHwnd = create->GetHWND();
        // Without this replacement a refused name would open a real box and the test would wait
        // for someone to close it.
        create->box = [this](HWND, const std::string& text, const std::string&, bool, unsigned) {
            boxes.push_back(text);
            return 1;
        };
        create->ShowWindow(true);
        return create;
    }
    CSelfGroupDetailWnd* OpenCard() {
        CSelfGroupDetailWnd* card = cards->Show(kCardRoom, Services());
        if (card)
            card->box = [this](HWND, const std::string& text, const std::string&, bool, unsigned) {
                boxes.push_back(text);
                return 1;
            };
        return card;
    }

    FakeServices fakes;
    roomstest::RecordingWindows windows;
    // Declared after the fakes and the window factory, so it is destroyed before them and its
    // cards do not outlive the services they use.
    std::unique_ptr<CGroupCards> cards = std::make_unique<CGroupCards>();
    CCreateGroupWnd* create = nullptr;
    HWND createHwnd = nullptr;
    std::vector<std::string> boxes;
};

// The hint is the edit's actual text, so the window must treat it as no name: one box, no
// selector, and the window stays open.
TEST_F(CardAndCreateTest, CreateRefusesTheUntouchedHint) {
    ASSERT_NE(OpenCreate(), nullptr);
    CTestDriver driver(createHwnd);
    EXPECT_EQ(driver.GetText("GroupNameEdit"), "输入20个字以内的群名称...");
    EXPECT_TRUE(driver.SaveDocGrab("room-create-window"));
    ASSERT_TRUE(driver.Click("CeateGroupBtn"));
    EXPECT_EQ(boxes, std::vector<std::string>{"请输入群名称"});
    EXPECT_TRUE(windows.selectors.empty());
    EXPECT_TRUE(::IsWindow(createHwnd));
}

TEST_F(CardAndCreateTest, CreateSendsOnlyThePeopleChosenAndCloses) {
    struct Case {
        std::function<void(stSelection&)> choose;
        int result;
        const char* request;  // "" none
    } cases[] = {
        // a department alone: a room with no initial members
        {[](stSelection& s) { s.emplace(SelectKind::Department, "7101"); }, 6, "create 研发群 2"},
        {[](stSelection& s) {
             s.emplace(SelectKind::Person, "9102@z");
             s.emplace(SelectKind::Room, "r@conference.z");
             s.emplace(SelectKind::Person, "9103@z");
         },
         6, "create 研发群 2 9102@z 9103@z"},
        {[](stSelection& s) { s.emplace(SelectKind::Person, "9102@z"); }, 2, ""},
    };
    for (const Case& c : cases) {
        // Cleared for each case, because the whole request list is compared below.
        fakes.rooms.requests.clear();
        windows.choose = c.choose;
        windows.result = c.result;
        ASSERT_NE(OpenCreate(), nullptr);
        CTestDriver driver(createHwnd);
        ASSERT_TRUE(driver.Type("GroupNameEdit", "研发群"));
        ASSERT_TRUE(driver.Click("CeateGroupBtn"));
        // The recorder keeps the selectors of the earlier cases, so the newest one is at the back.
        const auto& param = *windows.selectors.back();
        EXPECT_EQ(param.maxPeople, 499);
        EXPECT_EQ(param.minPeople, 2);
        // The own account is left out under its bare JID, without "/pc_win".
        EXPECT_TRUE(param.IsExcluded("1001@z"));
        if (*c.request) {
            EXPECT_EQ(fakes.rooms.requests, std::vector<std::string>{c.request});
            // The window's closing may need messages to run, so the check waits for it instead of
            // testing once.
            EXPECT_TRUE(CTestDriver::WaitFor([&] { return !::IsWindow(createHwnd); }));
        } else {
            EXPECT_TRUE(fakes.rooms.requests.empty());
            // An unconfirmed choice leaves the window open. It is destroyed by hand, since the
            // next case overwrites the handle.
            EXPECT_TRUE(::IsWindow(createHwnd));
            ::DestroyWindow(createHwnd);
        }
    }
}

TEST_F(CardAndCreateTest, TheCardShowsTheDefaultCellAndIgnoresAnotherRoomsAvatar) {
    CSelfGroupDetailWnd* card = OpenCard();
    ASSERT_NE(card, nullptr);
    // A second Show returns the same card, so the single configuration query checked next also
    // proves that no second window was set up.
    EXPECT_EQ(cards->Show(kCardRoom, Services()), card);
    EXPECT_EQ(fakes.rooms.requests, std::vector<std::string>{std::string("config? ") + kCardRoom});
    CTestDriver driver(card->GetHWND());
    auto config = std::make_unique<stMUCRoomConfig>();
    config->roomJid = kCardRoom;
    // As an avatar, this marker must lead to the default picture and not to a download.
    config->avatar = "info_not_change";
    config->subject = "演示自建群";
    ASSERT_TRUE(PostPayloadMessage<MSG_ROOM_MEMBER_LIST_CHANGED>(card->GetHWND(), std::move(config)));
    ASSERT_TRUE(driver.WaitForMessage(MSG_ROOM_MEMBER_LIST_CHANGED));
    EXPECT_EQ(driver.Find("Avatar")->GetBkImage(), "file='MUCRoomAvatar.png' source='0,0,90,90'");
    EXPECT_EQ(driver.GetText("Name"), "演示自建群");
    EXPECT_EQ(driver.GetText("MemberCount"), "加入本群，更多精彩等你来!");
    EXPECT_FALSE(driver.Find("QRCode")->GetBkImage().empty());
    EXPECT_TRUE(driver.SaveDocGrab("room-card"));
    // The other room comes first: its avatar must leave the default picture in place. The card's
    // own room follows, and its path is checked after the loop.
    for (const char* room : {"other@conference.z", kCardRoom}) {
        auto avatar = std::make_unique<stAvatarRequest>();
        avatar->ownerKey = room;
        avatar->extra = std::string("/tmp/") + room + ".png";
        // Cleared in each round, so that the wait below is for this round's message and not for
        // the earlier one with the same ID.
        driver.Clear();
        ASSERT_TRUE(PostPayloadMessage<MSG_ROOM_AVATAR_LOADED>(card->GetHWND(), std::move(avatar)));
        ASSERT_TRUE(driver.WaitForMessage(MSG_ROOM_AVATAR_LOADED));
        if (std::string(room) != kCardRoom)
            EXPECT_EQ(driver.Find("Avatar")->GetBkImage(), "file='MUCRoomAvatar.png' source='0,0,90,90'");
    }
    EXPECT_EQ(driver.Find("Avatar")->GetBkImage(), std::string("/tmp/") + kCardRoom + ".png");
}

TEST_F(CardAndCreateTest, JoiningOfflineShowsTheOfflineBoxAndKeepsTheCard) {
    CSelfGroupDetailWnd* card = OpenCard();
    ASSERT_NE(card, nullptr);
    // Copied now, because the card deletes itself after joining and its pointer must not be used
    // then.
    HWND hwnd = card->GetHWND();
    // Set only after the card is open, so that just the click happens offline.
    g_bOnline = false;
    {
        CTestDriver driver(hwnd);
        ASSERT_TRUE(driver.Click("AddToGroup"));
    }
    EXPECT_EQ(boxes,
              std::vector<std::string>{"您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录"});
    EXPECT_TRUE(::IsWindow(hwnd));
    // The one request is the configuration query from opening the card; the offline click added no
    // join.
    EXPECT_EQ(fakes.rooms.requests.size(), 1u);
    g_bOnline = true;
    {
        CTestDriver driver(hwnd);
        ASSERT_TRUE(driver.Click("AddToGroup"));
    }
    EXPECT_EQ(fakes.rooms.requests.back(), std::string("join ") + kCardRoom + " 1001@z");
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return !::IsWindow(hwnd); }));
    // The card's destructor has called Forget, so the keeper no longer finds the room.
    EXPECT_EQ(cards->Window(kCardRoom), nullptr);
}

}  // namespace
