// The search page registered with the main window as the program does, over a real client core
// signed in to the scripted service: typing starts one search after the last key, the store's
// answers fill their sections once per member, nothing found locally offers the service's search.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "Contacts/SearchBSHandler.h"
#include "Data/MembersStore.h"
#include "Records/SessionStruct.h"
#include "service/GroupService.h"
#include "signedin/SignedInMainWnd.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "testing/FakeWindows.h"

using namespace DuiLib;

namespace {

// Exercises the search page in a signed-in main window whose store holds two members and one
// conversation. A search started by typing or by StartSearch is answered with messages to the
// window, and handling those messages fills the section lists and picks the result page. The tests
// therefore start a search, call SettleSearches, and read the controls only afterwards. The test
// driver records the messages, so searches can also be counted, and the fake group service keeps
// the requests that reach it.
constexpr char kSearchOwnId[] = "5001";

// The factory's room card, recorded.
class RoomCards : public CFakeClientWindows {
public:
    void ShowMUCRoomInfo(HWND, const std::string& roomJid) override { rooms.push_back(roomJid); }
    std::vector<std::string> rooms;
};

class SearchPageTest : public mainwndtest::SignedInMainWndTest {
protected:
    SearchPageTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", kSearchOwnId) {}
    // The handler is registered under the group namespace, so the page's search on the service
    // ends up in groups, where RequestsOf can read it back.
    void AddDeps(stClientDeps&) override {
        groups = std::make_shared<vt::svc::GroupService>();
        groups->AddProfile({{"profile-id", kSearchOwnId}, {"user-name", kSearchOwnId}, {"name", "林老师"}});
        svc.AddHandler("operate", "jabber:iq:group", groups);
    }
    void SetUp() override {
        // The base class goes first because the driver below is built on hwnd, and the store is
        // filled once sign-in is done.
        SignedInMainWndTest::SetUp();
        // Bob has a conversation; Bobby does not
        for (auto [id, name] : {std::pair{6001, "Bob"}, std::pair{6002, "Bobby"}}) {
            stMemberInfo member;
            member.profileid = id;
            member.jid = std::to_string(id) + "@z";
            member.name = name;
            CDataMgr::GetInstance()->Members().AddMemberInfo(member);
        }
        // The conversation carries the same jid as Bob's member record, so a search for his name
        // meets him twice: as a session and as a member.
        CSessionStruct session;
        session.conversation = CJid("6001@z");
        session.msgType = ConversationKind::Chat;
        StoreSession(session);
        driver = std::make_unique<CTestDriver>(hwnd);
    }
    void TearDown() override {
        // The driver is built on the window, so it goes before the base class tears down.
        driver.reset();
        SignedInMainWndTest::TearDown();
    }
    ClientWindows& Windows() override { return cards; }
    CSearchBSHandler* Page() {
        return dynamic_cast<CSearchBSHandler*>(wnd->Pages()->Slot(MainWndSlot::Search));
    }
    CControlUI* Find(const char* name) { return wnd->GetPaintManager()->FindControl(name); }
    CListUI* List(const char* name) { return static_cast<CListUI*>(Find(name)); }
    // Every answer of the searches queued so far has been handled by the window.
    void SettleSearches() {
        // A task posted now runs behind the searches queued before it, so once it ran their
        // answers have been posted. The marker message then queues behind those answers, and
        // seeing it means they were handled. The flag is atomic because the task may run on
        // another thread.
        std::atomic<bool> ran{false};
        ASSERT_EQ(core->PostTask([&ran](void*) { ran = true; }, nullptr), 0);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return ran.load(); }));
        constexpr UINT kMark = WM_USER + 0x777;
        PostMessage(hwnd, kMark, 0, 0);
        ASSERT_TRUE(driver->WaitForMessage(kMark));
    }
    // Counts from the driver's creation, not from the last search, so an unchanged count shows
    // that no further answer came.
    size_t Answers(UINT msg) {
        size_t n = 0;
        for (const auto& m : driver->Messages())
            n += m.msg == msg;
        return n;
    }
    // Page 0 holds results, 2 offers the service's search after nothing was found locally, and 1
    // says the service found nothing either.
    int ResultPage() { return static_cast<CTabLayoutUI*>(Find("MainWnd_sercRetTab"))->GetCurSel(); }

    std::shared_ptr<vt::svc::GroupService> groups;
    std::unique_ptr<CTestDriver> driver;
    RoomCards cards;
};

}  // namespace

TEST_F(SearchPageTest, QuickTypingSearchesOnceAfterTheLastKeyAndTheSameTextNever) {
    ASSERT_NE(Page(), nullptr);
    ASSERT_TRUE(driver->Type("searchEdit", "Bob"));
    // the timer has not fired yet
    EXPECT_EQ(Find("searchEdit")->GetUserData(), "");
    // The edit's user data holds the text last searched for, so it changes from empty to "Bob"
    // only when the delayed search starts.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Find("searchEdit")->GetUserData() == "Bob"; }));
    SettleSearches();
    EXPECT_EQ(Answers(MSG_SEARCH_SESSIONS_RESULT), 1u);
    EXPECT_EQ(Answers(MSG_SEARCH_MEMBERS_RESULT), 1u);
    EXPECT_EQ(static_cast<CTabLayoutUI*>(Find("switch"))->GetCurSel(), 3);
    // The text equals the one just searched, so no second search is queued and the count below
    // stays at 1.
    Page()->StartSearch("Bob");
    SettleSearches();
    EXPECT_EQ(Answers(MSG_SEARCH_SESSIONS_RESULT), 1u);
}

TEST_F(SearchPageTest, AMemberFoundTwiceShowsOnceInRecentContactsWithTheTextHighlighted) {
    Find("searchEdit")->SetText("bo");
    // Started directly, without waiting for the typing delay. "bo" matches both Bob and Bobby,
    // whatever the case.
    Page()->StartSearch("bo");
    SettleSearches();
    ASSERT_EQ(List("sercRecCntList")->GetCount(), 1);
    EXPECT_EQ(List("sercRecCntList")->GetItemAt(0)->GetUserData(), "6001");
    ASSERT_EQ(List("sercContactList")->GetCount(), 1);
    EXPECT_EQ(List("sercContactList")->GetItemAt(0)->GetUserData(), "6002");
    auto* row = static_cast<CContainerUI*>(List("sercRecCntList")->GetItemAt(0));
    // The highlight keeps the stored spelling: "bo" was typed, but the marked part is "Bo",
    // followed by the plain "b".
    EXPECT_EQ(wnd->GetPaintManager()->FindSubControlByName(row, "groupName")->GetText(),
              "{f 2}{c #FF0000}Bo{/c}b{/f}");
    EXPECT_EQ(ResultPage(), 0);
    // fewer than a page: the next local page is not offered, the service's search is
    EXPECT_EQ(static_cast<CTabLayoutUI*>(Find("cntMoreBtnTab"))->GetCurSel(), 1);
    EXPECT_EQ(Find("search_RecCnt")->GetFixedHeight(), 34 + 67);
    vt::test::SaveGrab(wnd->HostWidget(), "search-results");
}

TEST_F(SearchPageTest, NothingFoundLocallyShowsPageTwoThenNothingOnTheServerPageOne) {
    Page()->StartSearch("zzz");
    SettleSearches();
    EXPECT_EQ(ResultPage(), 2);
    // The button is looked up under page 2 alone, so a control of the same name elsewhere in the
    // window cannot be taken for it.
    auto* offer =
        static_cast<CContainerUI*>(static_cast<CTabLayoutUI*>(Find("MainWnd_sercRetTab"))->GetItemAt(2));
    TNotifyUI click;
    click.sType = DUI_MSGTYPE_CLICK;
    click.pSender = wnd->GetPaintManager()->FindSubControlByName(offer, "ToServerSearchBtn");
    ASSERT_NE(click.pSender, nullptr);
    ASSERT_TRUE(Page()->OnClick(click));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ResultPage() == 1; }));
    const auto asked = groups->RequestsOf("search-profile");
    ASSERT_EQ(asked.size(), 1u);
    // The service gets the text wrapped in wildcards and is asked from the first row.
    EXPECT_EQ(asked[0].tables[0][0].at("name"), "%zzz%");
    EXPECT_EQ(asked[0].tables[0][0].at("start-index"), "0");
}

TEST_F(SearchPageTest, AFoundRoomsCardOpensThroughTheWindowFactory) {
    // The room's name contains "Bob" too, so one search fills both the recent contacts and the
    // rooms.
    stMUCRoomInfo room;
    room.jid = "r1@muc.z";
    room.name = "Bob的群";
    room.subject = "Bob的群";
    room.type = 1;
    ASSERT_TRUE(CDataMgr::GetInstance()->Rooms().AddOrUpdateMucRoom(room));
    Page()->StartSearch("Bob");
    SettleSearches();
    ASSERT_EQ(List("sercMucList")->GetCount(), 1);
    EXPECT_EQ(List("sercMucList")->GetItemAt(0)->GetUserData(), "r1@muc.z");
    ASSERT_EQ(List("sercRecCntList")->GetCount(), 1);
    // A recent contact is selected first, so that the last check has a selection that choosing the
    // room could have cleared.
    List("sercRecCntList")->SelectItem(0);
    List("sercMucList")->SelectItem(0);
    EXPECT_EQ(cards.rooms, (std::vector<std::string>{"r1@muc.z"}));
    // selecting a room leaves the recent contacts' selection
    EXPECT_EQ(List("sercRecCntList")->GetCurSel(), 0);
}
