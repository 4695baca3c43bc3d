// The personal information window over recording services: the profile as shown, the areas of a
// contact and of a stranger, the own card's edit and save, the accepted change, and the chat it
// opens in the main window.
#include <gtest/gtest.h>

#include "AuxTestUtil.h"
#include "Common/MsgPayloads.h"
#include "Records/MenuRecords.h"
#include "ProfileTestUtil.h"
#include "Profile/PersonalInfoWnd.h"
#include "Profile/ProfileWindows.h"
#include "Common/NotifyUI.h"
#include "testing/FakeServices.h"

#include <QApplication>
#include <QClipboard>

#include "dui/RichEditUI.h"
#include "dui/WindowApi.h"

using namespace DuiLib;

namespace {

// Opens member cards through CProfileWindows and plays the services' side by hand: a test posts
// the profile a card has asked for, waits until the card shows it, then clicks and types as the
// user would. What the card sends out is read from the recorders cards, openers and callService,
// or from owner.take when it goes to the main window. Edits follow a fixed path, in which the
// profile has to arrive before the edit page is filled, save records only what changed, and
// MSG_PROFILE_CHANGED makes the card show it. Messages are posted, so most checks on the card's
// state wait with WaitFor.
std::unique_ptr<stDetailMembers> CardProfile(int64_t id, const std::string& name, int gender) {
    auto profile = std::make_unique<stDetailMembers>();
    auto member = std::make_shared<stMemberDetailInfo>();
    member->profileid = id;
    // The jid is the id with a suffix, so 2002 gives "2002@z", the form expected wherever a chat,
    // an invitation or the moments are opened.
    member->jid = std::to_string(id) + "@z";
    member->name = name;
    member->gender = gender;
    // The time part is not shown: this value appears as 1990年05月12日 and selects 1990年, 05月 and 12日
    // in the edit combos.
    member->birthday = "1990-05-12 00:00:00";
    member->school = "第一中学";
    // Parts are joined by "@/". The home town names province, city and area; the address names 上海市
    // once, because province and city are the same there, and ends with the street.
    member->hometown = "浙江省@/杭州市@/西湖区";
    member->address = "上海市@/浦东新区@/世纪大道100号";
    profile->member = member;
    return profile;
}

// Gives each test its own CProfileWindows, made after the base fixture is set up. It holds
// pointers to bundle and cards, so it is reset before the base TearDown.
class PersonalInfoWndTest : public profiletest::ProfileWindowTest {
protected:
    void SetUp() override {
        ProfileWindowTest::SetUp();
        windows = std::make_unique<CProfileWindows>(&bundle, &cards);
    }
    void TearDown() override {
        // Only these two ids are closed here, and an id without an open card is passed over. A
        // test that opens a card under another id has to destroy it itself.
        for (const char* id : {"1001", "2002"})
            if (HWND hwnd = windows->MemberCard(id))
                DestroyWindow(hwnd);
        windows.reset();
        ProfileWindowTest::TearDown();
    }
    // Opens the card and looks it up under the same id, so the result is null when no card is open
    // for it. Pass false for byProfileId when the id is a mobile number.
    HWND Open(const std::string& id, bool byProfileId = true) {
        windows->ShowMemberCard(id, byProfileId);
        return windows->MemberCard(id);
    }

    std::unique_ptr<CProfileWindows> windows;
};

TEST_F(PersonalInfoWndTest, AContactsProfileIsShownWithChatAndOpensTheChatInTheMainWindow) {
    // Has to be set before the card opens, because opening decides whether the service is asked
    // about a shared organisation.
    cards.contacts.insert("2002");
    // The name known to the organisation wins over the one in the profile: 李四 arrives, 李四（教务处） is
    // shown.
    org.orgNames["2002"] = "李四（教务处）";
    HWND hwnd = Open("2002");
    ASSERT_TRUE(IsWindow(hwnd));
    // The request is recorded while the card opens, so it can be checked without waiting; the
    // prefix tells which kind of id was asked for.
    EXPECT_EQ(cards.requests, std::vector<std::string>{"profileid:2002"});
    EXPECT_TRUE(cards.sameOrgAsked.empty());  // a contact: nothing to ask
    // The test answers the request itself, and the profile's ownership goes along with the
    // message.
    PostPayloadMessage<MSG_MEMBER_PROFILE>(hwnd, CardProfile(2002, "李四", 1));
    CTestDriver d(hwnd);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("userName") == "李四（教务处）"; }));
    EXPECT_EQ(d.GetText("userSex"), "男");
    EXPECT_EQ(d.GetText("UserBirth"), "1990年05月12日");
    EXPECT_EQ(d.GetText("UserSchool"), "第一中学");
    // Each part is followed by a space, the last one too, so the expected text ends with one.
    EXPECT_EQ(d.GetText("UserHometown"), "浙江省 杭州市 西湖区 ");
    // The stored address is split in two: the regions go to UserArea and the last part, 世纪大道100号,
    // to userAdress.
    EXPECT_EQ(d.GetText("UserArea"), "上海市 浦东新区 ");
    EXPECT_EQ(d.GetText("userAdress"), "世纪大道100号");
    // The age depends on the day the test runs, so only its unit is looked for.
    EXPECT_NE(d.GetText("age").find("岁"), std::string::npos);
    EXPECT_TRUE(d.IsVisible("chatWithHim"));
    EXPECT_FALSE(d.IsVisible("member_add"));
    EXPECT_FALSE(d.IsVisible("editInfo"));
    ASSERT_NE(org.FindMember("2002"), nullptr);  // the arrived profile named for the other windows
    auxtest::Screenshot(hwnd, "personal-info");

    std::string opened;
    // Stands in for the main window's message handler. The id travels as a payload in wParam and
    // is taken out here; opened stays empty until that has happened, which is what the wait below
    // relies on.
    owner.take = [&](UINT m, WPARAM w, LPARAM) {
        if (m == MSG_OPEN_CHAT)
            if (auto target = TakeMessagePayload<MSG_OPEN_CHAT>(w))
                opened = *target;
    };
    // the entry to his moments
    ASSERT_TRUE(d.IsVisible("work"));
    ASSERT_TRUE(d.Click("work"));
    // Opening the moments leaves the card open, so the chat button can still be clicked next.
    EXPECT_EQ(openers.moments, std::vector<std::string>{"2002@z"});
    ASSERT_TRUE(d.Click("chatWithHim"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, "2002@z");
    // Opening the chat closes the card, and its entry goes with it, so the lookup gives null.
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return windows->MemberCard("2002") == nullptr; }));
}

TEST_F(PersonalInfoWndTest, AStrangerCanBeInvitedAndLosesChatOutsideTheOrganisation) {
    HWND hwnd = Open("2002");
    ASSERT_TRUE(IsWindow(hwnd));
    // The id is not among the contacts, so opening the card asks at once whether he shares an
    // organisation with the user.
    EXPECT_EQ(cards.sameOrgAsked, std::vector<std::string>{"2002"});
    PostPayloadMessage<MSG_MEMBER_PROFILE>(hwnd, CardProfile(2002, "王五", 0));
    CTestDriver d(hwnd);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsVisible("member_add"); }));
    EXPECT_EQ(d.GetText("userSex"), "女");
    // A wParam of 0 is the answer that no organisation is shared: the chat button goes, while the
    // text message button stays.
    PostMessage(hwnd, MSG_SAME_ORG_RESULT, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !d.IsVisible("chatWithHim"); }));
    EXPECT_TRUE(d.IsVisible("member_sendsms"));

    ASSERT_TRUE(d.Click("member_add"));
    // The invitation goes out by jid during the click. The button then shows 待确认 and is disabled,
    // so a second click cannot invite him again.
    EXPECT_EQ(cards.invited, std::vector<std::string>{"2002@z"});
    EXPECT_EQ(d.GetText("member_add"), "待确认");
    EXPECT_FALSE(d.IsEnabled("member_add"));
    // he accepted: the contact view
    cards.contacts.insert("2002");
    // The message carries no data, so the card has to look at the contacts again; that is why the
    // id is inserted before it is posted.
    PostMessage(hwnd, MSG_CONTACT_CHANGE, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !d.IsVisible("member_add"); }));
    // Being a contact outweighs the earlier answer about the organisation, so the chat button
    // returns.
    EXPECT_TRUE(d.IsVisible("chatWithHim"));
    EXPECT_TRUE(cards.pending.empty());
}

TEST_F(PersonalInfoWndTest, TheOwnCardSendsOnlyTheChangedFieldsAndShowsThemOnceAccepted) {
    // 1001 is the user's own id, which is what brings the edit button and leaves out the
    // invitation.
    HWND hwnd = Open("1001");
    ASSERT_TRUE(IsWindow(hwnd));
    PostPayloadMessage<MSG_MEMBER_PROFILE>(hwnd, CardProfile(1001, "张三", 1));
    CTestDriver d(hwnd);
    // The editors are filled from the profile that arrived, so the edit page is opened only after
    // the name is shown.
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
    // and the stored address and home town in theirs
    EXPECT_EQ(d.GetText("province"), "上海市");
    // The stored address holds 上海市 once, yet both combos have to show it: the city is filled in
    // from the province.
    EXPECT_EQ(d.GetText("city"), "上海市");
    EXPECT_EQ(d.GetText("area"), "浦东新区");
    EXPECT_EQ(d.GetText("AdressEdt"), "世纪大道100号");
    EXPECT_EQ(d.GetText("ht_province"), "浙江省");
    EXPECT_EQ(d.GetText("ht_city"), "杭州市");
    EXPECT_EQ(d.GetText("ht_area"), "西湖区");
    auxtest::Screenshot(hwnd, "personal-info-edit");

    // The typed character joins the stored text, so the checks below ask for a text that begins
    // with 第一中学 but is no longer equal to it.
    ASSERT_TRUE(d.Type("SchoolEdt", "二"));
    ASSERT_TRUE(d.Click("save"));
    ASSERT_EQ(cards.saved.size(), 1u);
    ASSERT_NE(cards.saved[0].detail, nullptr);
    const stModifyMemberDtlInfo& sent = *cards.saved[0].detail;
    // rfind with position 0 can match only at the start, so the result 0 means that the old school
    // name is still the beginning.
    EXPECT_EQ(sent.school.rfind("第一中学", 0), 0u);
    EXPECT_NE(sent.school, "第一中学");
    // An untouched field carries the marker kInfoNotChange, not its old value, so the service can
    // tell it from an edit.
    EXPECT_EQ(sent.name, kInfoNotChange);
    EXPECT_EQ(sent.sex, kInfoNotChange);
    EXPECT_EQ(sent.birthday, kInfoNotChange);
    EXPECT_EQ(sent.address, kInfoNotChange);
    EXPECT_EQ(sent.hometown, kInfoNotChange);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsVisible("editInfo"); }));
    EXPECT_EQ(d.GetText("UserSchool"), "第一中学");  // until the service accepts it

    PostMessage(hwnd, MSG_PROFILE_CHANGED, 0, 0);
    // The card now shows what it sent, without a new profile being posted; the acceptance also
    // counts one refresh.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("UserSchool") == sent.school; }));
    EXPECT_EQ(cards.refreshes, 1);
}

TEST_F(PersonalInfoWndTest, TheOwnPhotoOpensTheChooserAnotherMembersPictureTheViewer) {
    // Pictures are described by attribute strings. The viewer is handed the bare path, here
    // /tmp/2002.png, so the path has to be cut out of the file attribute.
    org.avatars["2002"] = "file='/tmp/2002.png' corner='2,2,2,2'";
    org.avatars["2003"] = "file='defaultAvatar.png'  source='0,0,120,120' corner='2,2,2,2'";
    org.avatars["1001"] = "file='defaultAvatar.png'  source='0,0,120,120' corner='2,2,2,2'";
    HWND other = Open("2002");
    PostPayloadMessage<MSG_MEMBER_PROFILE>(other, CardProfile(2002, "李四", 1));
    CTestDriver o(other);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return o.GetText("userName") == "李四"; }));
    ASSERT_TRUE(o.Click("photo"));
    EXPECT_EQ(openers.shown, std::vector<std::string>{"/tmp/2002.png"});
    // a member with the default picture: nothing to enlarge
    PostPayloadMessage<MSG_MEMBER_PROFILE>(other, CardProfile(2003, "王五", 1));
    // The second profile goes to the same window, so the photo button has to change from enabled
    // to disabled with the member shown.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return o.GetText("userName") == "王五"; }));
    EXPECT_FALSE(o.IsEnabled("photo"));
    DestroyWindow(other);

    HWND own = Open("1001");
    PostPayloadMessage<MSG_MEMBER_PROFILE>(own, CardProfile(1001, "张三", 1));
    CTestDriver m(own);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return m.GetText("userName") == "张三"; }));
    EXPECT_TRUE(m.IsEnabled("photo"));  // the own default picture opens the chooser
    ASSERT_TRUE(m.Click("photo"));
    EXPECT_EQ(openers.choosers, std::vector<std::string>{"0:1001"});
    // Still the one picture from before: the click on the own photo did not reach the viewer.
    EXPECT_EQ(openers.shown.size(), 1u);
    // the chosen picture reaches the open card (another member's does not change it)
    stAvatarRequest changed;
    // ownerKey says whose picture changed. Both changes are sent to the enabled windows, and the
    // card of 1001 is expected to end with its own, /tmp/new.png.
    changed.ownerKey = "2002";
    changed.extra = "/tmp/other.png";
    notify->PostCopiesToEnabledWnds<MSG_UPDATEAVATAR>(changed, 1);
    changed.ownerKey = "1001";
    changed.extra = "/tmp/new.png";
    notify->PostCopiesToEnabledWnds<MSG_UPDATEAVATAR>(changed, 1);
    auto* photo = static_cast<CButtonUI*>(m.Find("photo"));
    // The bare path from the message is wrapped into an attribute string again, with the rounded
    // corners of the other pictures.
    EXPECT_TRUE(CTestDriver::WaitFor(
        [&] { return photo->GetForeImage() == "file='/tmp/new.png' corner='2,2,2,2'"; }));
}

TEST_F(PersonalInfoWndTest, AChildShowsTheClassOfHisFirstSchoolDepartment) {
    auto school = std::make_shared<stOrganization>();
    // The card finds an organisation by its id written as text, so the key "1" has to match the
    // department's orgid 1.
    school->orgid = 1;
    school->typeId = 1;
    cards.orgs["1"] = school;
    auto company = std::make_shared<stOrganization>();
    company->orgid = 2;
    company->typeId = 0;
    cards.orgs["2"] = company;
    auto profile = CardProfile(3003, "李小明", 1);
    // This type turns the card into the child's page.
    profile->member->type = "1";
    // The order matters. Department 2 belongs to a company and is passed over, 9 has no
    // organisation in cards.orgs and is passed over too, so 1, the school, gives 三年级二班.
    for (auto [orgId, path] : {std::pair{int64_t(2), "研发部"}, std::pair{int64_t(9), "不在缓存"},
                               std::pair{int64_t(1), "三年级二班"}}) {
        auto dept = std::make_shared<stMemberDept>();
        dept->orgid = orgId;
        dept->pathName = path;
        profile->memberDepts.push_back(dept);
    }
    HWND hwnd = Open("3003");
    PostPayloadMessage<MSG_MEMBER_PROFILE>(hwnd, std::move(profile));
    CTestDriver d(hwnd);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("childClass") == "三年级二班"; }));
    EXPECT_TRUE(d.IsVisible("childClass"));
    EXPECT_FALSE(d.IsVisible("userSex"));  // the child's page

    // The same child without departments, sent to the open card: the earlier class has to be
    // emptied and its line hidden, not left standing.
    auto without = CardProfile(3003, "李小明", 1);
    without->member->type = "1";
    PostPayloadMessage<MSG_MEMBER_PROFILE>(hwnd, std::move(without));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("childClass").empty(); }));
    EXPECT_FALSE(d.IsVisible("childClass"));
    DestroyWindow(hwnd);
}

TEST_F(PersonalInfoWndTest, TheSecretaryAndAMobileNumberOpenTheirOwnWay) {
    HWND secretary = Open("sec.z");
    ASSERT_TRUE(IsWindow(secretary));
    EXPECT_EQ(cards.requests, std::vector<std::string>{"secretary"});
    CTestDriver s(secretary);
    // Name and picture are there before any answer has arrived; the configuration posted below
    // adds the rest, such as the school.
    EXPECT_EQ(s.GetText("userName"), "Veltis小助手");
    EXPECT_EQ(static_cast<CButtonUI*>(s.Find("photo"))->GetForeImage(), "file='icon_sec.png'");
    EXPECT_TRUE(s.IsVisible("chatWithHim"));
    EXPECT_FALSE(s.IsVisible("member_sendsms"));
    EXPECT_FALSE(s.IsVisible("member_add"));
    auto config = std::make_unique<stMemberDetailInfo>();
    config->jid = "sec.z";
    config->name = "小助手";
    config->school = "Veltis学院";
    PostPayloadMessage<MSG_SECRETARY_CONFIG>(secretary, std::move(config));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return s.GetText("UserSchool") == "Veltis学院"; }));
    // The secretary was never put among the contacts, yet no invitation is offered, even after the
    // configuration came.
    EXPECT_FALSE(s.IsVisible("member_add"));
    DestroyWindow(secretary);

    // The number is not a profile id, so the request is made by mobile. No profile is posted, so
    // the card stays without the chat and text message buttons.
    HWND mobile = Open("13800000000", false);
    ASSERT_TRUE(IsWindow(mobile));
    EXPECT_EQ(cards.requests.back(), "mobile:13800000000");
    CTestDriver m(mobile);
    EXPECT_FALSE(m.IsVisible("chatWithHim"));
    EXPECT_FALSE(m.IsVisible("member_sendsms"));
    DestroyWindow(mobile);
}

TEST_F(PersonalInfoWndTest, AnAddressEditSendsTheComposedTextsAndAYearAloneNoBirthday) {
    HWND hwnd = Open("1001");
    ASSERT_TRUE(IsWindow(hwnd));
    PostPayloadMessage<MSG_MEMBER_PROFILE>(hwnd, CardProfile(1001, "张三", 1));
    CTestDriver d(hwnd);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("userName") == "张三"; }));
    auto combo = [&](const char* name) { return static_cast<CComboUI*>(d.Find(name)); };
    // untouched: only the ids go
    ASSERT_TRUE(d.Click("editInfo"));
    ASSERT_TRUE(d.Click("save"));
    ASSERT_EQ(cards.saved.size(), 1u);
    // Walks over pointers to the six text fields of the record, so that one check covers them all.
    for (const std::string* field :
         {&cards.saved[0].detail->name, &cards.saved[0].detail->sex, &cards.saved[0].detail->birthday,
          &cards.saved[0].detail->address, &cards.saved[0].detail->hometown, &cards.saved[0].detail->school})
        EXPECT_EQ(*field, kInfoNotChange);

    ASSERT_TRUE(d.Click("editInfo"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.IsVisible("province"); }));
    // a province chosen fills its cities and the first city's areas
    ASSERT_TRUE(SelectText(d, "province", "北京市"));
    EXPECT_EQ(d.GetText("city"), "北京市");
    // A province has to bring more than one area, otherwise choosing 海淀区 would prove nothing about
    // the refilled list.
    ASSERT_GT(combo("area")->GetCount(), 1);
    ASSERT_TRUE(SelectText(d, "area", "海淀区"));
    ASSERT_TRUE(SelectText(d, "ht_province", "河北省"));
    EXPECT_EQ(d.GetText("ht_city"), "石家庄市");
    ASSERT_TRUE(SelectText(d, "ht_city", "保定市"));
    // The first area is read from the combo, not written out, and kept for the composed text
    // expected after the save.
    EXPECT_EQ(d.GetText("ht_area"), combo("ht_area")->GetItemAt(0)->GetText());
    const std::string htArea = d.GetText("ht_area");
    // the year alone: month and day empty, so no birthday goes
    ASSERT_TRUE(SelectText(d, "birYear", "1991年"));
    // A new year clears the month and day that came from the stored birthday; a birthday is sent
    // only when all three are chosen.
    EXPECT_EQ(d.GetText("birMonth"), "");
    ASSERT_TRUE(d.Click("save"));
    ASSERT_EQ(cards.saved.size(), 2u);
    const stModifyMemberDtlInfo& sent = *cards.saved[1].detail;
    // 北京市 is province and city, so it is written once, and the street is kept from the stored
    // address. The home town below has a different province and city, so it keeps three parts.
    EXPECT_EQ(sent.address, "北京市@/海淀区@/世纪大道100号");
    EXPECT_EQ(sent.hometown, "河北省@/保定市@/" + htArea);
    EXPECT_EQ(sent.birthday, kInfoNotChange);

    PostMessage(hwnd, MSG_PROFILE_CHANGED, 0, 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("UserArea") == "北京市 海淀区 "; }));
    EXPECT_EQ(d.GetText("userAdress"), "世纪大道100号");
    EXPECT_EQ(d.GetText("UserHometown"), "河北省 保定市 " + htArea + " ");
    // The year 1991 was never sent, so the accepted change leaves the stored birthday on the card.
    EXPECT_EQ(d.GetText("UserBirth"), "1990年05月12日");
}

// A profile with entries: a company with departments, a school where he teaches three classes, a
// school where he is a parent, and a family.
void AddEntries(stDetailMembers& profile, profiletest::RecordingProfileServices& cards) {
    // Puts the organisation into the recorder's cache, where the card finds its name and type; the
    // memberships and departments carry only the id. Calling AddEntries again replaces the same
    // four entries.
    auto org = [&](int64_t id, const std::string& name, const std::string& phonetic, int type) {
        auto o = std::make_shared<stOrganization>();
        o->orgid = id;
        o->name = name;
        o->pyname = phonetic;
        o->typeId = type;
        cards.orgs[std::to_string(id)] = o;
    };
    org(1, "第一中学", "diyizhongxue", 1);
    org(2, "Veltis科技", "veltiskeji", 0);
    org(3, "第二小学", "dierxiaoxue", 1);
    org(4, "李家", "lijia", 2);
    // Name, mail, child and relation are the same in each membership, so what an entry shows
    // depends on its organisation and on the identity and number given here. The profile has to
    // have its member set, as the profile id is read from it.
    auto membership = [&](int64_t orgId, int64_t memberId, const std::string& identity,
                          const std::string& tel) {
        auto m = std::make_shared<stMemberOrg>();
        m->orgid = orgId;
        m->memberid = memberId;
        m->profileid = profile.member->profileid;
        m->identityname = identity;
        m->telnumber = tel;
        m->name = "李老师";
        m->email = "li@veltis.com";
        m->childrenname = "李小明";
        m->childrelation = "父亲";
        profile.memberOrgs.push_back(m);
    };
    membership(1, 101, "老师", "13812345678");
    membership(2, 102, "", "010-1234567");
    membership(3, 103, "家长", "13912345678");
    membership(4, 104, "", "");
    auto dept = [&](int64_t orgId, const std::string& path, int type) {
        auto d = std::make_shared<stMemberDept>();
        d->orgid = orgId;
        d->pathName = path;
        d->dutyname = "成员";
        d->deptType = type;
        profile.memberDepts.push_back(d);
    };
    dept(1, "一班", 1);
    dept(1, "二班", 1);
    dept(1, "三班", 1);
    dept(2, "研发部", 1);
    // Added after 研发部 on purpose: with type 0 it has to move to the top of the list.
    dept(2, "总部", 0);
    dept(3, "四年级一班", 1);
}

TEST_F(PersonalInfoWndTest, EntriesAreBuiltSortedAndTheOwnOnesEdited) {
    auto profile = CardProfile(2002, "李四", 1);
    AddEntries(*profile, cards);
    // the user is a parent in the second school: another parent's number is masked there
    auto mine = std::make_shared<stMemberOrg>();
    // The user's own membership of organisation 3, as a parent. It is in place before the profile
    // arrives, because the entries are built, and the number masked, from that message.
    mine->orgid = 3;
    mine->profileid = 1001;
    mine->identityname = "家长";
    cards.ownMemberships.push_back(mine);
    HWND other = Open("2002");
    PostPayloadMessage<MSG_MEMBER_PROFILE>(other, std::move(profile));
    CTestDriver o(other);
    auto* list = static_cast<CContainerUI*>(o.Find("workInfoList"));
    ASSERT_NE(list, nullptr);
    // One entry for each of the four memberships.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return list->GetCount() == 4; }));
    auto part = [&](int i, const char* name) {
        // The entries repeat the same control names, so the search starts at one entry instead of
        // the window. "(none)" keeps a missing control apart from one with an empty text.
        CControlUI* c = o.GetManager()->FindSubControlByName(list->GetItemAt(i), name);
        return c ? c->GetText() : std::string("(none)");
    };
    // companies, then schools by phonetic name, then families
    EXPECT_EQ(part(0, "orgName"), "Veltis科技");
    // Among the schools "dierxiaoxue" comes before "diyizhongxue", because e sorts before y at the
    // third letter, although the memberships were added the other way round.
    EXPECT_EQ(part(1, "orgName"), "第二小学");
    EXPECT_EQ(part(2, "orgName"), "第一中学");
    EXPECT_EQ(part(3, "orgName"), "李家");
    EXPECT_EQ(part(0, "userPhoNum"), "010-1234567");
    EXPECT_EQ(part(0, "mail"), "li@veltis.com");
    // Of 13912345678 the last four digits are covered. The teacher's number in the other school is
    // shown in full below.
    EXPECT_EQ(part(1, "userPhoNum"), "1391234****");
    EXPECT_EQ(part(1, "classes"), "四年级一班");
    EXPECT_EQ(part(2, "userPhoNum"), "13812345678");
    EXPECT_EQ(part(3, "childrenRelation"), "父亲");
    // the department of type 0 on top; three classes add 210 pixels
    auto* depts =
        static_cast<CContainerUI*>(o.GetManager()->FindSubControlByName(list->GetItemAt(0), "memDeptList"));
    ASSERT_EQ(depts->GetCount(), 2);
    EXPECT_EQ(o.GetManager()->FindSubControlByName(depts->GetItemAt(0), "department")->GetText(), "总部");
    auto* classes =
        static_cast<CContainerUI*>(o.GetManager()->FindSubControlByName(list->GetItemAt(2), "memClassList"));
    EXPECT_EQ(classes->GetCount(), 3);
    // Three classes at 70 pixels each make 210, and the entry grows by the same amount over its
    // own 62, to 272. If only one of the two heights grew, the classes would be cut off or leave a
    // gap.
    EXPECT_EQ(classes->GetFixedHeight(), 210);
    EXPECT_EQ(list->GetItemAt(2)->GetFixedHeight(), 62 + 210);
    // every line of an entry lies inside the entry: the templates' heights hold their rows
    o.Grab();
    for (int i = 0; i < list->GetCount(); ++i) {
        CControlUI* item = list->GetItemAt(i);
        for (const char* name :
             {"orgName", "noteName", "userPhoNum", "mail", "classes", "childrenName", "childrenRelation"}) {
            CControlUI* c = o.GetManager()->FindSubControlByName(item, name);
            // Not each template has all these lines, and some are hidden, so only a control that
            // exists and is visible is measured.
            if (c && c->IsVisible())
                EXPECT_LE(c->GetPos().bottom, item->GetPos().bottom) << part(i, "orgName") << " " << name;
        }
    }
    auxtest::Screenshot(other, "personal-info-entries");
    DestroyWindow(other);

    auto own = CardProfile(1001, "张三", 1);
    AddEntries(*own, cards);
    HWND hwnd = Open("1001");
    PostPayloadMessage<MSG_MEMBER_PROFILE>(hwnd, std::move(own));
    CTestDriver d(hwnd);
    auto* ownList = static_cast<CContainerUI*>(d.Find("workInfoList"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return ownList->GetCount() == 4; }));
    ASSERT_TRUE(d.Click("editInfo"));
    // The company is the first entry after sorting, so this is the editor for the number
    // 010-1234567.
    CControlUI* phoneEditor = d.GetManager()->FindSubControlByName(ownList->GetItemAt(0), "userPhoNum_modi");
    ASSERT_NE(phoneEditor, nullptr);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return phoneEditor->IsVisible(); }));
    EXPECT_EQ(phoneEditor->GetText(), "010-1234567");
    // untouched: only the ids go
    ASSERT_TRUE(d.Click("save"));
    ASSERT_EQ(cards.saved.size(), 1u);
    ASSERT_EQ(cards.saved[0].orgs.size(), 4u);
    // The records follow the sorted list, not the order of the memberships: 102 is the company's,
    // while 101 was added first.
    EXPECT_EQ(cards.saved[0].orgs[0]->memberId, "102");
    // An entry is sent even when nothing in it was edited; its unchanged fields carry the marker,
    // as in the member's own record.
    for (const auto& org : cards.saved[0].orgs) {
        EXPECT_EQ(org->telOffice, kInfoNotChange);
        EXPECT_EQ(org->email, kInfoNotChange);
    }
    ASSERT_TRUE(d.Click("editInfo"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return phoneEditor->IsVisible(); }));
    phoneEditor->SetText("0571-7654321");
    phoneEditor->SetTag(1);  // as the user's typing marks it
    ASSERT_TRUE(d.Click("save"));
    ASSERT_EQ(cards.saved.size(), 2u);
    EXPECT_EQ(cards.saved[1].orgs[0]->telOffice, "0571-7654321");
    PostMessage(hwnd, MSG_PROFILE_CHANGED, 0, 0);
    CControlUI* phone = d.GetManager()->FindSubControlByName(ownList->GetItemAt(0), "userPhoNum");
    // The number shown in the entry follows the accepted change, just as the member's own fields
    // do.
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return phone->GetText() == "0571-7654321"; }));
}

}  // namespace

// The actions towards a member: his phone rung through the calls' road (the window stays), a video
// call through the window factory (the window closes); the profile shown is announced to the other
// windows (0x9002).
TEST_F(PersonalInfoWndTest, ACallAndAVideoCallWithTheMemberShownAndHisSummaryAnnounced) {
    cards.contacts.insert("2002");
    // The main window has to be registered with the notifier, or the summary sent to the other
    // windows would not reach owner.take.
    notify->AddWnd(owner.GetHWND());
    std::vector<std::string> announced;
    owner.take = [&](UINT m, WPARAM w, LPARAM) {
        if (m == MSG_MEMBER_SUMMARY)
            if (auto member = TakeMessagePayload<MSG_MEMBER_SUMMARY>(w))
                announced.push_back(member->name);
    };
    HWND hwnd = Open("2002");
    ASSERT_TRUE(IsWindow(hwnd));
    auto profile = CardProfile(2002, "李四", 1);
    // CardProfile sets no mobile number, and this is the one the call button is expected to ring.
    profile->member->mobile = "13900002002";
    PostPayloadMessage<MSG_MEMBER_PROFILE>(hwnd, std::move(profile));
    CTestDriver d(hwnd);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("userName") == "李四"; }));
    // Compares the whole list, so the arrived profile has to be announced once, by the name shown.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return announced == std::vector<std::string>{"李四"}; }));
    EXPECT_TRUE(d.IsVisible("CallHim"));
    EXPECT_TRUE(d.IsVisible("member_Meeting"));

    ASSERT_TRUE(d.Click("CallHim"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !openers.calls.empty(); }));
    EXPECT_EQ(openers.calls, std::vector<std::string>{"13900002002"});
    EXPECT_EQ(openers.callOwner, owner.GetHWND());  // over the main window, as its pages call
    // The number passes the opener and also reaches the call service, so both recorders hold it.
    EXPECT_EQ(callService.calls, std::vector<std::string>{"13900002002"});
    EXPECT_TRUE(IsWindow(hwnd));

    ASSERT_TRUE(d.Click("member_Meeting"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }));
    // The video call is addressed to the jid with a device part appended, not to the plain jid the
    // chat uses.
    EXPECT_EQ(openers.videoCalls, std::vector<std::string>{"2002@z/pc_win"});
}

// The window never maximises, comes to the top once it is shown, and its editors' right button
// opens the text menu whose copy and select-all act on that editor alone.
TEST_F(PersonalInfoWndTest, NoMaximiseTheTopAtStartAndTheEditorsTextMenu) {
    HWND hwnd = Open("1001");
    ASSERT_TRUE(IsWindow(hwnd));
    // another window in front at once: the card's timer brings it back to the top
    SetForegroundWindow(owner.GetHWND());
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return GetForegroundWindow() == hwnd; }));
    // SendMessage returns only after the window has handled the command, so the state can be
    // checked on the next line.
    SendMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_FALSE(IsZoomed(hwnd));

    PostPayloadMessage<MSG_MEMBER_PROFILE>(hwnd, CardProfile(1001, "王五", 1));
    CTestDriver d(hwnd);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.GetText("userName") == "王五"; }));
    ASSERT_TRUE(d.Click("editInfo"));
    auto* school = dynamic_cast<CRichEditUI*>(d.Find("SchoolEdt"));
    ASSERT_NE(school, nullptr);
    // Visible is not enough: until the layout has run, the editor has no position, and the point
    // for the right click is worked out from it.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return school->IsVisible() && school->GetPos().right > 0; }));
    EXPECT_EQ(school->GetText(), "第一中学");
    const RECT at = school->GetPos();
    // Aims at the middle of the editor: with left 100 and right 300 the click lands at 200.
    PostMessage(hwnd, WM_RBUTTONUP, 0, MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !openers.menus.empty(); }));
    EXPECT_EQ(openers.menus[0].menu, MessageMenu::Text);
    // The menu is told which editor it was opened for; the commands below name a control in
    // lParam, and the card compares the two.
    EXPECT_EQ(openers.menus[0].textControl, school);
    EXPECT_EQ(openers.menuOwner, hwnd);

    // copy without a selection: the whole text, the selection empty again
    QApplication::clipboard()->clear();
    PostMessage(hwnd, MSG_MENU_COPY_TEXT, 0, reinterpret_cast<LPARAM>(school));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return QApplication::clipboard()->text() == "第一中学"; }));
    // The copy took the whole text without leaving it selected, so the user finds the editor as it
    // was.
    EXPECT_EQ(school->GetSelText(), "");
    PostMessage(hwnd, MSG_MENU_SELECT_ALL, 0, reinterpret_cast<LPARAM>(school));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return school->GetSelText() == "第一中学"; }));
    // a command for another control is not followed
    CControlUI* address = d.Find("AdressEdt");
    PostMessage(hwnd, MSG_MENU_SELECT_ALL, 0, reinterpret_cast<LPARAM>(address));
    QApplication::clipboard()->clear();
    PostMessage(hwnd, MSG_MENU_COPY_TEXT, 0, reinterpret_cast<LPARAM>(address));
    PostMessage(hwnd, MSG_MENU_COPY_TEXT, 0, 0);
    // There is no change to wait for when commands are ignored, so the queue is run for a while
    // before the clipboard is checked; without it the check would pass before the messages were
    // handled.
    CTestDriver::Pump(std::chrono::milliseconds(200));
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}
