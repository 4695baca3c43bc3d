// The message list's time items and the avatars of its messages in the main window, and the main
// window's builder callback for the chat pages' own tags.
#include "ChatUITestUtil.h"

#include <ctime>

#include "ChatUI/ChatLayout.h"
#include "ChatUI/ChatMsgPanelItemUI.h"
#include "Face/RichEditEx.h"
#include "Common/MsgPayloads.h"
#include "Logic/OrgCache.h"
#include "Records/MemberRecords.h"
#include "SessionList/SessionList.h"
#include "service/GroupService.h"

using namespace DuiLib;
using namespace chattest;

namespace {

class ListControlsTest : public ChatPageTest {};

TEST_F(ListControlsTest, BuilderCallbackMakesTheChatControls) {
    const struct {
        const char* tag;
        const char* cls;
    } cases[] = {
        {"ChatLayout", "ChatLayout"},     {"ChatMsgPanelItem", "ChatMsgPanelItemUI"},
        {"RichEditEx", "RichEditExUI"},   {"richeditex", "RichEditExUI"},
        {"OutputLayout", "OutputLayout"},
    };
    for (const auto& c : cases) {
        CDialogBuilder builder;
        // The window itself is passed as the callback, so a tag the builder does not know is left
        // to it.
        CControlUI* built =
            builder.Create(std::string("<") + c.tag + "/>", nullptr, wnd, wnd->GetPaintManager());
        ASSERT_NE(built, nullptr) << c.tag;
        EXPECT_STREQ(built->GetClass(), c.cls) << c.tag;
        // The control was never added to a container, so nobody else deletes it.
        delete built;
    }
    // The lookup returns the page's item, two levels above the message list. An unknown and an
    // empty id both give null.
    EXPECT_EQ(wnd->ChatPages()->FindChatListItem(kPeer), list->GetParent()->GetParent());
    EXPECT_EQ(wnd->ChatPages()->FindChatListItem("nobody@z"), nullptr);
    EXPECT_EQ(wnd->ChatPages()->FindChatListItem(""), nullptr);
}

TEST_F(ListControlsTest, AvatarRefreshReachesTheUsersMessages) {
    CMessageStruct a = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("a"));
    CMessageStruct b = Msg(ContentType::Text, true, false, MessageState::Read, TextBody("b"));
    CMessageStruct school = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("c"));
    school.sender = CJid("2002@schnotice.z");
    // The loop goes over pointers so that CreateChatItem works on the messages themselves and not
    // on copies.
    for (CMessageStruct* m : {&a, &b, &school})
        chat->CreateChatItem(list, *m, false, false, "", -1);
    // a school whose id is the member's: its element and avatar carry the school's keys
    Element(school.stanzaId)->SetUserData("2002");
    EXPECT_EQ(Sub(school.stanzaId, "avatar")->GetUserData(), "2002@schnotice.z");
    stAvatarRequest pack;
    pack.ownerKey = "2002";
    pack.extra = "/tmp/new.png";
    wnd->ChatPages()->RefreshUserInChatPages(pack);
    EXPECT_EQ(Sub(a.stanzaId, "avatar")->GetBkImage(), "file='/tmp/new.png' corner='2,2,2,2'");
    // The refresh was for 2002, so the own message has to keep its picture until the request for
    // 1001 below.
    EXPECT_NE(Sub(b.stanzaId, "avatar")->GetBkImage(), "file='/tmp/new.png' corner='2,2,2,2'");
    EXPECT_NE(Sub(school.stanzaId, "avatar")->GetBkImage(), "file='/tmp/new.png' corner='2,2,2,2'");
    pack.ownerKey = "1001";
    // Calls the list directly, where the refresh before it went through the chat pages.
    list->RefreshUserAvatar(pack);
    EXPECT_EQ(Sub(b.stanzaId, "avatar")->GetBkImage(), "file='/tmp/new.png' corner='2,2,2,2'");
}

// The summary of the peer, a man.
std::unique_ptr<stMemberSummary> PeerBob() {
    // Makes a new summary at each call, because posting one gives its ownership away.
    auto bob = std::make_unique<stMemberSummary>();
    bob->profileid = 2002;
    bob->jid = kPeer;
    bob->name = "Bob";
    bob->gender = 1;
    return bob;
}

// A member's new summary and downloaded picture, which the organisation page hears of, reach the
// member's messages in the chat pages too.
TEST_F(ListControlsTest, SummariesAndPicturesTheOrganisationPageHearsReachTheChatPages) {
    CMessageStruct peer = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("a"));
    chat->CreateChatItem(list, peer, false, false, "", -1);
    // Reads the picture anew at each call, so the waits below see the change as soon as it is
    // made.
    auto avatar = [&] { return Sub(peer.stanzaId, "avatar")->GetBkImage(); };
    auto picture = std::make_unique<stAvatarRequest>();
    picture->ownerKey = "2002";
    picture->extra = "/tmp/arrived.png";
    picture->msg = MSG_UPDATEAVATAR;
    ASSERT_TRUE(PostPayloadMessage<MSG_UPDATEAVATAR>(hwnd, std::move(picture)));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return avatar() == "file='/tmp/arrived.png' corner='2,2,2,2'"; }))
        << avatar();

    // The summary brings no picture path, and the avatar goes from the file back to the default
    // picture, in the cell that belongs to Bob's gender 1.
    ASSERT_TRUE(PostPayloadMessage<MSG_MEMBER_SUMMARY>(hwnd, PeerBob()));
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        return avatar().find("source='0,0,120,120'") != std::string::npos;
    })) << avatar();
}

// A member's new summary (0x9002) renames him where the main window names him: his session row,
// the title of his open conversation, the unread-jump button that names him and his messages.
TEST_F(ListControlsTest, AMembersNewNameReachesTheViewsThatNameHim) {
    CPaintManagerUI* pm = wnd->GetPaintManager();
    CMessageStruct peer = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("a"));
    chat->CreateChatItem(list, peer, false, false, "", -1);
    CControlUI* nick = Sub(peer.stanzaId, "NickFrom");
    ASSERT_NE(nick, nullptr);
    auto* title = static_cast<CLabelUI*>(pm->FindControl("chatDialogTitle"));
    ASSERT_NE(title, nullptr);
    // Makes the peer's conversation the one the title belongs to. Without this the new name would
    // have no reason to reach the title, as the end of the test shows.
    wnd->ChatPages()->Conversations().SetHeader(kPeer);
    title->SetText("Bob");
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    ASSERT_NE(sessions, nullptr);
    CControlUI* row = sessions->AddSession(kPeer, ConversationKind::Chat);
    ASSERT_NE(row, nullptr);
    CControlUI* jump = pm->FindSubControlByName(list->GetParent()->GetParent(), "jumpBottomUnReadMsgBtn");
    ASSERT_NE(jump, nullptr);
    // The user data ties the button to the member; its text alone does not say whom it names.
    jump->SetUserData("2002");
    jump->SetVisible(true);
    // In the first case the name in front of the colon is exchanged and the rest stays; the second
    // text holds no name and must come out unchanged.
    const struct {
        const char* jumpBefore;
        const char* jumpAfter;
    } cases[] = {
        {"Bob : 下午开会", "Robert : 下午开会"},
        {"[公告] 下午开会", "[公告] 下午开会"},  // no name in it: kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jumpBefore);
        jump->SetText(c.jumpBefore);
        std::unique_ptr<stMemberSummary> renamed = PeerBob();
        renamed->name = "Robert";
        ASSERT_TRUE(PostPayloadMessage<MSG_MEMBER_SUMMARY>(hwnd, std::move(renamed)));
        // The title is the sign that the summary has been handled. The row, the button and the
        // message are then checked without another wait, so they must be renamed in the same step;
        // it also gives the unchanged button text its meaning.
        ASSERT_TRUE(vt::test::PumpUntil([&] { return title->GetText() == "Robert"; })) << title->GetText();
        EXPECT_EQ(pm->FindSubControlByName(row, "userName")->GetText(), "Robert");
        EXPECT_EQ(jump->GetText(), c.jumpAfter);
        EXPECT_EQ(nick->GetText(), "Robert");
        // Back to the old name, or the wait of the next round would end before its summary was
        // handled.
        title->SetText("Bob");
    }
    // another conversation's title stays
    wnd->ChatPages()->Conversations().SetHeader("3003@z");
    title->SetText("Carol");
    ASSERT_TRUE(PostPayloadMessage<MSG_MEMBER_SUMMARY>(hwnd, PeerBob()));
    // Waits for the message to be named Bob again, which proves that the summary arrived; a title
    // that still reads Carol would otherwise prove nothing.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return nick->GetText() == "Bob"; }));
    EXPECT_EQ(title->GetText(), "Carol");
}

// The avatar cells of the default picture: a sender not known yet, a man, a woman.
constexpr char kUnknownCell[] = "source='600,0,720,120'";
// The default picture is a row of cells 120 pixels wide: the man's is the first, the woman's the
// second, and the unknown sender's starts at 600, five cells in.
constexpr char kManCell[] = "source='0,0,120,120'";
constexpr char kWomanCell[] = "source='120,0,240,120'";

// Messages shown before their sender was known carry the grey avatar: the own summary (0x9028)
// and a person's profile (0x9035) give them the sender's, and the own summary names the window.
TEST_F(ListControlsTest, ArrivingSummariesDressTheMessagesShownBefore) {
    // With the cache empty, neither sender is known when the messages are created; the two
    // assertions on the grey cell make sure of this starting point.
    core->OrgCache().Clear();
    CMessageStruct peer = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("a"));
    CMessageStruct own = Msg(ContentType::Text, true, false, MessageState::Read, TextBody("b"));
    for (CMessageStruct* m : {&peer, &own})
        chat->CreateChatItem(list, *m, false, false, "", -1);
    auto avatar = [&](const CMessageStruct& m) { return Sub(m.stanzaId, "avatar")->GetBkImage(); };
    auto shows = [&](const CMessageStruct& m, const char* cell) {
        return avatar(m).find(cell) != std::string::npos;
    };
    ASSERT_TRUE(shows(own, kUnknownCell)) << avatar(own);
    ASSERT_TRUE(shows(peer, kUnknownCell)) << avatar(peer);

    auto self = std::make_unique<stTaggedMember>();
    self->member = std::make_shared<stMemberInfo>();
    self->member->profileid = 1001;
    self->member->jid = kSelf;
    self->member->name = "Alice";
    // Gender 0 leads to the woman's cell and Bob's gender 1 to the man's, so the two arrivals
    // cannot be mistaken for each other.
    self->member->gender = 0;
    self->tag = "Login-Called";
    ASSERT_TRUE(PostPayloadMessage<MSG_MEMBER_SUMMARY_BY_ACCOUNT>(hwnd, std::move(self)));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return shows(own, kWomanCell); })) << avatar(own);
    // A summary must dress its own sender's messages and no others, so the peer stays grey until
    // his profile comes.
    EXPECT_TRUE(shows(peer, kUnknownCell)) << avatar(peer);
    EXPECT_EQ(CTestDriver(hwnd).GetText("selfName"), "Alice");

    // A profile carries the same type of payload as a member's summary but arrives under another
    // message.
    ASSERT_TRUE(PostPayloadMessage<MSG_PROFILE_GOT>(hwnd, PeerBob()));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return shows(peer, kManCell); })) << avatar(peer);
    EXPECT_TRUE(shows(own, kWomanCell)) << avatar(own);
}

// The window asks for the own summary when it opens: its title and the own messages take it.
class OwnSummaryTest : public ListControlsTest {
protected:
    // Gives the group service the profile of account 1001 and registers it, so that the window's
    // question for its own summary finds an answer.
    void AddDeps(stClientDeps&) override {
        groups->AddProfile({{"profile-id", "1001"}, {"user-name", "1001"}, {"name", "Alice"}, {"sex", "1"}});
        svc.AddHandler("operate", "jabber:iq:group", groups);
    }
    // AddDeps uses this member, so it must be constructed by then. A call from a base class
    // constructor would not reach the override above.
    std::shared_ptr<vt::svc::GroupService> groups = std::make_shared<vt::svc::GroupService>();
};

TEST_F(OwnSummaryTest, TheWindowAsksForTheOwnSummaryWhenItOpens) {
    CTestDriver driver(hwnd);
    // The summary has to be there before the message is created: this test is about a message that
    // is dressed from the start, not changed later.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return driver.GetText("selfName") == "Alice"; }))
        << driver.GetText("selfName");
    CMessageStruct own = Msg(ContentType::Text, true, false, MessageState::Read, TextBody("mine"));
    chat->CreateChatItem(list, own, false, false, "", -1);
    // The profile's sex is "1", so the man's cell is expected for the account that the test above
    // shows as a woman.
    EXPECT_NE(Sub(own.stanzaId, "avatar")->GetBkImage().find(kManCell), std::string::npos)
        << Sub(own.stanzaId, "avatar")->GetBkImage();
}

// A time item between messages shows the time with its seconds for today, and the date with the
// time for any other day.
TEST_F(ListControlsTest, TimeItemsShowTheTimeTodayAndTheDateOtherwise) {
    const time_t now = time(nullptr);
    struct tm today;
    localtime_r(&now, &today);
    // Turns a local date and time into seconds. The -1 lets mktime find out whether summer time
    // applies; a fixed value could shift the result by an hour.
    auto local = [&](int year, int month, int day, int hour, int minute, int second) {
        struct tm t = {};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        t.tm_isdst = -1;
        return static_cast<int64_t>(mktime(&t));
    };
    auto format = [](int64_t t, const char* pattern) {
        const time_t at = static_cast<time_t>(t);
        struct tm tm;
        localtime_r(&at, &tm);
        char text[32];
        strftime(text, sizeof text, pattern, &tm);
        return std::string(text);
    };
    const int year = today.tm_year + 1900, month = today.tm_mon + 1, day = today.tm_mday;
    // On 1 January that date is today and would be shown without its date, so 31 December of the
    // same year takes its place as the other day.
    const bool newYear = month == 1 && day == 1;
    // The two times around midnight are 6 seconds apart, which shows that the calendar day decides
    // the form and not the time passed.
    const int64_t todayEarly = local(year, month, day, 0, 0, 5);
    // On the first of a month this asks for day 0, which mktime turns into the last day of the
    // month before.
    const int64_t yesterdayLate = local(year, month, day - 1, 23, 59, 59);
    const int64_t otherDayThisYear = newYear ? local(year, 12, 31, 8, 0, 0) : local(year, 1, 1, 8, 0, 0);
    const struct {
        const char* what;
        int64_t t;
        std::string text;
    } cases[] = {
        {"today", todayEarly, "00:00:05"},
        {"yesterday", yesterdayLate, format(yesterdayLate, "%Y-%m-%d") + " 23:59:59"},
        {"this year", otherDayThisYear, format(otherDayThisYear, "%Y-%m-%d") + " 08:00:00"},
        {"an older year", local(2019, 6, 15, 12, 30, 45), "2019-06-15 12:30:45"},
    };
    for (const auto& c : cases) {
        CMessageStruct m = Msg(ContentType::Text, false, false, MessageState::Read, TextBody(c.what));
        // Replaces the time that Msg gave, since the time item takes its text from the message.
        m.datetime = c.t;
        ASSERT_TRUE(list->AddTimeTip(m, false, true)) << c.what;
        // A new time item is added at the end, so the last item is the one to check.
        auto* item =
            static_cast<CContainerUI*>(list->GetItemAt(list->GetCount() - 1)->GetInterface("Container"));
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(item->GetName(), COutputLayout::kTimeItemName) << c.what;
        CControlUI* label = item->FindSubControl("lastmsgtime");
        ASSERT_NE(label, nullptr) << c.what;
        EXPECT_EQ(label->GetText(), c.text) << c.what;
    }
}

TEST_F(ListControlsTest, AnsweredApplicationUpdatesItsElement) {
    const std::string open =
        "<x><notify><item action-code=\"1000021\" profile-name=\"王五\" profile-mobile=\"139\" "
        "info=\"申请加入\" "
        "thread=\"th9\"/></notify></x>";
    // The application is wrapped in a package with a CDATA section. Creating the element puts the
    // inner XML into the message itself, which is why its content is compared with the bare text
    // below.
    CMessageStruct m = Msg(ContentType::Application, false, false, MessageState::Unhandled,
                           "<package><![CDATA[" + open + "]]>", 41);
    chat->CreateChatItem(list, m, false, false, "", -1);
    EXPECT_EQ(m.content, open);
    ASSERT_NE(Element(m.stanzaId), nullptr);
    // The state's page tells how the application stands: 0 while it is open, 1 after the answer
    // with code 1000005 and 2 for code 1000006.
    EXPECT_EQ(Page(m.stanzaId, "apply_tabstate"), 0);
    EXPECT_EQ(Sub(m.stanzaId, "apply_nickname")->GetText(), "王五");
    EXPECT_EQ(chat->Details().Find(m.stanzaId)->applyThread, "th9");
    EXPECT_EQ(chat->Details().Find(m.stanzaId)->applyKind, 1);
    // Kept to show that the answer changes the element that is there and adds none.
    const int count = list->GetCount();

    // Has the same 41 as the application but an id of its own. The element must be found by
    // something other than the id, and no element may appear under the answer's id.
    CMessageStruct answer =
        Msg(ContentType::Application, false, false, MessageState::Unhandled,
            "<x><notify><item action-code=\"1000005\" profile-mobile=\"138\" info=\"已加入\"/>"
            "</notify></x>",
            41);
    chat->CreateChatItem(list, answer, false, false, "", -1);
    EXPECT_EQ(list->GetCount(), count);
    EXPECT_EQ(Element(answer.stanzaId), nullptr);
    EXPECT_EQ(Page(m.stanzaId, "apply_tabstate"), 1);
    // The text and the phone number now come from the answer: 139 has become 138.
    EXPECT_EQ(Sub(m.stanzaId, "apply_applyinfo")->GetText(), "已加入");
    EXPECT_EQ(Sub(m.stanzaId, "apply_phonenumber")->GetText(), "138");

    // an answer with no shown element is added as its own
    CMessageStruct other = Msg(ContentType::Application, false, false, MessageState::Unhandled,
                               "<x><notify><item action-code=\"1000006\"/></notify></x>", 77);
    // No element with 77 is on the page, so this answer gets its own, already in its final state.
    chat->CreateChatItem(list, other, false, false, "", -1);
    EXPECT_EQ(Page(other.stanzaId, "apply_tabstate"), 2);
}

TEST_F(ListControlsTest, InvitationApplicationCarriesItsRoomFields) {
    CMessageStruct m = Msg(ContentType::Application, false, false, MessageState::Unhandled,
                           "<x><conference><roomjid>r1@conference.z</roomjid><item name=\"m\" jid=\"j@z\" "
                           "manager=\"boss@z\" invitejid=\"inv@z\" thread=\"t3\"/></conference></x>");
    chat->CreateChatItem(list, m, false, false, "", -1);
    ASSERT_NE(Sub(m.stanzaId, "apply_btnaccept"), nullptr);
    const stChatItemDetail* shown = chat->Details().Find(m.stanzaId);
    ASSERT_NE(shown, nullptr);
    // A conference body makes kind 3, the kind whose answer carries these room fields. The room
    // comes from its own tag; the other values come from the item's attributes, where "jid" fills
    // applyJid and "invitejid" fills applyInviter.
    EXPECT_EQ(shown->applyKind, 3);
    EXPECT_EQ(shown->applyThread, "t3");
    EXPECT_EQ(shown->applyRoom, "r1@conference.z");
    EXPECT_EQ(shown->applyJid, "j@z");
    EXPECT_EQ(shown->applyManager, "boss@z");
    EXPECT_EQ(shown->applyInviter, "inv@z");
}

}  // namespace
