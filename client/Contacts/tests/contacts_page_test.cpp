// The contacts page registered with the main window as the program does, over a real client core
// signed in to the scripted service with its organisation and contact services: friends and phone
// contacts arriving, their matching, the friend menu and removal, presences, and the card of a
// phone contact.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Contacts/ContactBSHandler.h"
#include "Contacts/FriendListMenu.h"
#include "Logic/OrgCache.h"
#include "service/GroupService.h"
#include "signedin/SignedInMainWnd.h"
#include "testing/EventLoop.h"
#include "testing/FakeServices.h"
#include "testing/WindowWaits.h"
#include "testing/FakeWindows.h"

using namespace DuiLib;

namespace {

constexpr char kOwnId[] = "5001";
constexpr char kOwnJid[] = "5001@z";

class RecordingWindows : public CFakeClientWindows {
public:
    void ShowMemberCard(const std::string& id, bool byProfileId) override {
        if (byProfileId)
            cards.push_back(id);
    }
    void CallMember(HWND, const stCallingViewInfo& call) override { calls.push_back(call); }
    std::vector<std::string> cards;
    std::vector<stCallingViewInfo> calls;
};

class ContactsPageTest : public mainwndtest::SignedInMainWndTest {
protected:
    ContactsPageTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", kOwnId) {}
    void AddDeps(stClientDeps&) override {
        groups = std::make_shared<vt::svc::GroupService>();
        groups->AddProfile({{"profile-id", kOwnId},
                            {"user-name", kOwnId},
                            {"name", "林老师"},
                            {"mobile", mainwndtest::kUser}});
        groups->AddProfile(
            {{"profile-id", "6001"}, {"user-name", "6001"}, {"name", "Bob"}, {"mobile", "13800006001"}});
        groups->AddProfile(
            {{"profile-id", "6002"}, {"user-name", "6002"}, {"name", "Amy"}, {"mobile", "13800006002"}});
        groups->SetLoginStatus(kOwnId, 3);
        svc.AddHandler("operate", "jabber:iq:group", groups);
        svc.Sync().SetFriend(kOwnJid, "6002@z", {{"profileid", "6002"}, {"name", "Amy"}, {"py-name", "amy"}});
        svc.Sync().SetFriend(kOwnJid, "6003@z",
                             {{"profileid", "6003"}, {"name", "Carl"}, {"py-name", "carl"}});
        for (int i = 0; i < 8; ++i)
            svc.Sync().SetPhoneContact(kOwnJid, "L" + std::to_string(i), "Name " + std::to_string(i),
                                       "name" + std::to_string(i));
        // a member the organisation service knows, a stranger, and a digit-first pinyin
        svc.Sync().SetPhoneContact(kOwnJid, "LB", "老鲍", "laobao", "lb",
                                   {"+86-13800006001", "", "58123456"});
        svc.Sync().SetPhoneContact(kOwnJid, "LS", "陌生人", "9mosheng", "ms", {"13800009999", "12345"});
    }
    ClientWindows& Windows() override { return recording; }
    void AddServices(CCoreServices& s) override { s.SetCalls(&calls); }

    CContactBSHandler* Page() {
        return dynamic_cast<CContactBSHandler*>(wnd->Pages()->Slot(MainWndSlot::Contacts));
    }
    CControlUI* Find(const char* name) { return wnd->GetPaintManager()->FindControl(name); }
    CListUI* Friends() { return Page()->Layout()->GetFriendsList(); }
    CListUI* Phones() { return Page()->Layout()->GetMobileList(); }
    void ShowContacts() { static_cast<COptionUI*>(Find("contacts"))->Selected(true); }
    bool Filled() {
        return Page() && Page()->Layout() && Friends()->GetCount() == 3 && Phones()->GetCount() == 10;
    }

    // Clicks a button of the page, with the boxes it shows recorded.
    bool Click(CControlUI* button) {
        TNotifyUI click;
        click.sType = DUI_MSGTYPE_CLICK;
        click.pSender = button;
        return Page()->OnClick(click);
    }
    void RecordBoxes() {
        Page()->SetCallBoxes({[this](HWND, const std::string& text, const std::string&) {
                                  boxes.push_back("reminder " + text);
                              },
                              [this](HWND, const std::string& text, const std::string&) {
                                  boxes.push_back("warning " + text);
                              }});
    }

    std::shared_ptr<vt::svc::GroupService> groups;
    RecordingWindows recording;
    FakeCallService calls;
    std::vector<std::string> boxes;
};

}  // namespace

TEST_F(ContactsPageTest, FriendsAndPhoneContactsFillTheirSectionsAndSizeThePage) {
    ASSERT_NE(Page(), nullptr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Filled(); }));
    // the assistant, then the friends by pinyin
    EXPECT_EQ(Friends()->GetItemAt(0)->GetUserData(), "sec.z");
    EXPECT_EQ(Friends()->GetItemAt(1)->GetUserData(), "6002");
    EXPECT_TRUE(core->OrgCache().IsContactId("6002"));
    EXPECT_EQ(Find("OptContactMobile")->GetText(), "手机通迅录 ( 10 )");
    EXPECT_EQ(Find("OptContactFriends")->GetText(), "我的好友 ( 3 )");
    EXPECT_EQ(Find("mobileContactTab")->GetFixedHeight(), 340);
    EXPECT_EQ(static_cast<CTabLayoutUI*>(Find("mobileContactTab"))->GetCurSel(), 0);
    EXPECT_EQ(Page()->Layout()->GetFixedHeight(), 538);
    // a pinyin starting with a digit sorts after the letters
    auto* last = static_cast<CPhoneContactItem*>(Phones()->GetItemAt(Phones()->GetCount() - 1));
    EXPECT_EQ(last->Key(), "LS");
}

TEST_F(ContactsPageTest, PhoneContactsAreMatchedByOneQueryAndTheMatchIsStored) {
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Filled(); }));
    CPhoneContactItem* bob = Page()->Layout()->FindPhoneContactRow("LB");
    ASSERT_NE(bob, nullptr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return bob->GetUserData() == "6001"; }));
    auto* back = static_cast<CLabelUI*>(bob->Find("contactItem_backName"));
    EXPECT_EQ(back->GetText(), "Bob");
    // wide enough for the whole name in its own font (it was cut to "B…")
    EXPECT_GE(back->GetFixedWidth(),
              back->GetManager()->GetTextSize("Bob", back->GetFont(), DT_SINGLELINE).cx);
    // one query per arrival of contacts never tried (a second sync of the list asks again), each
    // with the numbers of the contacts nobody cached; the five digits are never sent
    const auto queries = groups->RequestsOf("get-profile-mobile");
    ASSERT_FALSE(queries.empty());
    for (const auto& query : queries) {
        ASSERT_EQ(query.plainRows.size(), 3u);
        EXPECT_EQ(query.plainRows[0].at("mobile"), "13800006001");
        EXPECT_EQ(query.plainRows[1].at("mobile"), "58123456");
        EXPECT_EQ(query.plainRows[2].at("mobile"), "13800009999");
    }
    // the stranger keeps "Null", the member's id replaces it with the next batch
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        services->Bundle().contacts->FlushMatches();
        std::unique_ptr<std::vector<std::shared_ptr<stPhoneContactStruct>>> stored(
            CDataMgr::GetInstance()->Contacts().GetPhoneContacts());
        std::map<std::string, std::string> ids;
        for (const auto& c : stored ? *stored : std::vector<std::shared_ptr<stPhoneContactStruct>>())
            ids[c->luid] = c->primaryProfileID;
        return ids["LB"] == "6001" && ids["LS"] == "Null";
    }));
}

TEST_F(ContactsPageTest, TheFriendMenuRemovesAFriendOnlyWhenTheServiceDropsIt) {
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Filled(); }));
    // the assistant's menu holds one row
    CFriendListMenu* assistant = CFriendListMenu::Open(hwnd, true, 100, 100);
    RECT rc{};
    GetWindowRect(assistant->GetHWND(), &rc);
    EXPECT_EQ(rc.right - rc.left, 90);
    EXPECT_EQ(rc.bottom - rc.top, 24);
    {
        CTestDriver menu(assistant->GetHWND());
        EXPECT_FALSE(menu.IsVisible("FriendsMenu_del"));
        EXPECT_TRUE(menu.IsVisible("FriendsMenu_sendMsg"));
    }
    assistant->Close(0);
    CFriendListMenu* other = CFriendListMenu::Open(hwnd, false, 100, 100);
    GetWindowRect(other->GetHWND(), &rc);
    EXPECT_EQ(rc.bottom - rc.top, 72);
    other->Close(0);

    ShowContacts();
    const int carl = Friends()->GetItemIndex(Page()->Layout()->FindFriendRow("6003@z"));
    ASSERT_GE(carl, 0);
    Friends()->SelectItem(carl);
    PostMessage(hwnd, MSG_MENU_FRIEND_LIST, 0, 2);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return svc.Sync().ContactOps().size() == 1; }));
    EXPECT_EQ(svc.Sync().ContactOps()[0].jid, "6003@z");
    EXPECT_NE(Page()->Layout()->FindFriendRow("6003@z"), nullptr);  // the page removes no row itself
    // the next friend list, in which the service dropped the friend: its row and its id go
    services->Bundle().contacts->QueryFriends();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Page()->Layout()->FindFriendRow("6003@z") == nullptr; }));
    EXPECT_FALSE(core->OrgCache().IsContactId("6003"));
}

TEST_F(ContactsPageTest, AFriendGoingOfflineIsFadedOnceAndMovesDown) {
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Filled(); }));
    ShowContacts();
    const std::string own = core->GetClientJid();
    svc.Push(own, "<presence from='6003@z/pc_win' to='" + own + "'/>");
    CFriendItem* carl = nullptr;
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        carl = Page()->Layout()->FindFriendRow("6003@z");
        // online before the assistant, whose key sorts after "carl"
        return carl && carl->GetTag() == 1 && Friends()->GetItemIndex(carl) == 0;
    }));
    EXPECT_EQ(carl->Avatar()->GetNormalImage().find(" fade='102'"), std::string::npos);
    svc.Push(own, "<presence from='6003@z/pc_win' to='" + own + "' type='unavailable'/>");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return carl->GetTag() == 0; }));
    const std::string image = carl->Avatar()->GetNormalImage();
    const size_t fade = image.find(" fade='102'");
    ASSERT_NE(fade, std::string::npos);
    EXPECT_EQ(image.find(" fade='102'", fade + 1), std::string::npos);
    EXPECT_EQ(Friends()->GetItemIndex(carl), Friends()->GetCount() - 1);
}

TEST_F(ContactsPageTest, ThePhoneContactsCardShowsItsNumbersAndFollowsTheFriendSet) {
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Filled(); }));
    CPhoneContactItem* bob = Page()->Layout()->FindPhoneContactRow("LB");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return bob->GetUserData() == "6001"; }));
    ShowContacts();
    Phones()->SelectItem(Phones()->GetItemIndex(bob));
    ASSERT_EQ(static_cast<CTabLayoutUI*>(Find("right"))->GetCurSel(), 2);
    EXPECT_EQ(Find("MobileInfo_Name")->GetText(), "老鲍");
    auto* block = static_cast<CContainerUI*>(Find("MobileInfoTel"));
    ASSERT_NE(block, nullptr);
    auto* rows =
        static_cast<CContainerUI*>(wnd->GetPaintManager()->FindSubControlByName(block, "ContentLayout"));
    ASSERT_EQ(rows->GetCount(), 2);  // the empty entry has no row
    EXPECT_EQ(block->GetFixedHeight(), 116);
    auto in = [&](CControlUI* row, const char* name) {
        return wnd->GetPaintManager()->FindSubControlByName(row, name);
    };
    auto page = [&](CControlUI* row, const char* name) {
        return static_cast<CTabLayoutUI*>(in(row, name))->GetCurSel();
    };
    CControlUI* member = rows->GetItemAt(0);
    EXPECT_EQ(member->GetName(), "13800006001");
    EXPECT_EQ(page(member, "RelationTab"), 1);  // registered, not a friend
    EXPECT_EQ(page(member, "AddAndInviteArea"), 0);
    EXPECT_EQ(page(rows->GetItemAt(1), "RelationTab"), 2);  // nobody's number
    vt::test::SaveGrab(wnd->HostWidget(), "contacts-phone-card");

    // a friend request, then the friend list that holds him
    TNotifyUI click;
    click.sType = DUI_MSGTYPE_CLICK;
    click.pSender = in(member, "mainwnd_DI_AddFriend");
    ASSERT_TRUE(Page()->OnClick(click));
    EXPECT_EQ(click.pSender->GetText(), "待确认");
    EXPECT_TRUE(services->Bundle().contacts->IsFriendRequestSent("6001"));
    svc.Sync().SetFriend(kOwnJid, "6001@z", {{"profileid", "6001"}, {"name", "Bob"}, {"py-name", "bob"}});
    services->Bundle().contacts->QueryFriends();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return page(member, "RelationTab") == 0; }));
    EXPECT_EQ(page(member, "AddAndInviteArea"), 2);
    EXPECT_FALSE(services->Bundle().contacts->IsFriendRequestSent("6001"));
}

// The member card's "发消息" opens the chat with the member it shows; its "打电话" rings him
// through the calls' one road, as the friend menu's dial does.
TEST_F(ContactsPageTest, TheMemberCardsButtonsChatWithAndRingTheMember) {
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Filled(); }));
    RecordBoxes();
    Find("MemberInfoBody")->SetUserData("6001");
    ASSERT_TRUE(Click(Find("mainwnd_DI_ACTION")));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Find("chatDialogTitle")->GetUserData() == "6001@z"; }));
    EXPECT_EQ(static_cast<CTabLayoutUI*>(Find("right"))->GetCurSel(), 0);

    CControlUI* call = Find("mainwnd_DI_CallHim");
    ASSERT_NE(call, nullptr);
    call->SetUserData("6001");
    ASSERT_TRUE(Click(call));
    ASSERT_EQ(recording.calls.size(), 1u);
    EXPECT_EQ(recording.calls[0].name, "Bob");
    EXPECT_EQ(recording.calls[0].calledNumber, "13800006001");
    EXPECT_EQ(calls.calls, std::vector<std::string>{"13800006001"});
    // a member nobody knows: the reminder, nothing asked; a refused call: the warning, no window
    call->SetUserData("6999");
    ASSERT_TRUE(Click(call));
    calls.callAccepted = false;
    call->SetUserData("6001");
    ASSERT_TRUE(Click(call));
    EXPECT_EQ(boxes, (std::vector<std::string>{"reminder 抱歉，拨打电话失败",
                                               "warning 你尚未选择默认支出账户，请点击“去设置”按钮设置。"}));
    EXPECT_EQ(recording.calls.size(), 1u);
    EXPECT_EQ(calls.calls.size(), 2u);
}

// A phone contact's number rows carry a call button: a registered user's rings him as the member
// (tag 1), another number is rung as it is; a refused call shows the warning.
TEST_F(ContactsPageTest, ThePhoneContactsNumbersRingAsMembersOrAsNumbers) {
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Filled(); }));
    RecordBoxes();
    CPhoneContactItem* bob = Page()->Layout()->FindPhoneContactRow("LB");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return bob->GetUserData() == "6001"; }));
    ShowContacts();
    Phones()->SelectItem(Phones()->GetItemIndex(bob));
    auto* rows = static_cast<CContainerUI*>(
        wnd->GetPaintManager()->FindSubControlByName(Find("MobileInfoTel"), "ContentLayout"));
    ASSERT_EQ(rows->GetCount(), 2);
    auto button = [&](int row) {
        return wnd->GetPaintManager()->FindSubControlByName(rows->GetItemAt(row), "MobileInfo_CallHimBtn");
    };
    ASSERT_TRUE(button(0) && button(1));
    EXPECT_EQ(button(0)->GetTag(), 1u);
    EXPECT_EQ(button(0)->GetUserData(), "6001");
    EXPECT_EQ(button(1)->GetTag(), 0u);
    EXPECT_EQ(button(1)->GetUserData(), "58123456");
    ASSERT_TRUE(Click(button(0)));
    ASSERT_TRUE(Click(button(1)));
    ASSERT_EQ(recording.calls.size(), 2u);
    EXPECT_EQ(recording.calls[0].name, "Bob");
    EXPECT_EQ(recording.calls[1].name, "");
    EXPECT_EQ(recording.calls[1].calledNumber, "58123456");
    EXPECT_EQ(recording.calls[1].callingNumber, mainwndtest::kUser);
    calls.callAccepted = false;
    ASSERT_TRUE(Click(button(1)));
    EXPECT_EQ(boxes, std::vector<std::string>{"warning 你尚未选择默认支出账户，请点击“去设置”按钮设置。"});
    EXPECT_EQ(recording.calls.size(), 2u);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"13800006001", "58123456", "58123456"}));
}
