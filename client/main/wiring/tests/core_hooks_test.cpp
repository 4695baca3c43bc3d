// The core's side of the hooks the windows call, against the scripted service: what the menus ask of
// the services (server time, room reminder, same organisation, own JID, the caches, the calendar's
// days), the
// browser window's host (online state, the page sent as a rich-text message) and the bridge's
// mobile numbers from the organisation cache.
#include <ctime>

#include <gloox/tag.h>

#include "GroupFixture.h"
#include "Logic/CoreServices.h"
#include "Logic/OrgCache.h"
#include "ManagerWnd.h"

namespace grouptest {
namespace {

using vt::svc::Received;

// Seconds since the epoch for a full hour on the machine's own clock. std::tm counts years from
// 1900 and months from 0, so (2026, 3, 2, 10) becomes tm_year 126 and tm_mon 2.
int64_t LocalTime(int year, int month, int day, int hour) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    // A negative value lets mktime work out whether summer time applies on that date; the 0 left
    // by the initialiser would claim it does not.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

// Signs the teacher in and puts the service bundle over the signed-in core, so that a test calls
// what a menu would call and then looks at the request the service got or the message a window
// received.
class CoreHooksTest : public GroupTest {
protected:
    void SetUp() override {
        GroupTest::SetUp();
        // A fatal failure inside SignIn only leaves SignIn; the wrapper makes SetUp stop too,
        // before services are built on a core that is not signed in.
        ASSERT_NO_FATAL_FAILURE(SignIn());
        services = std::make_unique<CCoreServices>(*core);
    }
    void TearDown() override {
        // The services were built on the core, so they go before the base fixture takes its parts
        // down. After a failed sign-in the pointer is empty and reset does nothing.
        services.reset();
        GroupTest::TearDown();
    }
    // The room requests with this action the service received, oldest first.
    std::vector<std::shared_ptr<const gloox::Tag>> RoomRequests(const std::string& action) {
        std::vector<std::shared_ptr<const gloox::Tag>> out;
        for (const Received& r : svc.AllReceived()) {
            const gloox::Tag* query =
                r.tag && r.name == "iq" ? r.tag->findChild("query", "xmlns", "conference.solvar") : nullptr;
            if (query && query->findAttribute("action") == action)
                out.push_back(r.tag);
        }
        return out;
    }
    // Writes an already read text message from the other side straight into the store, with no
    // traffic through the service. The conversation is part of the stanza id, so the same sequence
    // in two conversations still gives two ids: 6001@z/ID1 and 6002@z/ID1.
    void StoreReceived(int64_t sequence, int64_t datetime, const std::string& conversation) {
        CMessageStruct m;
        m.conversation = CJid(conversation);
        m.sender = CJid(conversation);
        m.recipient = CJid(std::string(kTeacher) + "@z");
        m.stanzaId = conversation + "/ID" + std::to_string(sequence);
        m.sequence = sequence;
        m.state = MessageState::Read;
        m.contentType = ContentType::Text;
        m.datetime = static_cast<int32_t>(datetime);
        ASSERT_EQ(Store().Messages().AddMessage(&m), 1);
    }

    const ClientServices& Menus() const { return services->Bundle(); }

    std::unique_ptr<CCoreServices> services;
    ManagerWnd asker;
};

TEST_F(CoreHooksTest, TheServerTimeReachesTheAskingMenu) {
    svc.Locked([&] { svc.Directory().config = {{"$time", "20261231235958123"}}; });
    Menus().account->QueryServerTime(asker.hwnd);
    // The answer comes back as a window message, so the event loop has to run until it arrives. Of
    // the 17 digits configured, the menu gets the first 14; the trailing 123 is cut.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(MSG_SYSTEM_CONFIG_VALUES) == 1; }));
    EXPECT_EQ(asker.texts[MSG_SYSTEM_CONFIG_VALUES], "20261231235958");
}

TEST_F(CoreHooksTest, TheReminderChoiceIsSentAsTheRoomsNoticeFlag) {
    const char kRoom[] = "g7@conference.z";
    // Requests pile up over the rounds: mode 0 waits for one and mode 1 for two. Without the
    // growing count, back() in the second round could still be the first round's request.
    for (int mode : {0, 1}) {
        Menus().rooms->SetRoomNoticeFlag(kRoom, mode);
        ASSERT_TRUE(
            svc.WaitFor([&] { return RoomRequests("memconfig").size() == static_cast<size_t>(mode + 1); },
                        std::chrono::seconds(5)));
        const gloox::Tag* query = RoomRequests("memconfig").back()->findChild("query");
        EXPECT_EQ(query->findAttribute("roomjid"), kRoom);
        // The flag is accepted on the query itself or on its first child.
        const gloox::Tag* flags = query->children().empty() ? query : query->children().front();
        EXPECT_EQ(flags->findAttribute("notice"), std::to_string(mode)) << mode;
    }
}

// The teacher and a member of the same school share it; a profile of no organisation does not.
TEST_F(CoreHooksTest, SameOrganisationIsAskedForTheOwnProfileAndAnsweredToTheMenu) {
    groups->AddProfile({{"profile-id", "6001"}, {"user-name", "6001"}, {"name", "钱老师"}});
    groups->AddMember("6001", kSchool, depts[2]);
    groups->AddProfile({{"profile-id", "6002"}, {"user-name", "6002"}, {"name", "外校"}});
    const struct {
        const char* member;
        WPARAM same;
    } cases[] = {{"6001", 1}, {"6002", 0}};
    size_t answers = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        Menus().org->IsInSameOrgAsync(c.member, wnd.hwnd);
        // The window keeps earlier answers, so each round waits for one more; otherwise the second
        // case could read the first one's result.
        ASSERT_TRUE(wnd.WaitFor(MSG_SAME_ORG_RESULT, ++answers));
        EXPECT_EQ(wnd.Of(MSG_SAME_ORG_RESULT).back().w, c.same);
        auto asked = groups->RequestsOf("get-is-in-same-org").back().tables.at(0).at(0);
        EXPECT_EQ(asked.at("profile-id-1"), kTeacher);
        EXPECT_EQ(asked.at("profile-id-2"), c.member);
    }
}

TEST_F(CoreHooksTest, CachesAndStoreAnswerTheMemberMenu) {
    // Only the bare JID is compared, as the signed-in one may carry a resource.
    EXPECT_EQ(CJid(Menus().account->OwnJid()).bare(), std::string(kTeacher) + "@z");
    core->OrgCache().AddContactId("6001");
    EXPECT_TRUE(Menus().org->IsContactId("6001"));
    EXPECT_FALSE(Menus().org->IsContactId("6002"));

    auto room = std::make_shared<stMUCRoomInfo>();
    room->jid = "g8@conference.z";
    room->type = 2;
    core->OrgCache().AddRoom(room);
    stMUCRoomMembers list;
    list.roomJid = room->jid;
    for (const auto& [jid, role] : std::vector<std::pair<std::string, int>>{
             {"5001@z", 3}, {"6001@z", 4}, {"6002@z", 4}, {"6003@z", 2}}) {
        auto member = std::make_shared<stMUCRoomMember>();
        member->jid = jid;
        member->affiliation = role;
        list.members.push_back(member);
    }
    // The room went into the cache, its members go into the store. Two of the four count as
    // administrators, so the role decides and not the length of the list. g9 is in neither place
    // and gives no room and a count of 0.
    ASSERT_TRUE(Store().Rooms().WriteMucRoomMembers(list));
    const struct {
        const char* room;
        int kind;
        int admins;
    } rooms[] = {{"g8@conference.z", 2, 2}, {"g9@conference.z", -1, 0}};
    for (const auto& r : rooms) {
        std::shared_ptr<stMUCRoomInfo> found = Menus().org->FindRoom(r.room);
        EXPECT_EQ(found ? found->type : -1, r.kind) << r.room;
        EXPECT_EQ(Menus().rooms->RoomAdminCount(r.room), r.admins) << r.room;
    }
    // no live-class school has been created by this account
    EXPECT_FALSE(Menus().liveClasses->HasCreatedSchool());
}

TEST_F(CoreHooksTest, TheCalendarGetsTheDaysOfTheMonthWithRecords) {
    const std::string peer = "6001@z";
    int64_t sequence = 0;
    for (int i = 0; i < 4; ++i)
        StoreReceived(++sequence, LocalTime(2026, 3, 2, 10) + i, peer);
    // An hour before midnight on the last day: it must count for day 31, which shows that the
    // range up to 2026-4-1 takes in the whole of 31 March and that days follow local time.
    StoreReceived(++sequence, LocalTime(2026, 3, 31, 23), peer);
    StoreReceived(++sequence, LocalTime(2026, 2, 28, 23), peer);  // the month before
    // Falls within March, so only the conversation keeps it out of the result.
    StoreReceived(1, LocalTime(2026, 3, 5, 9), "6002@z");         // another conversation
    EXPECT_EQ(Menus().chat->MessageCountsByDay(peer, "2026-3-1", "2026-4-1", -1, ""),
              (std::map<int, int>{{2, 4}, {31, 1}}));
    EXPECT_TRUE(Menus().chat->MessageCountsByDay(peer, "2026-4-1", "2026-5-1", -1, "").empty());
}

TEST_F(CoreHooksTest, TheBrowserWindowIsOnlineWhileSignedInAndSendsThePageAsRichText) {
    IAccountService& account = *Menus().account;
    EXPECT_TRUE(account.IsOnline());

    stShareInfo page;
    page.title = "课程表";
    page.abstract = "本周";
    page.url = "http://pages/timetable";
    page.from = "学校";
    Menus().chat->SendPageMessage("6001@z", 1, page);
    // Other stanzas may reach the service as well, so the wait picks a message to this member that
    // has a body.
    auto sent = svc.WaitForReceived(
        [](const Received& r) {
            return r.name == "message" && r.tag && r.tag->findAttribute("to") == "6001@z" &&
                   r.tag->findChild("body");
        },
        std::chrono::seconds(5));
    ASSERT_TRUE(sent);
    const gloox::Tag* body = sent->tag->findChild("body");
    EXPECT_EQ(body->findAttribute("type"), "5");
    // The parts are searched for in the serialised body, wherever they stand in it. This works
    // because none holds a character that XML escapes; an ampersand in the url would not be found
    // as written.
    for (const std::string& part : {page.title, page.abstract, page.url, page.from})
        EXPECT_NE(body->xml().find(part), std::string::npos) << part;

    core->Logout();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !account.IsOnline(); }));
}

}  // namespace
}  // namespace grouptest
