/*
 * Runs the two sync tasks, for meeting records and for meeting members, against a scripted meeting
 * service and checks what they leave in the SQLite database. A test scripts the service's pages
 * first, then queues a task with a result object on the stack and waits until that object counts a
 * report. After that it reads the tables with plain SQL, not through the table classes, and looks
 * at the requests the service received. The tag table links one page to the next: the anchor
 * stored from a page is what the next request sends as lastAnchor.
 */
#include "kernova_data/DataManager.h"
#include "kernova_data/TableMeetingMember.h"
#include "kernova_data/TableMeetingRecord.h"
#include "kernova_data/TableTag.h"
#include "KernovaHarness.h"
#include "Packets/StanzaMeeting.h"
#include "Tasks/TaskSyncMeetingMember.h"
#include "Tasks/TaskSyncMeetingRecord.h"
#include "Tasks/ZTaskManager.h"
#include "XmppEngine.h"
#include "testing/SqliteRows.h"

namespace kernova_test {
namespace {

using vt::test::MeetingRequest;
using vt::test::ScriptedMeetingService;

// The counter goes up last in both callbacks, so a test that has seen it above zero can read code
// and records without a lock. A code of -1 means that no callback has come yet, which keeps it
// apart from 0, the success.
struct RecordSyncResult : OnSyncMeetingRecordResult {
    void onSuccess(const std::shared_ptr<std::vector<CVT::MeetingRecord>>& list) override {
        records = list;
        code = 0;
        reports++;
    }
    void onFailure(int c, const std::string&) override {
        code = c;
        reports++;
    }
    std::shared_ptr<std::vector<CVT::MeetingRecord>> records;
    std::atomic<int> code{-1};
    std::atomic<int> reports{0};
};

// Follows the same order as RecordSyncResult: the data first, the counter last. The id is kept as
// reported, because it can differ from the one the task was made with.
struct MemberSyncResult : OnSyncMeetingMemberResult {
    void onSuccess(const std::string& id, const std::vector<CVT::MeetingMember>& list) override {
        meetId = id;
        members = list;
        code = 0;
        reports++;
    }
    void onFailure(int c, const std::string&) override {
        code = c;
        reports++;
    }
    std::string meetId;
    std::vector<CVT::MeetingMember> members;
    std::atomic<int> code{-1};
    std::atomic<int> reports{0};
};

class SyncTest : public KernovaTest {
protected:
    // The stanza extension is registered once start() has returned and before a test queues its
    // first task, so the meeting element is known by the time a reply arrives.
    void SetUp() override {
        KernovaTest::SetUp();
        start();
        XmppEngine::instance().registerStanzaExtension(new StanzaMeeting());
    }
    std::vector<std::vector<std::string>> rows(const std::string& sql) {
        return vt::test::Rows(dbPath(), sql);
    }
    std::string anchor(const std::string& key) {
        auto found = rows("select value from tag where key='" + key + "'");
        return found.empty() ? "<none>" : found[0][0];
    }
    // Builds one record with the subject S plus the id. An empty flag leaves the attribute out
    // altogether, so meetInfo("1") has no flag while meetInfo("3", "02") carries flag='02'.
    static std::string meetInfo(const std::string& id, const std::string& flag = "") {
        return "<meet-info" + (flag.empty() ? "" : " flag='" + flag + "'") + "><meet-id>" + id +
               "</meet-id><meet-subject>S" + id + "</meet-subject></meet-info>";
    }
};

// Two pages make up this sync. The first has the action synAlert, which makes the task ask again;
// the second has syn, which ends the sync and brings the single report.
TEST_F(SyncTest, PagesOfASyncLandTheirRowsAndAnchorsAndTheNextPageCarriesTheAnchor) {
    service.On(ScriptedMeetingService::Match("meeting", "syn"), [](const MeetingRequest& r) {
        const std::string last = r.childText("lastAnchor");
        std::string page;
        // The page is chosen by the anchor sent, not by counting calls. A second request without
        // A1 would get the first page again, and the expected records and anchors would not come
        // out.
        if (last.empty())
            page =
                "<meeting xmlns='meeting.solvar' action='synAlert' data-id='001'><lastAnchor>A1</lastAnchor>"
                "<meet-list>" +
                meetInfo("1") + meetInfo("2") + "</meet-list></meeting>";
        else
            page =
                "<meeting xmlns='meeting.solvar' action='syn' data-id='001'><lastAnchor>A2</lastAnchor>"
                "<meet-list>" +
                meetInfo("1", "2") + meetInfo("3", "02") + "</meet-list></meeting>";
        return std::vector<std::string>{ScriptedMeetingService::Result(r, page)};
    });
    RecordSyncResult result;
    ZTaskManager::instance().addTask(new TaskSyncMeetingRecord(&result));
    ASSERT_TRUE(vt::test::WaitUntil([&] { return result.reports.load() > 0; }));
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.reports, 1);
    ASSERT_TRUE(result.records);
    // The list holds the entries as received over both pages: 1 and 2, then 1 and 3. The entry
    // that deletes a record is counted too, so it has 4 entries while the table ends with 2 rows.
    EXPECT_EQ(result.records->size(), 4u);
    // Record 1 arrives on the first page and is removed by flag '2' on the second. Record 3
    // carries '02' and stays, so the flag is compared as text; read as a number, both would mean
    // the same.
    EXPECT_EQ(rows("select meeting_id, subject from meeting_record order by meeting_id"),
              (std::vector<std::vector<std::string>>{{"2", "S2"}, {"3", "S3"}}));
    EXPECT_EQ(anchor("lastanchor_meetingrecord"), "A2");
    auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].type, "get");
    EXPECT_EQ(requests[0].to, "meeting.z");
    EXPECT_EQ(requests[0].dataId, "001");
    // Nothing was stored before the first request, so it has an empty lastAnchor. The second one
    // proves that A1 was already stored, or at least carried over, when it was built.
    EXPECT_EQ(requests[0].childText("lastAnchor"), "");
    EXPECT_EQ(requests[1].childText("lastAnchor"), "A1");
}

// With syn-type fullScale the page is the whole set, so even an empty meet-list removes rows that
// were there before. The page has no lastAnchor, and the old value must not survive it.
TEST_F(SyncTest, AFullSetReplacesTheRecordsAndAMissingAnchorIsStoredEmpty) {
    // Seeds an anchor and a row that a partial sync would leave alone, so that their disappearance
    // can only come from the full set.
    DataManager::instance().makeTableTag()->setValue("lastanchor_meetingrecord", "old");
    CVT::MeetingRecord stale;
    stale.idMeeting = "stale";
    DataManager::instance().makeTableMeetingRecord()->addRecord(stale);
    service.On(ScriptedMeetingService::Match("meeting", "syn"), [](const MeetingRequest& r) {
        return std::vector<std::string>{ScriptedMeetingService::Result(
            r,
            "<meeting xmlns='meeting.solvar' action='syn' data-id='001' syn-type='fullScale'><meet-list/>"
            "</meeting>")};
    });
    RecordSyncResult result;
    ZTaskManager::instance().addTask(new TaskSyncMeetingRecord(&result));
    ASSERT_TRUE(vt::test::WaitUntil([&] { return result.reports.load() > 0; }));
    EXPECT_EQ(result.code, 0);
    // The stored anchor is sent as usual; it is the service's reply that decides the sync is a
    // full one.
    EXPECT_EQ(service.Requests()[0].childText("lastAnchor"), "old");
    EXPECT_TRUE(rows("select * from meeting_record").empty());
    EXPECT_EQ(anchor("lastanchor_meetingrecord"), "");
}

// The member o@z starts out in both meetings. The full first page for 123 replaces the members of
// 123 only, so o@z leaves 123 and stays in "other". The second page is partial and takes a@z out
// again by flag '2', which leaves b@z.
TEST_F(SyncTest, MemberPagesTouchOnlyTheirOwnMeeting) {
    CVT::MeetingMember other;
    other.jid = "o@z";
    DataManager::instance().makeTableMeetingMember()->addMeetingMember("other", other);
    DataManager::instance().makeTableMeetingMember()->addMeetingMember("123", other);
    // Member anchors are kept per meeting, under "meeting_002_" plus the meeting id. Starting from
    // M0 lets the script recognise the first request; a request with another anchor gets the
    // second page.
    DataManager::instance().makeTableTag()->setValue("meeting_002_123", "M0");
    service.On(ScriptedMeetingService::Match("meeting", "syn"), [](const MeetingRequest& r) {
        const bool first = r.childText("lastAnchor") == "M0";
        const std::string page =
            first
                ? "<meeting xmlns='meeting.solvar' action='synAlert' data-id='002' syn-type='fullScale'>"
                  "<meet-id>123</meet-id><lastAnchor>M1</lastAnchor><member-list><member-info><jid>a@z</jid>"
                  "<resource>pc</resource></member-info><member-info><jid>b@z</jid><resource>pc</resource>"
                  "</member-info></member-list></meeting>"
                : "<meeting xmlns='meeting.solvar' action='syn' data-id='002'><meet-id>123</meet-id>"
                  "<lastAnchor>M2</lastAnchor><member-list><member-info flag='2'><jid>a@z</jid></member-info>"
                  "</member-list></meeting>";
        return std::vector<std::string>{ScriptedMeetingService::Result(r, page)};
    });
    MemberSyncResult result;
    ZTaskManager::instance().addTask(new TaskSyncMeetingMember("123", &result));
    ASSERT_TRUE(vt::test::WaitUntil([&] { return result.reports.load() > 0; }));
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.meetId, "123");
    EXPECT_EQ(rows("select meeting_id, jid from meeting_member order by meeting_id, jid"),
              (std::vector<std::vector<std::string>>{{"123", "b@z"}, {"other", "o@z"}}));
    EXPECT_EQ(anchor("meeting_002_123"), "M2");
    EXPECT_EQ(service.Requests()[0].childText("meet-id"), "123");
    // The removal by flag is logged once, for a@z. Clearing 123 for the full set must not add such
    // a line for that member.
    EXPECT_EQ(host.count("delete member 123,a@z", 0), 1);
}

// The task asks about 123 and the reply speaks of 999. The id in the reply wins throughout: the
// member row, the anchor key and the id reported to the result all use 999, and 123 gets no
// anchor.
TEST_F(SyncTest, AReplyNamingAnotherMeetingIsTakenForThatMeeting) {
    service.On(ScriptedMeetingService::Match("meeting", "syn"), [](const MeetingRequest& r) {
        return std::vector<std::string>{ScriptedMeetingService::Result(
            r,
            "<meeting xmlns='meeting.solvar' action='syn' data-id='002'><meet-id>999</meet-id>"
            "<lastAnchor>X</lastAnchor><member-list><member-info><jid>a@z</jid></member-info></member-list>"
            "</meeting>")};
    });
    MemberSyncResult result;
    ZTaskManager::instance().addTask(new TaskSyncMeetingMember("123", &result));
    ASSERT_TRUE(vt::test::WaitUntil([&] { return result.reports.load() > 0; }));
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.meetId, "999");
    EXPECT_EQ(rows("select meeting_id, jid from meeting_member"),
              (std::vector<std::vector<std::string>>{{"999", "a@z"}}));
    EXPECT_EQ(anchor("meeting_002_999"), "X");
    EXPECT_EQ(anchor("meeting_002_123"), "<none>");
}

// Pushes a full set that would empty the record table and store an anchor if it were taken for a
// reply. It comes once as a result whose id matches no request and once as a set; a third element
// has another data-id.
TEST_F(SyncTest, SyncElementsNobodyAskedForChangeNothing) {
    const std::string page =
        "<meeting xmlns='meeting.solvar' action='syn' data-id='001' "
        "syn-type='fullScale'><lastAnchor>EVIL</lastAnchor>"
        "<meet-list>" +
        meetInfo("x") + "</meet-list></meeting>";
    service.Push("<iq type='result' id='nobody' from='meeting.z'>" + page + "</iq>");
    service.Push("<iq type='set' id='push' from='meeting.z'>" + page + "</iq>");
    service.Push(
        "<iq type='result' id='other-kind' from='meeting.z'><meeting xmlns='meeting.solvar' action='syn' "
        "data-id='003'><lastAnchor>Z</lastAnchor></meeting></iq>");
    // The empty tables prove something only after the pushes have been read. The last push has an
    // id of its own, so its log line serves as the mark that the earlier two were dealt with,
    // given that stanzas are handled in the order sent.
    ASSERT_TRUE(host.waitLog("id = other-kind,not handle iq"));
    EXPECT_TRUE(rows("select * from meeting_record").empty());
    EXPECT_TRUE(rows("select * from tag").empty());
}

}  // namespace
}  // namespace kernova_test
