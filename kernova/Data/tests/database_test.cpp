/*
 * Runs the table classes against a real SQLite file and checks the XML conversion of maps. Each
 * database test opens the shared DataManager on a temporary folder, writes through a table object
 * and checks both what the table reads back and, through a second connection, what the file
 * contains. One test uses two threads to check that a transaction keeps other writes out.
 */
#include <thread>

#include <gtest/gtest.h>

#include "kernova_data/DataManager.h"
#include "kernova_data/MapXmlParser.h"
#include "kernova_data/TableCacheFile.h"
#include "kernova_data/TableMeetingInfo.h"
#include "kernova_data/TableMeetingMember.h"
#include "kernova_data/TableMeetingRecord.h"
#include "kernova_data/TableTag.h"
#include "testing/SqliteRows.h"
#include "testing/TempEnv.h"
#include "testing/Wait.h"

namespace kernova_test {
namespace {

// DataManager is a single shared instance, so each test has to close it; otherwise the next
// initialize would keep the connection that is still open.
class DatabaseTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override { ASSERT_TRUE(data().initialize(env.root().string())); }
    void TearDown() override { data().close(); }
    static DataManager& data() { return DataManager::instance(); }
    std::string file() const { return (env.root() / "Kernova.db").string(); }
    // Queries the file directly, so the row counts do not depend on the table classes under test.
    std::vector<std::vector<std::string>> rows(const std::string& sql) { return vt::test::Rows(file(), sql); }

    // Sets just the fields that ordering and filtering use; the rest keep their defaults.
    static CVT::MeetingRecord record(const std::string& id, int64_t start, int status,
                                     const std::string& subject) {
        CVT::MeetingRecord r;
        r.idMeeting = id;
        r.startTime = start;
        r.status = status;
        r.subject = subject;
        return r;
    }
};

TEST_F(DatabaseTest, AnOpenConnectionStaysAndAClosedOneOpensAnotherAccount) {
    auto other = env.path("other");
    std::filesystem::create_directories(other);
    // With a connection open, initialize reports success but stays on the current file, which is
    // why no database appears in the other folder.
    EXPECT_TRUE(data().initialize(other.string()));
    EXPECT_FALSE(std::filesystem::exists(other / "Kernova.db"));
    data().close();
    EXPECT_TRUE(data().initialize(other.string()));
    EXPECT_TRUE(std::filesystem::exists(other / "Kernova.db"));
    data().close();
    // The folder does not exist, so no file can be opened there.
    EXPECT_FALSE(data().initialize((env.path("missing") / "deeper").string()));
    // Without a connection the table calls report failure through their results and do not throw.
    EXPECT_FALSE(data().makeTableTag()->setValue("k", "v"));
    EXPECT_EQ(data().makeTableTag()->getValue("k"), "");
}

TEST_F(DatabaseTest, RecordsKeepOneRowPerMeetingAndReadNewestFirst) {
    auto table = data().makeTableMeetingRecord();
    // Id i starts at 1000 + i, so a higher id is newer. The 13 even ids from 0 to 24 have status 0
    // and the 12 odd ones have status 2.
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(table->addRecord(
            record(std::to_string(i), 1000 + i, i % 2 ? 2 : 0, "week " + std::to_string(i))));
    // Reuses id 3, so the count below must stay at 25.
    CVT::MeetingRecord changed = record("3", 1003, 2, "changed");
    changed.role = -1;
    changed.tag = "t";
    ASSERT_TRUE(table->addRecord(changed));
    EXPECT_EQ(rows("select count(*) from meeting_record")[0][0], "25");

    TableMeetingRecord::RecordList page;
    // Newest first, the first 20 rows are ids 24 to 5. The page from offset 20 therefore holds ids
    // 4 to 0, five rows although 20 were asked for.
    table->getRecord(-1, 20, 20, page);
    ASSERT_EQ(page.size(), 5u);
    EXPECT_EQ(page[0].idMeeting, "4");
    EXPECT_EQ(page[4].idMeeting, "0");
    table->getRecord(0, 0, 100, page);
    EXPECT_EQ(page.size(), 13u);
    // The newest record with status 2 is the highest odd id, 23.
    table->getRecord(2, 0, 1, page);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].idMeeting, "23");
    // SQLite treats a negative limit as no limit, so all 25 rows come back.
    table->getRecord(-1, 0, -1, page);
    auto three = std::find_if(page.begin(), page.end(), [](auto& r) { return r.idMeeting == "3"; });
    EXPECT_EQ(three->subject, "changed");
    // Checks the sign: the role passes through a mask with 0xff on reading and must still be -1.
    EXPECT_EQ(three->role, -1);
    EXPECT_EQ(three->tag, "t");
    // The table has no column for flag, so a record that was read has the default.
    EXPECT_EQ(three->flag, "0");

    ASSERT_TRUE(table->deleteRecord("3"));
    EXPECT_EQ(rows("select count(*) from meeting_record")[0][0], "24");
    EXPECT_TRUE(table->clear());
    EXPECT_EQ(rows("select count(*) from meeting_record")[0][0], "0");
}

// Subjects are chosen so that a wildcard reading of the keyword would give extra hits: "%" would
// match all five, and "_" would match more than "a_b".
TEST_F(DatabaseTest, SearchMatchesTheKeywordLiterally) {
    auto table = data().makeTableMeetingRecord();
    table->addRecord(record("1", 1, 2, "Bob's week"));
    table->addRecord(record("2", 2, 0, "100% done"));
    table->addRecord(record("3", 3, 2, "1000 done"));
    table->addRecord(record("4", 4, 2, "a_b"));
    table->addRecord(record("5", 5, 2, "axb"));
    struct Case {
        const char* keyword;
        int status;
        std::vector<std::string> ids;
    };
    // "done" with status 2 leaves out "100% done", whose status is 0. The empty keyword matches
    // everything, newest first. The last keyword contains quotes and SQL words but is compared as
    // text, so it finds nothing.
    const Case cases[] = {
        {"Bob's", -1, {"1"}},
        {"%", -1, {"2"}},
        {"_", -1, {"4"}},
        {"done", 2, {"3"}},
        {"", -1, {"5", "4", "3", "2", "1"}},
        {"x' or '1'='1", -1, {}},
    };
    for (const Case& c : cases) {
        auto found = table->searchRecord(c.keyword, c.status, 0, 10);
        // No match must still give a list; null is kept for a failed search.
        ASSERT_TRUE(found) << c.keyword;
        std::vector<std::string> ids;
        for (auto& r : *found)
            ids.push_back(r.idMeeting);
        EXPECT_EQ(ids, c.ids) << c.keyword;
    }
}

TEST_F(DatabaseTest, MembersKeepOneRowPerMeetingAndJid) {
    auto table = data().makeTableMeetingMember();
    CVT::MeetingMember host;
    host.jid = "h@z";
    host.resource = "pc";
    host.role = 1;
    host.enter_time = 10;
    host.phone = "139";
    host.is_phone_entered = 1;
    // The guest enters later than the host but has a lower role, so the order below shows that
    // role counts before time.
    CVT::MeetingMember a = host;
    a.jid = "a@z";
    a.role = 0;
    a.enter_time = 20;
    a.is_phone_entered = 0;
    ASSERT_TRUE(table->addMeetingMember("m1", a));
    ASSERT_TRUE(table->addMeetingMember("m1", host));
    ASSERT_TRUE(table->addMeetingMember("m2", a));
    // Only the resource changes, so this add must replace the guest's row in m1. Four adds leave
    // three rows: two in m1 and one in m2.
    a.resource = "pad";
    ASSERT_TRUE(table->addMeetingMember("m1", a));
    EXPECT_EQ(rows("select count(*) from meeting_member")[0][0], "3");

    CVT::MeetingMemberVector list;
    table->getRecord("m1", 0, 50, list);
    ASSERT_EQ(list.size(), 2u);
    // Role 1 comes before role 0, even though the guest entered at 20 and the host at 10.
    EXPECT_EQ(list[0].jid, "h@z");
    EXPECT_EQ(list[0].is_phone_entered, 1);
    EXPECT_EQ(list[1].resource, "pad");
    EXPECT_EQ(list[1].flag, "0");

    vt::test::Rows(file(), "select 1");  // a second connection may read while ours is open
    // Removes one person from m1; the guest's row in m2 has the same jid and must stay, as the
    // last check shows.
    ASSERT_TRUE(table->deleteMeetingMember("m1", "a@z"));
    table->getRecord("m1", 0, 50, list);
    EXPECT_EQ(list.size(), 1u);
    ASSERT_TRUE(table->deleteMeetingMember("m1"));
    table->getRecord("m1", 0, 50, list);
    EXPECT_TRUE(list.empty());
    table->getRecord("m2", 0, 50, list);
    EXPECT_EQ(list.size(), 1u);
}

// Setting a key twice keeps one row with the later value, so three writes leave two rows.
TEST_F(DatabaseTest, TagsAreKeyedTexts) {
    auto tags = data().makeTableTag();
    EXPECT_EQ(tags->getValue("lastanchor_meetingrecord"), "");
    ASSERT_TRUE(tags->setValue("meeting_002_1", "a"));
    ASSERT_TRUE(tags->setValue("meeting_002_2", "b"));
    ASSERT_TRUE(tags->setValue("meeting_002_1", "c"));
    EXPECT_EQ(tags->getValue("meeting_002_1"), "c");
    EXPECT_EQ(tags->getValue("meeting_002_2"), "b");
    EXPECT_EQ(rows("select count(*) from tag")[0][0], "2");
}

TEST_F(DatabaseTest, MeetingInfoKeepsAStoredPasswordAndTheExtraFields) {
    auto table = data().makeTableMeetingInfo();
    EXPECT_EQ(table->getMeetingInfo("m"), nullptr);
    CVT::MeetingInfo info;
    info.idMeeting = "m";
    info.subject = "one";
    info.password = "p1";
    info.additionInfo = {{"a", "1"}, {"b", "<&>"}};
    info.startTime = 5;
    ASSERT_TRUE(table->addMeetingInfo(info));
    // The second save changes everything at once, to show which values win: the new subject and
    // the emptied extras are taken, the stored "p1" is kept, and the empty host password is filled
    // with "h2".
    info.subject = "two";
    info.password = "p2";
    info.hostPassword = "h2";
    info.additionInfo.clear();
    ASSERT_TRUE(table->addMeetingInfo(info));
    auto stored = table->getMeetingInfo("m");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->subject, "two");
    EXPECT_EQ(stored->password, "p1");
    EXPECT_EQ(stored->hostPassword, "h2");
    EXPECT_TRUE(stored->additionInfo.empty());
    EXPECT_EQ(stored->startTime, 5);
    EXPECT_EQ(rows("select count(*) from meeting_info")[0][0], "1");
    // A new id takes the insert path. The value "<&>" comes back intact only if it is escaped in
    // the stored XML.
    info.idMeeting = "n";
    info.additionInfo = {{"a", "1"}, {"b", "<&>"}};
    table->addMeetingInfo(info);
    EXPECT_EQ(table->getMeetingInfo("n")->additionInfo, info.additionInfo);
}

TEST_F(DatabaseTest, CacheFilesAreKeyedByRemotePathAndKind) {
    auto table = data().makeTableCacheFile();
    CacheFile doc{"http://h/d.pdf", "/c/1", "d.pdf", 100, 0};
    ASSERT_TRUE(table->addCacheFile(doc));
    // Same remote path but another kind, so it gets a row of its own.
    CacheFile page = doc;
    page.fromType = 1;
    page.localPath = "/c/2";
    ASSERT_TRUE(table->addCacheFile(page));
    // The first pair again with a new local path and time: it updates its row, so three adds leave
    // two rows.
    doc.localPath = "/c/3";
    doc.updateTime = 200;
    ASSERT_TRUE(table->addCacheFile(doc));
    EXPECT_EQ(rows("select count(*) from cache_file")[0][0], "2");
    EXPECT_EQ(table->getCacheFile(0, doc.remotePath)->localPath, "/c/3");
    EXPECT_EQ(table->getCacheFile(0, doc.remotePath)->updateTime, 200);
    EXPECT_EQ(table->getCacheFile(1, doc.remotePath)->localPath, "/c/2");
    // The path is known but not with kind 2, so there is no result.
    EXPECT_EQ(table->getCacheFile(2, doc.remotePath), nullptr);
}

// The first thread stops in the middle of a transaction, between writing "a" and "b", while a
// second thread tries to write "c". The flags are atomic because the threads and the test body
// share them.
TEST_F(DatabaseTest, AnotherThreadsStatementWaitsForAWholeTransaction) {
    std::atomic<bool> inside{false}, release{false}, otherDone{false};
    std::thread batch([&] {
        data().inTransaction([&] {
            data().makeTableTag()->setValue("a", "1");
            inside = true;
            vt::test::WaitUntil([&] { return release.load(); });
            return data().makeTableTag()->setValue("b", "2");
        });
    });
    // The second thread starts only once the transaction is surely under way; otherwise its write
    // could finish first and prove nothing.
    ASSERT_TRUE(vt::test::WaitUntil([&] { return inside.load(); }));
    std::thread other([&] {
        data().makeTableTag()->setValue("c", "3");
        otherDone = true;
    });
    // The other thread's write cannot land between the two writes of the transaction.
    EXPECT_FALSE(vt::test::WaitUntil([&] { return otherDone.load(); }, std::chrono::milliseconds(200)));
    // Lets the first thread go on, after which the waiting write can finish too; both must be
    // joined before the rows are counted.
    release = true;
    batch.join();
    other.join();
    EXPECT_EQ(rows("select key from tag order by _ID").size(), 3u);
}

TEST(MapXmlParserTest, MapsAndTheirXmlTextRoundTrip) {
    MapXmlParser parser;
    EXPECT_EQ(parser.toXml({}), "<context/>");
    // The map orders its keys by character code, so "B" comes before "a". An empty value gives an
    // element without content.
    EXPECT_EQ(parser.toXml({{"c", "3"}, {"b", "2"}, {"B", ""}, {"a", "x<&y"}}),
              "<context><B/><a>x&lt;&amp;y</a><b>2</b><c>3</c></context>");
    std::map<std::string, std::string> map{{"old", "1"}};
    // The old entry is gone, the later of two equal names wins, and text inside a nested element
    // does not count as the value of "b".
    EXPECT_EQ(parser.toMap("<context><a>1</a><a>2</a><b><i>x</i></b></context>", map),
              (std::map<std::string, std::string>{{"a", "2"}, {"b", ""}}));
    // The name of the root element is not checked.
    EXPECT_EQ(parser.toMap("<other><k>v</k></other>", map), (std::map<std::string, std::string>{{"k", "v"}}));
    // The first root element was complete and already handled when the error came, so its value
    // stays.
    EXPECT_EQ(parser.toMap("<context><a>1</a></context><broken><", map),
              (std::map<std::string, std::string>{{"a", "1"}}));
    // The same parser must work again right after the broken text.
    EXPECT_EQ(parser.toMap("<context><k>v</k></context>", map),
              (std::map<std::string, std::string>{{"k", "v"}}));
    EXPECT_TRUE(parser.toMap("", map).empty());
    // The child without a name is skipped, and a prefix is not part of the key: "p:n" is stored as
    // "n".
    EXPECT_EQ(parser.toMap("<context><k:>v</k:><p:n>2</p:n></context>", map),
              (std::map<std::string, std::string>{{"n", "2"}}));
    const std::map<std::string, std::string> original{{"a", "x<&y"}, {"n", "1"}};
    EXPECT_EQ(parser.toMap(parser.toXml(original), map), original);
}

}  // namespace
}  // namespace kernova_test
