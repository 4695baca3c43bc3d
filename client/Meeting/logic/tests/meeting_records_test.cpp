// The meeting records pages' decisions: groups and paging, batches, texts, tiles, and the heap
// results that outlive their page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <thread>

#include "MeetingLogic/MeetingRecordRequests.h"
#include "MeetingLogic/MeetingRecordsLogic.h"

using namespace meeting_records;

namespace {

// Each record lasts 60 seconds unless a test changes its end, which is where the 01分00秒 in the
// detail lines comes from. Status 0 is an ended meeting and 1 a running one.
CVT::MeetingRecord Record(const std::string& id, const std::string& tag, int64_t start, int status = 0) {
    CVT::MeetingRecord r;
    r.idMeeting = id;
    r.tag = tag;
    r.startTime = start;
    r.endTime = start + 60;
    r.status = status;
    r.subject = "subject " + id;
    return r;
}

}  // namespace

// Day headers and clock times depend on the local zone, so these tests run in UTC and give the
// process its own zone back afterwards.
class RecordsTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The text is copied because setenv may invalidate the pointer that getenv returned. The
        // separate flag tells an unset TZ from an empty one, so that TearDown can restore either.
        m_tz = tz ? tz : "";
        m_hadTz = tz != nullptr;
        setenv("TZ", "UTC0", 1);
        // The C library need not notice a changed TZ until tzset reads it again.
        tzset();
    }
    void TearDown() override {
        if (m_hadTz)
            setenv("TZ", m_tz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string m_tz;
    bool m_hadTz = false;
};

// A meeting is held once; a group counts its records and is named by its newest; groups are newest
// first.
TEST(MeetingRecordsTest, GroupsCountEachMeetingOnceAndSortNewestFirst) {
    CRecordBook book;
    EXPECT_EQ(book.AddEnded(Record("a1", "A", 100)), CRecordBook::Added::NewGroup);
    EXPECT_EQ(book.AddEnded(Record("b1", "B", 300)), CRecordBook::Added::NewGroup);
    // 500 is later than a1's 100, so a2 becomes the record that names the group. a3 at 50 joins
    // without changing the name, and the second a2 changes nothing.
    EXPECT_EQ(book.AddEnded(Record("a2", "A", 500)), CRecordBook::Added::JoinedNewer);
    EXPECT_EQ(book.AddEnded(Record("a3", "A", 50)), CRecordBook::Added::Joined);
    EXPECT_EQ(book.AddEnded(Record("a2", "A", 500)), CRecordBook::Added::Duplicate);
    ASSERT_NE(book.Group("A"), nullptr);
    EXPECT_EQ(book.Group("A")->count, 3);
    EXPECT_EQ(book.Group("A")->newestId, "a2");
    EXPECT_EQ(book.EndedCount(), 4u);
    // The paging offset counts distinct ended records, not groups: three of A and one of B make 4,
    // with the repeated a2 left out.
    EXPECT_EQ(book.Offset(0), 4);
    const std::vector<stRecordGroup> groups = book.SortedGroups();
    ASSERT_EQ(groups.size(), 2u);
    // A leads because its newest record, 500, is later than B's 300, even though A also holds the
    // oldest record. Inside a group the order is newest first too: a2, a1, a3.
    EXPECT_EQ(groups[0].tag, "A");
    EXPECT_EQ(groups[1].tag, "B");
    const auto records = book.GroupRecords("A");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].idMeeting, "a2");
    EXPECT_EQ(records[2].idMeeting, "a3");

    book.SetRunning(Record("r1", "R", 10, 1));
    // A running meeting set again replaces its earlier record: the start moves from 10 to 20 and
    // the offset for running meetings stays 1.
    book.SetRunning(Record("r1", "R", 20, 1));
    EXPECT_EQ(book.Offset(1), 1);
    EXPECT_EQ(book.Running("r1")->startTime, 20);
    // the meeting window's look-up finds running and ended meetings alike
    ASSERT_NE(book.Find("r1"), nullptr);
    EXPECT_EQ(book.Find("r1")->startTime, 20);
    ASSERT_NE(book.Find("a3"), nullptr);
    EXPECT_EQ(book.Find("a3")->startTime, 50);
    EXPECT_EQ(book.Find("x"), nullptr);
    EXPECT_TRUE(book.RemoveRunning("r1"));
    EXPECT_FALSE(book.RemoveRunning("r1"));
    EXPECT_EQ(book.Find("r1"), nullptr);
}

TEST(MeetingRecordsTest, FollowUpPagesUntilTwentyGroupsOrAShortPage) {
    // The first number is the groups held, the second the records in the last page. Twenty records
    // may fall into only five groups, so another page is asked for; 19 records mean that the list
    // has ended, and 20 groups are enough.
    EXPECT_TRUE(AsksNextPage(5, 20));
    EXPECT_FALSE(AsksNextPage(5, 19));
    EXPECT_FALSE(AsksNextPage(20, 20));
    EXPECT_TRUE(AsksNextPage(19, 20));
}

// Every record of a batch is applied, a deleted running meeting's too, whatever its place.
TEST(MeetingRecordsTest, BatchSteps) {
    CVT::MeetingRecord deleted = Record("d", "D", 1, 1);
    // Flag "2" matters only on a running record. On an ended one it is ignored and the record is
    // added as usual.
    deleted.flag = "2";
    EXPECT_EQ(StepOf(deleted), BatchStep::RemoveDeleted);
    EXPECT_EQ(StepOf(Record("r", "R", 1, 1)), BatchStep::ShowRunning);
    EXPECT_EQ(StepOf(Record("e", "E", 1, 0)), BatchStep::EndAndAdd);
    CVT::MeetingRecord endedDeleted = Record("x", "X", 1, 0);
    endedDeleted.flag = "2";
    EXPECT_EQ(StepOf(endedDeleted), BatchStep::EndAndAdd);
}

TEST(MeetingRecordsTest, PendingNamesLeaveOnceKnown) {
    CRecordBook book;
    CVT::MeetingRecord a = Record("a", "A", 1);
    a.creator = "1001@z";
    CVT::MeetingRecord b = Record("b", "B", 1);
    b.creator = "1002@z";
    book.AddPending(a);
    book.AddPending(b);
    // The predicate says whose creator is known by now. Matching records leave the pending list
    // and are handed back, so each is renamed once; the others wait for the next call.
    auto resolved = book.TakeResolved([](const CVT::MeetingRecord& r) { return r.creator == "1002@z"; });
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_EQ(resolved[0].idMeeting, "b");
    EXPECT_EQ(book.PendingCount(), 1u);
}

TEST(MeetingRecordsTest, RowTexts) {
    EXPECT_EQ(DirectionText("1001@z/pc_win", "1001@z/android"), "[视频呼出] 发起人：");
    EXPECT_EQ(DirectionText("1002@z", "1001@z/pc_win"), "[视频呼入] 发起人：");
    // Ids are compared without what follows the slash, and an id without a domain matches as well:
    // 1001 is the same user as 1001@z/pc_win.
    EXPECT_EQ(DirectionText("1001", "1001@z/pc_win"), "[视频呼出] 发起人：");
    EXPECT_EQ(TitleWithCount("Bob", 1), "Bob");
    EXPECT_EQ(TitleWithCount("Bob", 3), "Bob (3)");
    const struct {
        const char* text;
        // The cut is made at the first blank. When that blank is the first character the cut would
        // leave no title, so the text comes back whole.
        const char* title;
    } titles[] = {{"Bob (3)", "Bob"}, {"Bob", "Bob"}, {" Bob (3)", " Bob (3)"}, {"", ""}};
    for (const auto& t : titles)
        EXPECT_EQ(TitleBeforeBlank(t.text), t.title) << t.text;
    EXPECT_STREQ(RowColors(2).name, "#FFFF0000");
    EXPECT_STREQ(RowColors(2).message, "#FFFF0000");
    EXPECT_STREQ(RowColors(0).name, "#FF000000");
    EXPECT_STREQ(RowColors(1).message, "#FF808080");
}

TEST(MeetingRecordsTest, DurationFormats) {
    const struct {
        int64_t seconds;
        const char* text;
    } table[] = {{0, "00秒"},
                 {59, "59秒"},
                 {61, "01分01秒"},
                 {3600, "01时00分00秒"},
                 {86399, "23时59分59秒"},
                 {86400, "1天00时00分00秒"},
                 {2 * 86400 + 3661, "2天01时01分01秒"},
                 {-5, "00秒"}};
    for (const auto& row : table)
        EXPECT_EQ(FormatDuration(row.seconds), row.text) << row.seconds;
}

TEST_F(RecordsTimeTest, DayHeadersAndDetailLines) {
    const int64_t now = 1766145600;  // 2025-12-19 12:00 UTC
    // The header gets coarser with distance: a word for today, month and day within the year, year
    // and month before that. 400 days before 2025-12-19 is 2024-11-14, hence 2024-11.
    EXPECT_EQ(DayHeader(now - 3600, now), "今天");
    EXPECT_EQ(DayHeader(now - 86400, now), "12-18");
    EXPECT_EQ(DayHeader(now - 400 * 86400, now), "2024-11");
    EXPECT_EQ(ShortDate(now - 3600, now), "11:00");

    CVT::MeetingRecord missed = Record("m", "T", now - 3600);
    // Relevance 2 makes the line a missed call, in red, before the creator is looked at. With
    // relevance 1 the creator decides: the own id gives an outgoing call, another id an incoming
    // one.
    missed.relevance = 2;
    missed.creator = "1002@z";
    CVT::MeetingRecord out = Record("o", "T", now - 7200);
    out.relevance = 1;
    out.creator = "1001@z";
    out.endTime = out.startTime + 61;
    CVT::MeetingRecord in = Record("i", "T", now - 86400);
    in.relevance = 1;
    in.creator = "1002@z";
    // The records go in oldest first and come out newest first. A header is put before each new
    // day, so three records on two days make five lines.
    const auto lines = DetailLines({in, out, missed}, "1001@z/pc_win", now);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0].header);
    EXPECT_EQ(lines[0].text, "今天");
    EXPECT_EQ(lines[1].text,
              "发起时间：11:00                 <c #FF0000>未接视频</c>                时长：01分00秒");
    EXPECT_EQ(lines[2].text, "发起时间：10:00                 呼出视频                时长：01分01秒");
    EXPECT_TRUE(lines[3].header);
    EXPECT_EQ(lines[3].text, "12-18");
    EXPECT_EQ(lines[4].text, "发起时间：12:00                 呼入视频                时长：01分00秒");
}

TEST(MeetingRecordsTest, RunningTerminalsAndReentry) {
    const struct {
        // The resource counts only with relevance 0: android then means that the user takes part
        // on a phone, while relevance 1 with the same resource gives the normal button page and no
        // text.
        int relevance;
        const char* resource;
        int page;
        const char* text;
    } table[] = {
        {0, "pc_win", 1, ""},          {0, "tv", 2, "正在TV参加"},      {0, "android", 2, "正在手机参加"},
        {0, "iOS", 2, "正在手机参加"}, {0, "web", 2, "正在其他端参加"}, {1, "android", 1, ""}};
    for (const auto& row : table) {
        CVT::MeetingRecord r = Record("r", "R", 1, 1);
        r.relevance = row.relevance;
        r.resource = row.resource;
        const stTerminal t = TerminalOf(r);
        EXPECT_EQ(t.buttonPage, row.page) << row.resource;
        EXPECT_EQ(t.text, row.text) << row.resource;
        EXPECT_EQ(t.elsewhere, row.page == 2) << row.resource;
    }
    CVT::MeetingRecord here = Record("r", "R", 1, 1);
    here.relevance = 0;
    here.resource = "pc_win";
    // Re-entry needs relevance 0 and this kind of device, pc_win. A true second argument withdraws
    // the offer, and a meeting joined on a phone never gets it.
    EXPECT_TRUE(OffersReentry(here, false));
    EXPECT_FALSE(OffersReentry(here, true));
    here.resource = "android";
    EXPECT_FALSE(OffersReentry(here, false));
    EXPECT_EQ(RunningMessage("Alice"), "<c #3EADF5>[进行中] <c><c #808080>发起人:Alice<c>");
}

TEST(MeetingRecordsTest, MemberTilesHostFirstEachOnce) {
    auto member = [](const char* jid, int role, const char* phone = "") {
        CVT::MeetingMember m;
        m.jid = jid;
        // A telephone member has no JID, so its number becomes the tile's key, and a non-empty
        // number sets the entered flag.
        m.role = static_cast<uint8_t>(role);
        m.phone = phone;
        m.is_phone_entered = *phone ? 1 : 0;
        return m;
    };
    const auto tiles =
        MemberTiles({member("1002@z/pc_win", 0), member("", 0, "13900000000"), member("1001@z/android", 1),
                     member("", 0, "13900000000"), member("1002@z/android", 0)});
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0].key, "1001@z");
    EXPECT_TRUE(tiles[0].host);
    EXPECT_EQ(tiles[1].key, "1002@z");
    EXPECT_TRUE(tiles[2].phone);
    EXPECT_EQ(tiles[2].key, "13900000000");
    const auto start = StartMembers(tiles);
    ASSERT_EQ(start.size(), 3u);
    // Telephone members go into the map as kind 3 with the value 1, users as kind 0.
    EXPECT_EQ(start.at(CVT::Account{"13900000000", 3}), 1);
    EXPECT_EQ(start.begin()->first.kind, 0);

    // Only kind 2 with a second member present has another party; its id comes back without the
    // resource. A lone member gives an empty text.
    EXPECT_EQ(OtherParty(2, {member("1001@z/pc_win", 1), member("1002@z/pc_win", 0)}, "1001@z"), "1002@z");
    EXPECT_EQ(OtherParty(2, {member("1001@z/pc_win", 1)}, "1001@z"), "");
    // a meeting that holds two members is no call: it keeps its subject
    EXPECT_EQ(OtherParty(0, {member("1001@z/pc_win", 1), member("1002@z/pc_win", 0)}, "1001@z"), "");
    EXPECT_EQ(OtherParty(4, {member("1001@z/pc_win", 1), member("1002@z/pc_win", 0)}, "1001@z"), "");
    // A width of 300 holds three tiles of 100, the gaps not being counted. Four tiles need two
    // rows: 2 * 80 + 3 * 5 + 20 = 195. Three fit in one row: 80 + 2 * 5 + 20 = 110. A width of 50
    // holds no tile and gives -1.
    EXPECT_EQ(TileListHeight(300, 100, 80, 5, 4), 2 * 80 + 3 * 5 + 20);
    EXPECT_EQ(TileListHeight(300, 100, 80, 5, 3), 80 + 2 * 5 + 20);
    EXPECT_EQ(TileListHeight(50, 100, 80, 5, 3), -1);
}

namespace {

// The core's record manager as the page sees it: it keeps the result objects and answers later
// on a thread of its own.
class FakeRecordManager : public IMeetingRecordManager {
public:
    void getMeetingRecord(int status, int offset, int count, OnGetMeetingRecordResult* result) override {
        // The raw pointer is kept and never deleted here, because the result frees itself when it
        // is answered. A test must therefore answer each kept result exactly once: none would leak
        // it, and a second answer would touch freed memory.
        asked.push_back({status, offset, count});
        records.push_back(result);
    }
    void getMeetingMember(const std::string& id, int, int, OnGetMeetingMemberResult* result) override {
        memberIds.push_back(id);
        members.push_back(result);
    }
    void getMeetingInfo(const std::vector<std::string>&, OnGetMeetingInfoResult*) override {}
    void modifyMeetingInfo(const std::string&, const std::string&, const std::map<std::string, std::string>&,
                           CVT::OnResult*, bool) override {}
    void setListener(IMeetingRecordListener*) override {}
    void searchMeetingRecord(const std::string&, int, int, int, OnSearchMeetingRecordResult*) override {}

    struct stAsk {
        int status, offset, count;
    };
    std::vector<stAsk> asked;
    std::vector<OnGetMeetingRecordResult*> records;
    std::vector<std::string> memberIds;
    std::vector<OnGetMeetingMemberResult*> members;
};

// Plays the page: whatever arrives here is what a real page would have been shown.
struct Sink : IRecordSink {
    void OnMeetingRecords(const std::vector<CVT::MeetingRecord>& r) override { pages.push_back(r); }
    void OnMeetingMembers(const std::string& id, const std::vector<CVT::MeetingMember>& m) override {
        memberAnswers.emplace_back(id, m.size());
    }
    std::vector<std::vector<CVT::MeetingRecord>> pages;
    std::vector<std::pair<std::string, size_t>> memberAnswers;
};

}  // namespace

// Each request has its own result; answers come through the UI poster; a member answer for another
// meeting is dropped; an answer after the page has gone (the core still holding the request at
// sign-out) reaches nothing and frees its result (ASan and the leak check see to both).
TEST(MeetingRecordRequestsTest, EachRequestsResultOutlivesItsPage) {
    FakeRecordManager core;
    std::vector<std::function<void()>> uiQueue;
    // Tasks stay in the queue until the test runs them, so it can choose whether the page ends
    // before or after an answer is delivered.
    UiPoster post = [&uiQueue](std::function<void()> task) {
        uiQueue.push_back(std::move(task));
        return true;
    };
    auto sink = std::make_shared<Sink>();
    {
        // The requests object ends with this block, before any answer arrives, while the sink
        // lives on. The results must therefore not point back into it.
        CRecordRequests requests(&core, sink, post);
        requests.AskRecords(1, 0);
        requests.AskRecords(0, 0);
        requests.AskMembers("m1", 0, -1);
        requests.AskMembers("m2", 0, 2);
    }
    ASSERT_EQ(core.records.size(), 2u);
    EXPECT_NE(core.records[0], core.records[1]);
    // The caller gives no count; AskRecords fills in 20, the size that AsksNextPage takes for a
    // full page.
    EXPECT_EQ(core.asked[0].count, 20);

    // Answering on another thread shows that a result only posts and does not call the sink
    // itself. The queue has no lock, so it is read only after the join.
    std::thread coreThread([&] {
        core.records[0]->onSuccess({Record("r1", "R", 1, 1)});
        // This result was asked for m1, so an answer naming another meeting is dropped before it
        // is posted. The failure below posts nothing either, which leaves one task for three
        // answers.
        core.members[0]->onSuccess("other", {CVT::MeetingMember{}});
        core.members[1]->onFailure(1, "failed");
    });
    coreThread.join();
    ASSERT_EQ(uiQueue.size(), 1u);
    uiQueue[0]();
    ASSERT_EQ(sink->pages.size(), 1u);
    EXPECT_EQ(sink->pages[0][0].idMeeting, "r1");
    EXPECT_TRUE(sink->memberAnswers.empty());

    // one answer posted while the page lived, run after it went; one arriving after it went
    CRecordRequests again(&core, sink, post);
    again.AskMembers("m3", 0, -1);
    core.members.back()->onSuccess("m3", {CVT::MeetingMember{}, CVT::MeetingMember{}});
    // Dropping this reference ends the sink although the second requests object still exists, so
    // neither that object nor a queued task may own it.
    sink.reset();
    std::thread late([&] { core.records[1]->onSuccess({Record("e1", "E", 1)}); });
    late.join();
    // The two tasks are r1's, already run, and m3's. The late answer found no sink and posted
    // nothing.
    ASSERT_EQ(uiQueue.size(), 2u);
    uiQueue[1]();  // the page is gone: nothing is called
}

TEST(MeetingRecordRequestsTest, NoManagerAsksNothing) {
    auto sink = std::make_shared<Sink>();
    CRecordRequests requests(nullptr, sink, [](std::function<void()>) { return true; });
    requests.AskRecords(0, 0);
    // With a null manager both asks return without reaching the sink.
    requests.AskMembers("m", 0, -1);
    EXPECT_TRUE(sink->pages.empty());
}

// A new meeting from a details page: users by their JID, telephone members by their number.
TEST(MeetingRecordsTest, TheMembersOfThePagesTiles) {
    // The first field picks which text counts: 1 the JID, 2 the number. The tile of kind 0 is
    // skipped, and so are a user without a JID and a telephone tile without a number, even though
    // that one has z in the other field.
    const std::map<CVT::Account, int> members =
        MembersOfTiles({{1, "u1@z", ""}, {2, "", "13900000000"}, {0, "x", "y"}, {1, "", ""}, {2, "z", ""}});
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members.at({"u1@z", 0}), 0);
    // The number comes first although its kind, 3, is larger than the user's 0, so the map is not
    // ordered by kind.
    EXPECT_EQ(members.begin()->first.account, "13900000000");
    EXPECT_EQ(members.begin()->first.kind, 3);
    EXPECT_EQ(members.begin()->second, 1);
}
