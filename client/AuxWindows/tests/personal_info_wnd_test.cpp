// The personal information window over recording services: the profile as shown, the areas of a
// contact and of a stranger, the own card's edit and save, the accepted change, and the chat it
// opens in the main window.
#include <gtest/gtest.h>

#include "AuxTestUtil.h"
#include "Common/MsgPayloads.h"
#include "Records/MenuRecords.h"
#include "AuxWindows/PersonalInfoServices.h"
#include "AuxWindows/PersonalInfoWnd.h"
#include "AuxWindows/CommonWindows.h"
#include "Common/MsgPayloads.h"
#include "Common/NotifyUI.h"
#include "testing/FakeServices.h"

using namespace DuiLib;

namespace {

// Records what the card asks for and answers nothing by itself. The tests post the replies to the
// card's window, which lets them look at the state before and after a reply. The sets contacts and
// pending decide what the card is told about a person.
class RecordingCardServices : public IPersonalInfoServices {
public:
    std::vector<std::string> requests;  // "kind:value"
    std::vector<stModifyInfo> saved;
    int refreshes = 0;
    // The two sets use different keys: contacts holds plain ids such as "2002", while pending
    // holds jids such as "2002@z".
    std::set<std::string> contacts, pending;
    std::vector<std::string> sameOrgAsked, invited;

    void RequestProfile(HWND, const std::string& keyKind, const std::string& value) override {
        requests.push_back(keyKind + ":" + value);
    }
    void SaveOwnProfile(const stModifyInfo& changes) override { saved.push_back(changes); }
    void RefreshOwnSummary() override { ++refreshes; }
    bool IsContactId(const std::string& id) override { return contacts.count(id) != 0; }
    void IsInSameOrgAsync(const std::string& id, HWND) override { sameOrgAsked.push_back(id); }
    // An invited jid counts as pending until the card calls ForgetPendingInvite, so the card can
    // see its own invitation when it asks again.
    void InviteContact(const std::string& jid) override {
        invited.push_back(jid);
        pending.insert(jid);
    }
    bool IsPendingInvite(const std::string& jid) override { return pending.count(jid) != 0; }
    void ForgetPendingInvite(const std::string& jid) override { pending.erase(jid); }
};

// Builds the reply to a profile request. The jid comes from the id, so 2002 becomes "2002@z". The
// tests expect gender 1 to be shown as "男" and 0 as "女".
std::unique_ptr<stDetailMembers> CardProfile(int64_t id, const std::string& name, int gender) {
    auto profile = std::make_unique<stDetailMembers>();
    auto member = std::make_shared<stMemberDetailInfo>();
    member->profileid = id;
    member->jid = std::to_string(id) + "@z";
    member->name = name;
    member->gender = gender;
    member->birthday = "1990-05-12 00:00:00";
    member->school = "第一中学";
    member->hometown = "浙江省杭州市";
    member->address = "上海市浦东新区";
    profile->member = member;
    return profile;
}

// Opens cards through the real CCommonWindows over the fake services, with the owner window in the
// role of the main window.
class PersonalInfoWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        auxtest::UseSourceSkins();
        notify = std::make_shared<CNotifyUI>();
        CNotifyUI::SetInstance(notify);
        owner.Make();
        notify->SetMainWnd(owner.GetHWND());
        account.ownJid = "1001@z";
        account.online = true;
        bundle.account = &account;
        bundle.org = &org;
        // The parts hold pointers to members of this fixture, so the account and the organisation
        // are put into the bundle first.
        windows = std::make_unique<CCommonWindows>(stCommonWindowsParts{&bundle, &cards, nullptr, nullptr});
    }
    void TearDown() override {
        // A test may leave its card open. The cards are destroyed while the window manager that
        // finds them by id still exists, and the manager goes after them.
        for (const char* id : {"1001", "2002"})
            if (HWND hwnd = windows->MemberCard(id))
                DestroyWindow(hwnd);
        windows.reset();
        owner.DestroyWindow();
        CNotifyUI::SetInstance(nullptr);
    }
    HWND Open(const std::string& id, int self) {
        windows->ShowMemberCard(id, self == 1);
        return windows->MemberCard(id);
    }

    vt::test::TempEnv env;
    std::shared_ptr<CNotifyUI> notify;
    auxtest::OwnerWnd owner;
    FakeAccountService account;
    FakeOrgService org;
    ClientServices bundle;
    RecordingCardServices cards;
    std::unique_ptr<CCommonWindows> windows;
};

TEST_F(PersonalInfoWndTest, AContactsProfileIsShownWithChatAndOpensTheChatInTheMainWindow) {
    // Must be set before the card opens, as the card decides on opening whether to ask about the
    // organisation.
    cards.contacts.insert("2002");
    org.orgNames["2002"] = "李四（教务处）";
    HWND hwnd = Open("2002", 0);
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(cards.requests, std::vector<std::string>{"profileid:2002"});
    EXPECT_TRUE(cards.sameOrgAsked.empty());  // a contact: nothing to ask
    // The profile itself says "李四", but the name known to the organisation is longer and must win.
    PostPayloadMessage<MSG_MEMBER_PROFILE>(hwnd, CardProfile(2002, "李四", 1));
    CTestDriver d(hwnd);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("userName") == "李四（教务处）"; }));
    EXPECT_EQ(d.GetText("userSex"), "男");
    // The time part of the stored "1990-05-12 00:00:00" is dropped, and the month keeps its
    // leading zero.
    EXPECT_EQ(d.GetText("UserBirth"), "1990年05月12日");
    EXPECT_EQ(d.GetText("UserSchool"), "第一中学");
    EXPECT_EQ(d.GetText("UserHometown"), "浙江省杭州市");
    EXPECT_EQ(d.GetText("userAdress"), "上海市浦东新区");
    // The age depends on the day the test runs, so the unit is checked and not the number.
    EXPECT_NE(d.GetText("age").find("岁"), std::string::npos);
    EXPECT_TRUE(d.IsVisible("chatWithHim"));
    EXPECT_FALSE(d.IsVisible("member_add"));
    EXPECT_FALSE(d.IsVisible("editInfo"));
    ASSERT_NE(org.FindMember("2002"), nullptr);  // the arrived profile named for the other windows
    auxtest::Screenshot(hwnd, "personal-info");

    std::string opened;
    owner.take = [&](UINT m, WPARAM w, LPARAM) {
        if (m == MSG_OPEN_CHAT)
            if (auto target = TakeMessagePayload<MSG_OPEN_CHAT>(w))
                opened = *target;
    };
    ASSERT_TRUE(d.Click("chatWithHim"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !opened.empty(); }));
    // The chat is opened by the jid from the profile, "2002@z", and not by the id the card was
    // opened with.
    EXPECT_EQ(opened, "2002@z");
    // Opening the chat also closes the card, and the manager must no longer return a window for
    // this id.
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return windows->MemberCard("2002") == nullptr; }));
}

TEST_F(PersonalInfoWndTest, AStrangerCanBeInvitedAndLosesChatOutsideTheOrganisation) {
    HWND hwnd = Open("2002", 0);
    ASSERT_TRUE(IsWindow(hwnd));
    // The person is not in contacts, so the card asks on opening whether both belong to the same
    // organisation.
    EXPECT_EQ(cards.sameOrgAsked, std::vector<std::string>{"2002"});
    PostPayloadMessage<MSG_MEMBER_PROFILE>(hwnd, CardProfile(2002, "王五", 0));
    CTestDriver d(hwnd);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsVisible("member_add"); }));
    EXPECT_EQ(d.GetText("userSex"), "女");
    // A wParam of 0 is the answer "not the same organisation". It takes the chat button away and
    // leaves the SMS button.
    PostMessage(hwnd, MSG_SAME_ORG_RESULT, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !d.IsVisible("chatWithHim"); }));
    EXPECT_TRUE(d.IsVisible("member_sendsms"));

    ASSERT_TRUE(d.Click("member_add"));
    EXPECT_EQ(cards.invited, std::vector<std::string>{"2002@z"});
    // After the invitation the same button shows the waiting state and is disabled, so a second
    // invitation cannot be sent from it.
    EXPECT_EQ(d.GetText("member_add"), "待确认");
    EXPECT_FALSE(d.IsEnabled("member_add"));
    // he accepted: the contact view
    cards.contacts.insert("2002");
    // The message carries no data, so the card has to ask the services again. That is why the
    // contact is added before it is posted.
    PostMessage(hwnd, MSG_CONTACT_CHANGE, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !d.IsVisible("member_add"); }));
    // The chat button comes back although the organisation answer was negative, because being a
    // contact is enough.
    EXPECT_TRUE(d.IsVisible("chatWithHim"));
    EXPECT_TRUE(cards.pending.empty());
}

TEST_F(PersonalInfoWndTest, TheOwnCardSendsOnlyTheChangedFieldsAndShowsThemOnceAccepted) {
    HWND hwnd = Open("1001", 1);
    ASSERT_TRUE(IsWindow(hwnd));
    PostPayloadMessage<MSG_MEMBER_PROFILE>(hwnd, CardProfile(1001, "张三", 1));
    CTestDriver d(hwnd);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("userName") == "张三"; }));
    EXPECT_TRUE(d.IsVisible("editInfo"));
    EXPECT_FALSE(d.IsVisible("member_add"));
    ASSERT_TRUE(d.Click("editInfo"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsVisible("NameEdt"); }));
    EXPECT_EQ(d.GetText("NameEdt"), "张三");
    // the stored birthday is selected in the combos
    EXPECT_EQ(d.GetText("birYear"), "1990年");
    EXPECT_EQ(d.GetText("birMonth"), "05月");
    EXPECT_EQ(d.GetText("birDay"), "12日");
    auxtest::Screenshot(hwnd, "personal-info-edit");

    // Typing adds to the text already in the field, so the new value is the old school with
    // something more.
    ASSERT_TRUE(d.Type("SchoolEdt", "二"));
    ASSERT_TRUE(d.Click("save"));
    // An ASSERT, because element 0 is read next. Its detail is checked for null before it is
    // dereferenced.
    ASSERT_EQ(cards.saved.size(), 1u);
    ASSERT_NE(cards.saved[0].detail, nullptr);
    const stModifyMemberDtlInfo& sent = *cards.saved[0].detail;
    // rfind with position 0 tests for a prefix: the old name must still be at the start, and the
    // line below makes sure that something was added.
    EXPECT_EQ(sent.school.rfind("第一中学", 0), 0u);
    EXPECT_NE(sent.school, "第一中学");
    // Untouched fields are sent with the marker kInfoNotChange and not with their current values,
    // so saving the school does not overwrite the name, the sex or the birthday.
    EXPECT_EQ(sent.name, kInfoNotChange);
    EXPECT_EQ(sent.sex, kInfoNotChange);
    EXPECT_EQ(sent.birthday, kInfoNotChange);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsVisible("editInfo"); }));
    EXPECT_EQ(d.GetText("UserSchool"), "第一中学");  // until the service accepts it

    // This message has no data either. The card must have kept the values it sent and shows them
    // now.
    PostMessage(hwnd, MSG_PROFILE_CHANGED, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("UserSchool") == sent.school; }));
    // The summary is refreshed once for the accepted change.
    EXPECT_EQ(cards.refreshes, 1);
}

}  // namespace
