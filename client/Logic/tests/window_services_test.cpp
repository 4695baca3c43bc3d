// The client core's services for the windows: the shown conversation told to the service, the
// history calendar's counts, local searches answered to the asking window, member lookups and the
// played mark of voice messages.
#include <ctime>

#include <gloox/tag.h>

#include "testing/CoreFixture.h"
#include "Logic/CoreServices.h"
#include "Logic/LoginMutex.h"
#include "Logic/OrgCache.h"
#include "Logic/StoredMessages.h"

using namespace coretest;
using namespace vt::svc;

namespace {

int64_t LocalTime(int year, int month, int day, int hour) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

using Publish = std::map<std::string, std::string>;  // JID -> action

class WindowServicesTest : public CoreTest {
protected:
    std::vector<Publish> Publishes() {
        std::vector<Publish> out;
        for (const Received& r : svc.AllReceived()) {
            const gloox::Tag* publish = r.name == "iq" && r.tag ? r.tag->findChild("publish") : nullptr;
            if (!publish)
                continue;
            Publish items;
            for (const gloox::Tag* item : publish->findChildren("item"))
                items[item->findChild("jid")->cdata()] = item->findChild("action")->cdata();
            out.push_back(items);
        }
        return out;
    }
};

// Leaving or entering the notice conversation takes two requests, one per conversation; any other
// switch is one request.
TEST_F(WindowServicesTest, TheShownConversationIsPublishedOnceOrPerConversationAroundTheNotices) {
    Online();
    CCoreSessionService sessions(*core);
    const struct {
        const char* shown;
        std::vector<Publish> published;
    } steps[] = {
        {"u1003@z", {{{"u1003@z", "1"}}}},
        {"relnotice.z", {{{"u1003@z", "0"}}, {{"relnotice.z", "1"}}}},
        {kPeer, {{{"relnotice.z", "0"}}, {{kPeer, "1"}}}},
        {kPeer, {}},
        {"u1004@z", {{{"u1004@z", "1"}, {kPeer, "0"}}}},
        {"", {{{"u1004@z", "0"}}}},
    };
    size_t published = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        sessions.SetActiveConversation(step.shown);
        published += step.published.size();
        // a marker request after each step: everything the step sent arrives before it
        core->PingServer();
        ASSERT_TRUE(svc.WaitFor(
            [&] {
                size_t pings = 0;
                for (const Received& r : svc.AllReceived())
                    pings += r.name == "iq" && r.tag && r.tag->findChild("ping");
                return pings == static_cast<size_t>(&step - steps + 1);
            },
            5000ms));
        auto all = Publishes();
        ASSERT_EQ(all.size(), published);
        EXPECT_EQ(std::vector<Publish>(all.end() - static_cast<long>(step.published.size()), all.end()),
                  step.published);
        EXPECT_EQ(sessions.GetActiveConversation(), step.shown);
    }
}

TEST_F(WindowServicesTest, TheHistoryCalendarCountsFromLocalMidnight) {
    Online();
    // 21 messages on the 2nd of March, 3 late on the 4th, one late on the last day of February
    int64_t sequence = 0;
    for (int i = 0; i < 21; ++i)
        StoreReceived(++sequence, LocalTime(2026, 3, 2, 10) + i);
    for (int i = 0; i < 3; ++i)
        StoreReceived(++sequence, LocalTime(2026, 3, 4, 23) + i);
    StoreReceived(100, LocalTime(2026, 3, 2, 11), "u1003@z");  // another conversation
    StoreReceived(++sequence, LocalTime(2026, 2, 28, 23));

    const struct {
        const char* date;
        int pageSize;
        int page;
    } pages[] = {
        {"2026-3-1", 12, 1},   // 24 messages at or after it: two full pages, the second one last
        {"2026-3-1", 10, 2},   // 24: pages 0 to 2
        {"2026-3-3", 3, 0},    // 3: one full page
        {"2026-3-5", 10, -1},  // none
    };
    for (const auto& p : pages)
        EXPECT_EQ(GetHistoryPageOfDate(core->Store(), kPeer, p.date, p.pageSize, -1, ""), p.page)
            << p.date << " " << p.pageSize;

    std::map<int64_t, int32_t> days;
    GetMessageCountsByDay(core->Store(), kPeer, "2026-3-1", "2026-4-1", days, -1, "");
    EXPECT_EQ(days,
              (std::map<int64_t, int32_t>{{LocalTime(2026, 3, 2, 0), 21}, {LocalTime(2026, 3, 4, 0), 3}}));
}

TEST_F(WindowServicesTest, TheSearchServiceQueuesStoredSearchesForTheAskingWindow) {
    Online();
    CCoreSearchService search(*core);
    const struct {
        StoreSearch which;
        UINT answer;
    } searches[] = {
        {StoreSearch::Members, MSG_SEARCH_MEMBERS_RESULT},
        {StoreSearch::Rooms, MSG_SEARCH_ROOMS_RESULT},
        {StoreSearch::PhoneContacts, MSG_SEARCH_PHONE_CONTACTS_RESULT},
        {StoreSearch::SessionMembers, MSG_SEARCH_SESSIONS_RESULT},
    };
    RecordingWnd asker;
    for (const auto& s : searches) {
        SCOPED_TRACE(s.answer);
        search.SearchStore(s.which, asker.hwnd, "nobody", 2);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return asker.Count(s.answer) == 1; }));
    }
}

TEST_F(WindowServicesTest, ASearchAnswersTheAskingWindowOrTheMainWindowOnceItIsGone) {
    Online();
    const struct {
        LocalSearch which;
        UINT answer;
    } searches[] = {
        {LocalSearch::SessionMembers, MSG_SEARCH_SESSIONS_RESULT},
        {LocalSearch::Rooms, MSG_SEARCH_ROOMS_RESULT},
        {LocalSearch::PhoneContacts, MSG_SEARCH_PHONE_CONTACTS_RESULT},
        {LocalSearch::Members, MSG_SEARCH_MEMBERS_RESULT},
    };
    RecordingWnd asker;
    HWND gone = nullptr;
    {
        RecordingWnd closed;
        gone = closed.hwnd;
    }
    for (const auto& s : searches) {
        SCOPED_TRACE(s.answer);
        for (HWND hwnd : {asker.hwnd, gone}) {
            auto* request = new stSearchRequest{hwnd, "nobody", 10};
            // on "sendThread", as the search boxes ask
            ASSERT_EQ(core->PostTask(
                          [this, which = s.which](void* arg) {
                              std::unique_ptr<stSearchRequest> owned(static_cast<stSearchRequest*>(arg));
                              AnswerLocalSearch(core->Store(), *notify, *owned, which);
                          },
                          request),
                      0);
        }
        // even an empty result is answered
        ASSERT_TRUE(
            vt::test::PumpUntil([&] { return asker.Count(s.answer) == 1 && main.Count(s.answer) == 1; }));
    }
}

TEST_F(WindowServicesTest, AMemberIsFoundByIdOrJidAndAVoiceMessageIsMarkedPlayed) {
    Online();
    CacheMember(1009, "Member");
    for (const char* key : {"1009", "1009@z", "1009@z/pc_win"}) {
        auto found = core->OrgCache().FindMemberByIdOrJid(key);
        ASSERT_TRUE(found) << key;
        EXPECT_EQ(found->name, "Member") << key;
    }
    EXPECT_FALSE(core->OrgCache().FindMemberByIdOrJid(""));
    core->OrgCache().Clear();

    StoreReceived(1, 1700000000);
    const std::string id = std::string(kPeer) + "/ID1";
    EXPECT_EQ(MarkVoicePlayed(core->Store(), id), 1);
    EXPECT_EQ(Stored(id)->state, MessageState::Played);
    EXPECT_EQ(MarkVoicePlayed(core->Store(), "missing"), 0);
}

TEST_F(WindowServicesTest, ANewLoginNameTakesTheAccountsSettingsWithIt) {
    MakeCore();
    core->LoadUserConfig("13700000001");
    config->WriteInt("13700000001", 0, "SoundTip");
    config->WriteString("13700000001", "/tmp/files", "SaveFileDir");
    core->SetLoginUserName("13700000009");
    EXPECT_EQ(core->GetLoginUserName(), "13700000009");
    int32_t tip = -1;
    ASSERT_TRUE(config->ReadInt("13700000009", tip, "SoundTip"));
    EXPECT_EQ(tip, 0);
    std::string folder;
    config->ReadString("13700000009", folder, "SaveFileDir");
    EXPECT_EQ(folder, "/tmp/files");
    config->ReadString("13700000001", folder, "SaveFileDir");
    EXPECT_EQ(folder, "");
}

TEST_F(WindowServicesTest, LoadingAUsersConfigurationNamesTheUserWithoutTheLoginMark) {
    MakeCore();
    const std::string user = "13700000001";
    core->LoadUserConfig(user);
    EXPECT_EQ(core->GetLoginUserName(), user);
    EXPECT_FALSE(CLoginMutex::IsHeld(user));
    core->SetLoginUser(user);
    EXPECT_TRUE(CLoginMutex::IsHeld(user));
}

}  // namespace
